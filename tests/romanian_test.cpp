#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant romanian_latin2 = VKTEST_VARIANT(romanian, ISO_8859_2);
const Variant romanian_utf8 = VKTEST_VARIANT(romanian, UTF_8);

using Case = vktest::StemCase;

const Case romanian_cases[] = {
    {"", ""},
    // Marks: an "i" or "u" between vowels is a consonant until the end.
    {"cuie", "cui"},                  // "I" before "e": only "e" is a final vowel
    {"locuiam", "locui"},             // "am" follows the marked "I", a non-vowel
    {"cUIe", "cuie"},                 // marks in the input count as consonants, come back lowered
    {"ouă", "ouă"},                   // the final vowel lies before the verb region
    // Article endings, in region 1.
    {"copiilor", "cop"},              // "iilor" -> "i", then the final vowel at the new end
    {"cărţile", "cărţ"},
    {"notabile", "notabil"},          // "ile" stays after "ab"
    {"oraşului", "oraş"},
    {"informaţie", "inform"},         // "aţie" -> "aţi", a verb suffix
    {"studenţilor", "studenţ"},
    // Combined suffixes, reduced pass by pass from the end of the word.
    {"lucrătorilor", "lucrat"},
    {"operativitate", "oper"},        // "ivitate" -> "iv", then "ativ" -> "at"
    {"sensibilitate", "sensibil"},
    // Word-forming suffixes, in region 2.
    {"frumoasă", "frumoas"},          // "oasă" starts before region 2
    {"frumoasele", "frumoas"},
    {"sănătoşi", "sănăt"},
    {"emoţiune", "emot"},             // "ţiune" -> "t"
    {"comuniune", "comuniun"},        // "iune" not after "ţ" stays
    {"comuniştilor", "comunist"},     // "işti" -> "ist"
    {"academic", "academ"},           // after "ic" no verb suffix is tried
    // Verb suffixes, in the verb region.
    {"mergeam", "merg"},
    {"lucraţi", "lucr"},
    {"evaluează", "evalu"},           // after "u"
    {"creează", "creeaz"},            // after another vowel the suffix stays
    {"legare", "legar"},              // the letter before "are" lies before the verb region
    {"asemuiseră", "asemu"},
};

class RomanianTest : public ::testing::TestWithParam<Case> {};

TEST_P(RomanianTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(romanian_utf8, romanian_latin2, GetParam(), "ISO-8859-2");
}

INSTANTIATE_TEST_SUITE_P(Examples, RomanianTest, ::testing::ValuesIn(romanian_cases),
                         vktest::case_name);

// The tables spell ş and ţ with a cedilla.  In UTF-8 the same letters with a
// comma below (which ISO-8859-2 lacks) are plain consonants: "ați" is no verb
// suffix, and only the final "i" goes.
TEST(Romanian, CommaBelowLettersMatchNoEnding) {
    EXPECT_EQ(vktest::stem_word(romanian_utf8, "lucraţi"), "lucr");
    EXPECT_EQ(vktest::stem_word(romanian_utf8, "lucrați"), "lucraț");
}

TEST(Romanian, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(romanian_latin2);
    ASSERT_NE(z, nullptr);
    auto latin2 = [](const char *utf8) { return vktest::convert(utf8, "UTF-8", "ISO-8859-2"); };
    EXPECT_EQ(vktest::stem_with(romanian_latin2, z.get(), latin2("academic")), "academ");
    // The removal recorded for the word before does not keep the verb suffix.
    EXPECT_EQ(vktest::stem_with(romanian_latin2, z.get(), latin2("lucraţi")), "lucr");
    EXPECT_EQ(vktest::stem_with(romanian_latin2, z.get(), latin2("cuie")), "cui");
    EXPECT_EQ(z->cursor, 0);
}

}  // namespace
