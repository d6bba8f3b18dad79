#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant portuguese_latin1 = VKTEST_VARIANT(portuguese, ISO_8859_1);
const Variant portuguese_utf8 = VKTEST_VARIANT(portuguese, UTF_8);

using Case = vktest::StemCase;

const Case portuguese_cases[] = {
    {"", ""},
    {"rua", "rua"},                          // verb region empty: the final vowel stays
    // Derivational and adverbial suffixes, each in the region it needs.
    {"importância", "import"},               // "ância" in region 2
    {"informação", "inform"},                // "aça~o": the nasal vowel is matched as marked
    {"nações", "naçõ"},                      // "aço~es" starts before region 2: no shorter entry,
                                             // the verb ending "es" goes instead
    {"antropologías", "antropolog"},         // "logías" becomes "log"
    {"revolución", "revolu"},                // "ución" becomes "u"
    {"existência", "existent"},              // "ência" becomes "ente", then the final "e" goes
    {"lentamente", "lent"},                  // "amente" needs only region 1
    {"generosamente", "gener"},              // "amente", then "os"
    {"comparativamente", "compar"},          // "amente", then "iv", then "at"
    {"consideravelmente", "consider"},       // "mente", then "avel"
    {"somente", "soment"},                   // "mente" before region 2; the final "e" goes
    {"felicidades", "felic"},                // "idades"; the "ic" before region 2 stays
    {"produtividade", "produt"},             // "idade", then "iv"
    {"comunicativo", "comunic"},             // "ivo", then "at"
    {"cegueira", "cegueir"},                 // "ira" after "e" becomes "ir"
    {"mentira", "ment"},                     // "ira" not after "e": the verb ending takes it
    // Verb endings, restricted to the verb region.
    {"fazendo", "faz"},
    {"correria", "corr"},
    {"dariam", "dar"},                       // "ariam" reaches before the verb region; "iam" fits
    {"falarão", "fal"},                      // "ara~o"
    {"anunciar", "anunc"},                   // "ar", then the "i" after "c"
    {"apoiaram", "apoi"},                    // after a verb ending no final vowel goes
    // Final vowel, final "e" and what precedes it.
    {"amigos", "amig"},                      // "os"
    {"sofá", "sof"},                         // "á"
    {"faço", "fac"},                         // "o", then "ç" becomes "c"
    {"cidade", "cidad"},                     // "idade" before region 2; the final "e" goes
    {"pague", "pag"},                        // "e", then the "u" after "g"
    {"espécie", "espéc"},                    // "e", then the "i" after "c"
    {"você", "voc"},                         // "ê"
    // Nasal vowels written as markers in the input come back as letters.
    {"naço~es", "naçõ"},
    {"a~o~", "ãõ"},
    {"x~", "x~"},                            // any other "~" stays
};

class PortugueseTest : public ::testing::TestWithParam<Case> {};

TEST_P(PortugueseTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(portuguese_utf8, portuguese_latin1, GetParam(), "ISO-8859-1");
}

INSTANTIATE_TEST_SUITE_P(Examples, PortugueseTest, ::testing::ValuesIn(portuguese_cases),
                         vktest::case_name);

TEST(Portuguese, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(portuguese_latin1);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(portuguese_latin1, z.get(), vktest::to_latin1("informações")),
              "inform");
    EXPECT_EQ(vktest::stem_with(portuguese_latin1, z.get(), "rua"), "rua");
    EXPECT_EQ(vktest::stem_with(portuguese_latin1, z.get(), "comparativamente"), "compar");
    EXPECT_EQ(z->cursor, 0);
}

}  // namespace
