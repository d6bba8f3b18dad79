#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant dutch_latin1 = VKTEST_VARIANT(dutch, ISO_8859_1);
const Variant dutch_utf8 = VKTEST_VARIANT(dutch, UTF_8);

using Case = vktest::StemCase;

const Case dutch_cases[] = {
    {"", ""},
    {"brrr", "brrr"},                  // no vowel: no region, no edit
    {"kinderen", "kinder"},
    {"bomen", "bom"},
    {"gemen", "gemen"},                // "en" after "gem" stays
    {"koeien", "koei"},                // the marked I counts as a consonant
    {"ideeën", "ideeen"},              // accent stripped; "en" after a vowel stays
    {"zakken", "zak"},                 // "en" goes, then "kk" is trimmed
    {"zakk", "zakk"},                  // trimming only follows a removal
    {"mogelijkheden", "mogelijk"},     // "heden" -> "heid", removed by step 3
    {"hamers", "hamer"},               // the "e" step starts at the new end, after "r"
    {"rijs", "rijs"},                  // "s" after j stays
    {"gelegenheid", "geleg"},          // "heid", then the "en" before it
    {"lichamelijk", "licham"},         // "lijk", then the "e" before it
    {"betaalbare", "betal"},           // "bar" goes only after an "e" was removed
    {"betaalbar", "betaalbar"},
    {"betaalbaar", "betal"},
    {"vereniging", "veren"},           // "ing", then "ig"
    {"opbakkend", "opbak"},            // "end", then "kk" is trimmed
    {"maan", "man"},
    {"aan", "aan"},                    // a double vowel at the word start stays
    {"café", "caf"},
    {"ruïne", "ruin"},
    {"crème", "crèm"},                 // è is a vowel and keeps its accent
    {"yaan", "yan"},                   // an initial y is a consonant
    {"haay", "hay"},                   // a y after a vowel is a consonant
    {"KInderen", "Kinder"},            // input marks are lowered, other capitals stay
    {"maaI", "maai"},                  // an input I blocks the double-vowel step
    {"XYZ", "XyZ"},
};

class DutchTest : public ::testing::TestWithParam<Case> {};

TEST_P(DutchTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(dutch_utf8, dutch_latin1, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, DutchTest, ::testing::ValuesIn(dutch_cases),
                         vktest::case_name);

// Region 1 never starts before byte 3.  The two-byte UTF-8 è pushes the "b"
// of "èbe" to byte 2, so in UTF-8 region 1 starts at the final "e" while in
// ISO-8859-1 it starts at the word end.
TEST(Dutch, RegionFloorCountsBytes) {
    EXPECT_EQ(vktest::stem_word(dutch_utf8, "èbe"), "èb");
    EXPECT_EQ(vktest::stem_word(dutch_latin1, vktest::to_latin1("èbe")), vktest::to_latin1("èbe"));
}

TEST(Dutch, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(dutch_utf8);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(dutch_utf8, z.get(), "betaalbare"), "betal");
    // The removed-e record of the word before does not carry over.
    EXPECT_EQ(vktest::stem_with(dutch_utf8, z.get(), "betaalbar"), "betaalbar");
    EXPECT_EQ(vktest::stem_with(dutch_utf8, z.get(), "koeien"), "koei");
    EXPECT_EQ(z->cursor, 0);
}

}  // namespace
