#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant italian_latin1 = VKTEST_VARIANT(italian, ISO_8859_1);
const Variant italian_utf8 = VKTEST_VARIANT(italian, UTF_8);

using Case = vktest::StemCase;

const Case italian_cases[] = {
    {"", ""},
    {"tra", "tra"},                    // verb region empty: the final vowel stays
    {"abbandonata", "abbandon"},       // verb ending "ata"
    // Attached pronouns.
    {"mangiandolo", "mang"},           // "lo" goes; "ando" then goes from the new end, then "i"
    {"prendendola", "prend"},          // the same after "endo"
    {"parlarle", "parl"},              // "le" after "ar" becomes "e"; then "are" goes
    {"darle", "darl"},                 // "ar" starts before the verb region: the pronoun stays
    // Derivational and adverbial suffixes, each in the region it needs.
    {"velocemente", "veloc"},          // "mente" in region 2
    {"lentamente", "lent"},            // "amente" needs only region 1
    {"comparativamente", "compar"},    // "amente", then "iv", then "at"
    {"indicazione", "indic"},          // "azione"; the "ic" before region 2 stays
    {"amplificazione", "amplif"},      // "azione", then "ic" in region 2
    {"biologia", "biolog"},            // "logia" becomes "log"
    {"diminuzione", "diminu"},         // "uzione" becomes "u", which is no removable vowel
    {"conoscenza", "conoscent"},       // "enza" becomes "ente", then the final "e" goes
    {"cambiamento", "camb"},           // "amento" in the verb region, then the final "i"
    {"università", "univers"},         // "ità" (one byte longer in UTF-8) in region 2
    {"affidabilità", "affid"},         // "ità", then "abil"
    {"significativo", "signif"},       // "ivo", then "at", then "ic"
    {"finiva", "fin"},                 // "iva" lies before region 2: the verb ending takes it
    {"lavano", "lav"},                 // "avano" reaches before the verb region; "ano" fits
    {"mangYamo", "mang"},              // the ending "Yamo" matches an upper-case Y of the input
    // Final vowel, "i" before it, "h" after "c" or "g".
    {"camicie", "camic"},              // "e", then "i"
    {"alberghi", "alberg"},            // "i", then the "h" after "g"
    {"laghi", "lagh"},                 // the "g" lies before the verb region: the "h" stays
    {"più", "più"},                    // "ù" is no removable vowel
    // Accents, "qu" and the marked letters.
    {"perché", "perc"},                // "é" is written "è" and then removed, then the "h"
    {"questo", "quest"},               // the marker of "qu" is written back
    {"acqua", "acqua"},                // "qu" counts as two non-vowels: verb region empty
    {"gioia", "gioi"},                 // the marked "i" is not removed after the final "a"
    {"Isola", "isol"},                 // an upper-case I of the input comes out in lower case
};

class ItalianTest : public ::testing::TestWithParam<Case> {};

TEST_P(ItalianTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(italian_utf8, italian_latin1, GetParam(), "ISO-8859-1");
}

INSTANTIATE_TEST_SUITE_P(Examples, ItalianTest, ::testing::ValuesIn(italian_cases),
                         vktest::case_name);

TEST(Italian, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(italian_utf8);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(italian_utf8, z.get(), "comparativamente"), "compar");
    EXPECT_EQ(vktest::stem_with(italian_utf8, z.get(), "tra"), "tra");
    EXPECT_EQ(vktest::stem_with(italian_utf8, z.get(), "mangiandolo"), "mang");
    EXPECT_EQ(z->cursor, 0);
}

}  // namespace
