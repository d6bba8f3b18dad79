#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant hungarian_latin1 = VKTEST_VARIANT(hungarian, ISO_8859_1);
const Variant hungarian_utf8 = VKTEST_VARIANT(hungarian, UTF_8);

using Case = vktest::StemCase;

const Case hungarian_cases[] = {
    {"", ""},
    {"aaa", "aaa"},              // vowels only: region 1 empty
    {"házban", "ház"},
    {"kertben", "kert"},
    {"asztalon", "asztal"},
    {"embereknek", "ember"},     // case ending, then the plural "ek"
    {"házakat", "ház"},          // "at", then "ak"
    {"városokban", "város"},
    {"könyvek", "könyv"},        // region 1 starts after the 2-byte "ö" in UTF-8
    {"almák", "alma"},           // "ák" becomes "a"; no earlier step runs again
    {"barátaim", "barát"},       // possessive "m", then plural possessive "ai"
    {"házaikat", "ház"},         // "at", then "aik"
    {"almájuk", "alma"},
    {"kertjük", "kert"},
    {"házaké", "ház"},
    {"almáké", "alm"},           // "áké" becomes "a", which the possessive "a" then takes
    {"ében", "ében"},            // "ben" starts before region 1; "en" is not tried
    // After a case ending: a long vowel in region 1 becomes short.
    {"almát", "alm"},
    {"szélére", "szél"},
    {"kára", "ká"},              // the "á" lies before region 1
    // "al", "el", "á", "é" after a double consonant, which is then written once.
    {"kézzel", "kéz"},
    {"kosszal", "kosz"},
    {"meccsel", "mecs"},
    {"asztal", "asztal"},        // no double consonant before "al"
    {"tollá", "tol"},            // no case ending: the "á" stays long for this step
    // "õ" is a vowel and ends the case endings "bõl", "rõl", "tõl".
    {"kertbõl", "kert"},
    {"õrök", "õr"},
    {"ûrben", "ûr"},
};

class HungarianTest : public ::testing::TestWithParam<Case> {};

TEST_P(HungarianTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(hungarian_utf8, hungarian_latin1, GetParam(), "ISO-8859-1");
}

INSTANTIATE_TEST_SUITE_P(Examples, HungarianTest, ::testing::ValuesIn(hungarian_cases),
                         vktest::case_name);

// In UTF-8, ő and ű are non-vowels and end no ending.
TEST(Hungarian, DoubleAcuteLettersAreNonVowelsInUtf8) {
    EXPECT_EQ(vktest::stem_word(hungarian_utf8, "kertből"), "kertből");
    // Region 1 starts after the first vowel that follows them, so that the
    // endings stand before it.
    EXPECT_EQ(vktest::stem_word(hungarian_utf8, "őrök"), "őrök");
    EXPECT_EQ(vktest::stem_word(hungarian_utf8, "űrben"), "űrben");
}

// The single-byte variant reads the bytes of Latin-2 ő and ű as "õ" and "û".
TEST(Hungarian, Latin2DoubleAcuteBytesAreVowelsInTheSingleByteVariant) {
    EXPECT_EQ(vktest::stem_word(hungarian_latin1, vktest::convert("kertből", "UTF-8", "ISO-8859-2")),
              vktest::convert("kert", "UTF-8", "ISO-8859-2"));
    EXPECT_EQ(vktest::stem_word(hungarian_latin1, vktest::convert("őrök", "UTF-8", "ISO-8859-2")),
              vktest::convert("őr", "UTF-8", "ISO-8859-2"));
    EXPECT_EQ(vktest::stem_word(hungarian_latin1, vktest::convert("űrben", "UTF-8", "ISO-8859-2")),
              vktest::convert("űr", "UTF-8", "ISO-8859-2"));
}

TEST(Hungarian, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(hungarian_utf8);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(hungarian_utf8, z.get(), "házakat"), "ház");
    EXPECT_EQ(vktest::stem_with(hungarian_utf8, z.get(), "ében"), "ében");
    EXPECT_EQ(vktest::stem_with(hungarian_utf8, z.get(), "kosszal"), "kosz");
    EXPECT_EQ(z->cursor, 0);
}

}  // namespace
