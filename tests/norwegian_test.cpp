#include <gtest/gtest.h>

#include "algorithms/variants.h"
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant norwegian_latin1{norwegian_ISO_8859_1_create_env, norwegian_ISO_8859_1_close_env,
                               norwegian_ISO_8859_1_stem};
const Variant norwegian_utf8{norwegian_UTF_8_create_env, norwegian_UTF_8_close_env,
                             norwegian_UTF_8_stem};

struct Case {
    const char *word;
    const char *stem;
};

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
    const Case &c = GetParam();
    EXPECT_EQ(vktest::stem_word(norwegian_utf8, c.word), c.stem) << c.word;
    EXPECT_EQ(vktest::stem_word(norwegian_latin1, vktest::to_latin1(c.word)),
              vktest::to_latin1(c.stem))
        << c.word;
}

INSTANTIATE_TEST_SUITE_P(Examples, NorwegianTest, ::testing::ValuesIn(norwegian_cases));

}  // namespace
