#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant norwegian_latin1 = VKTEST_VARIANT(norwegian, ISO_8859_1);
const Variant norwegian_utf8 = VKTEST_VARIANT(norwegian, UTF_8);

using Case = vktest::StemCase;

const Case norwegian_cases[] = {
    {"", ""},
    {"bil", "bil"},             // three characters: region 1 empty
    {"brrrs", "brrrs"},         // no vowel: region 1 empty
    {"skrue", "skrue"},         // vowels only at the end: region 1 empty
    {"ærlige", "ærl"},          // the floor counts characters: "ig" in region 1, "lig" not
    {"bilene", "bil"},
    {"kaker", "kak"},
    {"bils", "bil"},            // the letter before "s" lies before region 1
    {"verks", "verk"},          // "k" after the consonant r
    {"taks", "taks"},           // "k" after the vowel a
    {"spiserte", "spiser"},
    {"selvterte", "selvter"},   // after the rewrite "vt" is not at the end
    {"selvtert", "selvter"},
    {"hardt", "hard"},
    {"godt", "godt"},           // only the t in region 1
    {"vennlig", "venn"},
};

class NorwegianTest : public ::testing::TestWithParam<Case> {};

TEST_P(NorwegianTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(norwegian_utf8, norwegian_latin1, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, NorwegianTest, ::testing::ValuesIn(norwegian_cases),
                         vktest::case_name);

}  // namespace
