#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant porter_latin1 = VKTEST_VARIANT(porter, ISO_8859_1);
const Variant porter_utf8 = VKTEST_VARIANT(porter, UTF_8);

using Case = vktest::StemCase;

const Case porter_cases[] = {
    {"", ""},
    {"ties", "ti"},
    {"cats", "cat"},
    {"caresses", "caress"},
    {"ponies", "poni"},
    {"caress", "caress"},        // "ss" matches and keeps the word whole
    {"feed", "feed"},            // "eed" lies before region 1
    {"agreed", "agre"},          // final e goes from the end left by "eed" -> "ee"
    {"plastered", "plaster"},
    {"bled", "bled"},            // no vowel before the ending
    {"sing", "sing"},
    {"motoring", "motor"},
    {"conflated", "conflat"},    // "at" gets an e, which goes again
    {"troubled", "troubl"},
    {"sized", "size"},
    {"hopping", "hop"},
    {"tanned", "tan"},
    {"falling", "fall"},
    {"hissing", "hiss"},
    {"fizzed", "fizz"},
    {"filing", "file"},          // stem ends at region 1 in consonant-vowel-consonant
    {"oping", "op"},             // vowel-consonant alone is no such group
    {"happy", "happi"},
    {"sky", "sky"},
    {"enjoy", "enjoi"},          // a marker Y after a vowel becomes i
    {"boys", "boi"},
    {"relational", "relat"},
    {"conditional", "condit"},
    {"rational", "ration"},      // "ational" reaches before region 1: no shorter entry tried
    {"vietnamization", "vietnam"},
    {"hopefulness", "hope"},
    {"generalization", "gener"}, // three rewrites in a row, each from the new end
    {"controll", "control"},
    {"roll", "roll"},
    {"yyy", "yyi"},
    {"saying", "sai"},           // the marker ends no consonant-vowel-consonant group
    // An upper-case Y of the input is a marker: never a vowel, and turned
    // into y only when the word had a y marked.
    {"yes", "ye"},
    {"Yes", "Ye"},
    {"Yoyo", "yoyo"},
    {"tying", "ty"},
    {"tYing", "tYing"},          // no vowel before "ing"
    {"plaYing", "plai"},         // a final Y after a vowel becomes i, marked or not
    // ñ is one consonant: "fiñ" ends in consonant-vowel-consonant.
    {"fiñing", "fiñe"},
};

class PorterTest : public ::testing::TestWithParam<Case> {};

TEST_P(PorterTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(porter_utf8, porter_latin1, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, PorterTest, ::testing::ValuesIn(porter_cases),
                         vktest::case_name);

// The marker flag and the regions are set afresh for every word.
TEST(Porter, EnvironmentIsReusedFromWordToWord) {
    for (const Variant *v : {&porter_utf8, &porter_latin1}) {
        auto z = vktest::make_env(*v);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(vktest::stem_with(*v, z.get(), "boys"), "boi");
        EXPECT_EQ(vktest::stem_with(*v, z.get(), "Yes"), "Ye");
        EXPECT_EQ(vktest::stem_with(*v, z.get(), "generalization"), "gener");
        EXPECT_EQ(vktest::stem_with(*v, z.get(), "roll"), "roll");
        EXPECT_EQ(z->cursor, 0);
    }
}

}  // namespace
