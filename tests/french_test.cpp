#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant french_latin1 = VKTEST_VARIANT(french, ISO_8859_1);
const Variant french_utf8 = VKTEST_VARIANT(french, UTF_8);

using Case = vktest::StemCase;

const Case french_cases[] = {
    {"", ""},
    {"mrs", "mr"},                      // no vowel: only the final "s" goes
    // Marks: "qu", u between vowels, y after a vowel, i between vowels.
    {"pratiques", "pratiqu"},           // "iqUes" before region 2 fails; then "s" and "e"
    {"jouer", "jou"},
    {"essayer", "essai"},               // "er" goes, then the final "Y" becomes "i"
    {"paye", "pay"},                    // only a leftover "e": the "Y" stays a y
    {"parlaient", "parl"},              // "aIent" matches the marked i only
    {"XIV", "XiV"},                     // an input capital I is taken for a mark
    {"joUer", "jou"},
    // The verb region.
    {"aimerions", "aim"},               // two vowels first: after the third letter
    {"tapis", "tapis"},                 // after the prefix "tap": no letter before "is"
    {"colis", "colis"},
    {"armer", "armer"},                 // the first letter is hopped, vowel or not
    {"vraiment", "vrai"},               // "i" at the verb region start keeps
    // Main suffixes.
    {"continuation", "continu"},
    {"communication", "commun"},        // "ation", then "ic" in region 2
    {"indication", "indiqu"},           // "ic" before region 2 becomes "iqU"
    {"sociologie", "sociolog"},
    {"conclusion", "conclus"},          // "usion" before region 2; leftover "ion" after "s"
    {"différence", "différent"},
    {"rapidement", "rapid"},            // "ement", not "ment"
    {"relativement", "relat"},          // "ement", "iv"; "at" before region 2 stays
    {"heureusement", "heureux"},        // "eus" in region 1 only
    {"premièrement", "premi"},
    {"activités", "activ"},             // "iv" before region 2 stays
    {"responsabilité", "respons"},
    {"électricité", "électr"},
    {"informatif", "inform"},           // "if", then "at"
    {"communicative", "commun"},        // "ive", "at", then "ic"
    {"chapeaux", "chapeau"},
    {"chevaux", "cheval"},              // "aux" exactly at the region 1 start
    {"métaux", "métal"},                // the "é" test starts at the new word end
    {"heureuse", "heureux"},
    {"délicieuse", "délici"},
    {"brunissement", "brun"},           // region 1 starts exactly at the suffix
    {"abaissement", "abaissement"},     // after a vowel: fails, "ement" is not tried
    {"couramment", "cour"},             // "amment" -> "ant", then the verb ending "ant"
    {"évidemment", "évident"},
    // Verb endings.
    {"finissons", "fin"},
    {"élections", "élect"},             // "ions" in region 2
    {"mangeant", "mang"},               // "ant", then the "e" before it
    {"commença", "commenc"},            // "a" goes, then "ç" becomes "c"
    // Leftover endings.
    {"chats", "chat"},
    {"mois", "mois"},                   // "s" after an s-blocker stays
    {"compréhension", "compréhens"},
    {"lumière", "lumi"},
    {"ambiguë", "ambigu"},
    {"aiguë", "aiguë"},                 // "gu" reaches before the verb region
    // Final tidying.
    {"appelle", "appel"},
    {"nettement", "net"},
    {"fidèle", "fidel"},
};

class FrenchTest : public ::testing::TestWithParam<Case> {};

TEST_P(FrenchTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(french_utf8, french_latin1, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, FrenchTest, ::testing::ValuesIn(french_cases),
                         vktest::case_name);

// A letter beyond ISO-8859-1 is a non-vowel in the UTF-8 variant.
TEST(French, LetterOutsideLatin1IsANonVowel) {
    EXPECT_EQ(vktest::stem_word(french_utf8, "cœurs"), "cœur");
}

TEST(French, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(french_utf8);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(french_utf8, z.get(), "communicative"), "commun");
    // The regions of the word before do not carry over.
    EXPECT_EQ(vktest::stem_with(french_utf8, z.get(), "tapis"), "tapis");
    EXPECT_EQ(vktest::stem_with(french_utf8, z.get(), "essayer"), "essai");
    EXPECT_EQ(z->cursor, 0);
}

}  // namespace
