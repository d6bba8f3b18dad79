#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "engine/memory.h"
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant finnish_latin1 = VKTEST_VARIANT(finnish, ISO_8859_1);
const Variant finnish_utf8 = VKTEST_VARIANT(finnish, UTF_8);

using Case = vktest::StemCase;

const Case finnish_cases[] = {
    {"", ""},
    {"a", "a"},
    {"brr", "br"},                // no vowel: regions empty, only the undoubling acts
    {"taloissa", "talo"},         // case suffix removed, so the final "i" goes too
    {"talossani", "talo"},        // "ni", then "ssa" from the new end
    {"autoon", "auto"},           // "n" after a long vowel takes its last letter
    {"autot", "auto"},            // no case suffix: the final "t" goes
    {"kirjakin", "kirj"},         // clitic; "a" after a consonant is no case suffix
    {"kissa", "kis"},             // "ssa" reaches before region 1: only "a" fits
    {"talossakin", "talo"},       // the next step starts at the new end, not at the tested "a"
    {"autoskin", "autosk"},       // "s" does not precede a clitic: "n" is the case suffix
    {"ystävällisesti", "ystävällis"},  // "sti" in region 2
    {"nopeasti", "nopeast"},      // "sti" before region 2 stays
    {"kylässäkö", "kylä"},        // two-byte letters in the clitic and case suffix

    // Personal suffixes.
    {"kirjasi", "kirj"},
    {"kirjaksi", "kirj"},         // "si" after "k" stays; "ksi" is a case suffix
    {"kirjakseni", "kirj"},       // "kse" left by "ni" becomes "ksi"
    {"talossaan", "talo"},        // "an" after "ssa"
    {"maitoaan", "maitoa"},       // "an" after no case ending stays; "n" goes with an "a"
    {"kylässään", "kylä"},        // "än" after "ssä"
    {"taloineen", "talo"},        // "en" after "ine"
    {"talomme", "talo"},

    // Case suffixes and their conditions.
    {"taloiden", "talo"},         // "den" after a vowel and "i"
    {"taloitten", "talo"},
    {"talotten", "talot"},        // "tten" not after "i": the search falls back to "n"
    {"huoneisiin", "huone"},      // "siin" after "ei"
    {"vapaaseen", "vapa"},        // "seen" after a long vowel, which is then shortened
    {"kuuseen", "kuuse"},         // "seen" reaches before region 1: "n" after "ee"
    {"kylään", "kylä"},           // the letter taken with the "n" is two bytes in UTF-8
    {"puutarhatien", "puutarhat"},  // "n" after "ie" takes the "e"
    {"taloihin", "talo"},         // "hin" after "i"
    {"kalahon", "kalahon"},       // "hon" not after "o": no shorter entry is tried
    {"kukkoa", "kuko"},           // "a" after a vowel and a consonant; undoubling keeps the "o"
    {"hyvää", "hyvä"},
    {"huonetta", "huone"},        // "tta" after "e"
    {"kalatta", "kalat"},         // "tta" not after "e" stays; "a" is not tried

    // Region 2 and the final "t".
    {"ystävällisempi", "ystävällis"},
    {"jalopompi", "jalopomp"},    // "mpi" after "po" stays
    {"koirat", "koira"},          // the "a" before the "t" is kept: its consonant is outside region 1
    {"tavallisimmat", "tavallis"},  // "imma" is found at the new end, after the "t"
    {"kalapommat", "kalapom"},    // "mma" after "po" stays
    {"ääliöt", "ääliö"},

    // The word end.
    {"kirjoj", "kirj"},           // "j" after "o" goes, then "o" after "j"
    {"mutta", "mut"},
    {"ääni", "ääni"},             // the "n" before the "i" lies before region 1
};

class FinnishTest : public ::testing::TestWithParam<Case> {};

TEST_P(FinnishTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(finnish_utf8, finnish_latin1, GetParam(), "ISO-8859-1");
}

INSTANTIATE_TEST_SUITE_P(Examples, FinnishTest, ::testing::ValuesIn(finnish_cases),
                         vktest::case_name);

// The flag and the string variable carry nothing from one word to the next.
TEST(Finnish, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(finnish_utf8);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(finnish_utf8, z.get(), "taloissa"), "talo");
    EXPECT_EQ(vktest::stem_with(finnish_utf8, z.get(), "autot"), "auto");
    EXPECT_EQ(vktest::stem_with(finnish_utf8, z.get(), "kissa"), "kis");
    EXPECT_EQ(vktest::stem_with(finnish_utf8, z.get(), "mutta"), "mut");
    EXPECT_EQ(z->cursor, 0);
}

// The copy of the last consonant allocates when the consonant is longer than
// the variable's buffer, as a two-byte UTF-8 letter is at first.  When that
// fails the stem call reports -1, and the environment then stems the next
// word correctly.
TEST(Finnish, RecoversFromAFailedCopyOfTheLastConsonant) {
    const std::string word = "hašiš";
    bool copy_failed = false;
    for (long k = 1;; k++) {
        auto z = vktest::make_env(finnish_utf8);
        ASSERT_EQ(VK_set_current(z.get(), int(word.size()), reinterpret_cast<const symbol *>(word.data())), 0);
        vk::memory::fail_after(k);
        int stemmed = finnish_utf8.stem(z.get());
        vk::memory::fail_after(0);
        if (stemmed < 0) {
            EXPECT_EQ(stemmed, -1);
            copy_failed = true;
        }
        EXPECT_EQ(vktest::stem_with(finnish_utf8, z.get(), "kissa"), "kis") << "after failing allocation " << k;
        EXPECT_EQ(vktest::stem_with(finnish_utf8, z.get(), word), word);
        if (stemmed >= 0) break;
        ASSERT_LT(k, 10);
    }
    EXPECT_TRUE(copy_failed);
}

}  // namespace
