#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant english_latin1 = VKTEST_VARIANT(english, ISO_8859_1);
const Variant english_utf8 = VKTEST_VARIANT(english, UTF_8);

using Case = vktest::StemCase;

const Case english_cases[] = {
    // Short words and whole-word exceptions.
    {"", ""},
    {"by", "by"},
    {"'é", "'é"},              // two characters (three bytes in UTF-8): too short
    {"skis", "ski"},
    {"skies", "sky"},
    {"dying", "die"},
    {"gently", "gentl"},
    {"news", "news"},
    {"sky", "sky"},
    {"atlas", "atlas"},
    {"atlases", "atlas"},      // an exception only as the whole word
    {"skiing", "ski"},
    // Apostrophes.
    {"bob's", "bob"},
    {"boys'", "boy"},
    {"'tis", "tis"},
    {"'by", "by"},             // apostrophe dropped; a y after the first letter stays
    // Plurals.
    {"caresses", "caress"},
    {"ponies", "poni"},
    {"ties", "tie"},
    {"cries", "cri"},
    {"éies", "éie"},           // one character before "ies", two bytes in UTF-8
    {"kiwis", "kiwi"},
    {"gaps", "gap"},
    {"gas", "gas"},
    {"this", "this"},
    {"aés", "aé"},             // the letter stepped over is one character
    // -ed, -ing and what follows them.
    {"agreed", "agre"},
    {"feed", "feed"},
    {"hoping", "hope"},
    {"hopping", "hop"},
    {"filing", "file"},
    {"sized", "size"},
    {"conflated", "conflat"},
    {"controlling", "control"},
    {"sing", "sing"},          // no vowel before "ing"
    {"bayed", "bay"},          // a marker Y ends no short syllable
    {"scanning", "scan"},      // ends in an invariant word, but is not one
    // The marker Y.
    {"cry", "cri"},
    {"say", "say"},
    {"toy", "toy"},
    {"obeyed", "obey"},
    {"yellow", "yellow"},
    {"yyy", "yyy"},            // only the first and third become Y, and come back
    {"YAY", "YAi"},            // an input Y counts as a marker; nothing is turned back
    {"crY", "cri"},
    {"yaY", "yay"},            // a y was marked, so every Y becomes y again
    // Region prefixes.
    {"generate", "generat"},
    {"communism", "communism"},
    // Each step starts at the current end of the word.
    {"relational", "relat"},
    {"generously", "generous"},
    {"adjustment", "adjust"},
    {"adoption", "adopt"},
    {"opinion", "opinion"},    // "ion" goes only after s or t
    {"formative", "format"},   // "ative" outside region 2 stays; then "ive" goes
    {"fluently", "fluentli"},  // "entli" reaches before region 1: no shorter entry is tried
    {"holly", "holli"},        // l precedes no deletable "li"
    {"demagogy", "demagogi"},  // "ogi" is rewritten only after l
    {"fall", "fall"},          // the final l lies outside region 2
    // Invariant words end the suffix steps.
    {"succeeded", "succeed"},
    {"succeed", "succeed"},
    {"innings", "inning"},
};

class EnglishTest : public ::testing::TestWithParam<Case> {};

TEST_P(EnglishTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(english_utf8, english_latin1, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, EnglishTest, ::testing::ValuesIn(english_cases),
                         vktest::case_name);

TEST(English, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(english_utf8);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(english_utf8, z.get(), "obeyed"), "obey");
    EXPECT_EQ(z->cursor, 0);
    EXPECT_EQ(vktest::stem_with(english_utf8, z.get(), "toys"), "toy");
    EXPECT_EQ(vktest::stem_with(english_utf8, z.get(), "skies"), "sky");
    EXPECT_EQ(z->cursor, 0);
    EXPECT_EQ(vktest::stem_with(english_utf8, z.get(), "cry"), "cri");
}

}  // namespace
