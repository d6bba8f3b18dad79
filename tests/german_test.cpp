#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant german_latin1 = VKTEST_VARIANT(german, ISO_8859_1);
const Variant german_utf8 = VKTEST_VARIANT(german, UTF_8);

using Case = vktest::StemCase;

const Case german_cases[] = {
    {"", ""},
    {"öde", "ode"},                      // three characters (four UTF-8 bytes): regions empty
    {"aß", "ass"},                       // three characters after the rewrite of "ß"
    {"fuß", "fuss"},                     // four after it; u is not an s-preceder
    {"straße", "strass"},                // step 1 runs once
    {"häuser", "haus"},
    {"kenntnisse", "kenntnis"},          // "e", then the "s" after "nis"
    {"schönheit", "schonheit"},          // region 2 empty
    {"freundlichkeit", "freundlich"},    // "lich" lies before region 2
    {"gerechtigkeit", "gerecht"},        // "keit", then "ig" in region 2
    {"sicherheit", "sich"},              // "heit" in region 2, then "er" in region 1
    {"erledigung", "erled"},             // "ung", then "ig" not after "e"
    {"bayern", "bay"},                   // marked y is a consonant
    {"bauen", "bau"},                    // marked u is a consonant
    {"lehrers", "lehr"},                 // step 2 starts at the end left by step 1
    {"bedeutendst", "bedeut"},           // step 3 starts at the end, not where step 2's hop stopped
    {"dankst", "dank"},                  // "st" after a letter with three characters before it
    {"änkst", "ankst"},                  // only two characters (three UTF-8 bytes) before the "k"
    // Upper-case letters of the input: U and Y count as no vowel and come
    // out in lower case; the others stay and match nothing.
    {"Uhren", "uhren"},
    {"baYern", "bay"},
    {"kindER", "kindER"},
    {"KÖNIG", "KÖNIG"},
};

class GermanTest : public ::testing::TestWithParam<Case> {};

TEST_P(GermanTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(german_utf8, german_latin1, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, GermanTest, ::testing::ValuesIn(german_cases),
                         vktest::case_name);

TEST(German, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(german_utf8);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(german_utf8, z.get(), "freundlichkeit"), "freundlich");
    EXPECT_EQ(vktest::stem_with(german_utf8, z.get(), "öde"), "ode");
    EXPECT_EQ(vktest::stem_with(german_utf8, z.get(), "kinder"), "kind");
    EXPECT_EQ(z->cursor, 0);
}

}  // namespace
