#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant spanish_latin1 = VKTEST_VARIANT(spanish, ISO_8859_1);
const Variant spanish_utf8 = VKTEST_VARIANT(spanish, UTF_8);

using Case = vktest::StemCase;

// Regions: the verb region in its four forms, counted in characters.
const Case region_cases[] = {
    {"", ""},
    {"a", "a"},                // verb region empty: even the final vowel stays
    {"cantando", "cant"},      // non-vowel, vowel: starts after the third letter
    {"amaba", "amab"},         // vowel, non-vowel: after the next vowel; "aba" reaches before it
    {"aullar", "aull"},        // two vowels: after the next non-vowel
    {"trabajaba", "trabaj"},   // two non-vowels: after the next vowel
    {"pías", "pias"},          // "as" starts at the third letter, before the verb region
};

// An attached pronoun after a gerund or infinitive.
const Case pronoun_cases[] = {
    {"haciéndolo", "hac"},         // rewritten as "haciendo", then "iendo" goes
    {"dándole", "dandol"},         // "ándo" starts before the verb region: the pronoun stays
    {"comerlo", "com"},            // the pronoun goes, then "er"
    {"buscárselo", "busc"},        // "árselo" becomes "ar"
    {"construyendolo", "constru"}, // "yendo" after "u"
    {"oyendolo", "oyendol"},       // "yendo" not after "u": the pronoun stays
};

// Derivational and adverbial suffixes, each with its region test and follow-up.
const Case suffix_cases[] = {
    {"chicas", "chic"},                    // "icas" before region 2; "as" goes as a verb ending
    {"comunicación", "comun"},             // "ación", then "ic" in region 2
    {"metodología", "metodolog"},
    {"revolución", "revolu"},
    {"independencia", "independent"},      // "encia" -> "ente", then the final "e"
    {"rápidamente", "rapid"},              // "amente" in region 1
    {"lamente", "lament"},                 // "amente" before region 1: "mente" is not tried
    {"considerablemente", "consider"},     // "mente", then "able" in region 2
    {"felizmente", "feliz"},
    {"actividades", "activ"},              // "iv" before region 2 stays
    {"responsabilidad", "respons"},        // "idad", then "abil" in region 2
};

// Verb endings: those beginning with "y", then all others.
const Case verb_cases[] = {
    {"construyeron", "constru"},
    {"concluyan", "conclu"},
    {"desmayan", "desmay"},    // "yan" not after "u": "an" goes as an ordinary ending
    {"averiguen", "averig"},   // "en" takes the "u" of "gu" along
    {"continuen", "continu"},  // a "u" not after "g" stays
    {"comen", "com"},
};

// The final vowel, and the accents.
const Case final_cases[] = {
    {"sigue", "sig"},          // the final "e", then the "u" of "gu"
    {"llegué", "lleg"},        // likewise after "é"
    {"ensayo", "ensay"},
    {"niños", "niñ"},          // "os" goes; "ñ" stays
    {"canción", "cancion"},
    {"más", "mas"},            // accents go where no region allows a removal
    {"pingüino", "pingüin"},   // "ü" stays
};

class SpanishTest : public ::testing::TestWithParam<Case> {};

TEST_P(SpanishTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(spanish_utf8, spanish_latin1, GetParam(), "ISO-8859-1");
}

INSTANTIATE_TEST_SUITE_P(Regions, SpanishTest, ::testing::ValuesIn(region_cases), vktest::case_name);
INSTANTIATE_TEST_SUITE_P(Pronouns, SpanishTest, ::testing::ValuesIn(pronoun_cases), vktest::case_name);
INSTANTIATE_TEST_SUITE_P(Suffixes, SpanishTest, ::testing::ValuesIn(suffix_cases), vktest::case_name);
INSTANTIATE_TEST_SUITE_P(VerbEndings, SpanishTest, ::testing::ValuesIn(verb_cases), vktest::case_name);
INSTANTIATE_TEST_SUITE_P(FinalVowelAndAccents, SpanishTest, ::testing::ValuesIn(final_cases),
                         vktest::case_name);

// An "at" in region 2 before a removed "iv" goes too: after "iva" (and its
// forms) and after "iv" that follows "amente".  The "at" is deleted through a
// slice marked around it; the slice left by the edit before would reach past
// the shortened word (the stem would fail) or cover nothing.
TEST(Spanish, AtBeforeRemovedIvIsDeleted) {
    for (const Case &c : {Case{"comparativa", "compar"}, Case{"comparativamente", "compar"}})
        vktest::expect_stem_in_both(spanish_utf8, spanish_latin1, c, "ISO-8859-1");
}

TEST(Spanish, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(spanish_utf8);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(spanish_utf8, z.get(), "comparativamente"), "compar");
    // The regions of the word before do not carry over.
    EXPECT_EQ(vktest::stem_with(spanish_utf8, z.get(), "a"), "a");
    EXPECT_EQ(vktest::stem_with(spanish_utf8, z.get(), "haciéndolo"), "hac");
    EXPECT_EQ(z->cursor, 0);
}

}  // namespace
