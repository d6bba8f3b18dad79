#include <gtest/gtest.h>

#include <string>

#include <vuverev/variants.h>
#include <vuverev/registry.h>
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant turkish_utf8 = VKTEST_VARIANT(turkish, UTF_8);

// A word, its stem and what the stem routine reports: 0 for a word with
// fewer than two vowels, after a final "lar"/"ler" taken with the verb
// endings, and for the protected words; 1 otherwise.
struct Case {
    const char *word;
    const char *stem;
    int result;
};

void PrintTo(const Case &c, std::ostream *os) {
    *os << '"' << c.word << "\" -> \"" << c.stem << "\" (" << c.result << ')';
}

std::string case_name(const ::testing::TestParamInfo<Case> &info) {
    return vktest::case_name(::testing::TestParamInfo<vktest::StemCase>(
        vktest::StemCase{info.param.word, info.param.stem}, info.index));
}

const Case turkish_cases[] = {
    // Words left alone: fewer than two vowels, none at all, or nothing to strip.
    {"", "", 0},
    {"ev", "ev", 0},
    {"krş", "krş", 0},
    {"gözlükçü", "gözlükçü", 1},
    // A final "lar"/"ler" ends stemming: noun endings and the final stage are skipped.
    {"evler", "ev", 0},
    {"kitaplar", "kitap", 0},
    {"arabalar", "araba", 0},
    {"gelmişler", "gel", 0},            // with the ending in front of it
    // Verb endings.
    {"geliyorum", "geliyor", 1},
    {"yapmışsınız", "yap", 1},
    {"gelseniz", "gel", 1},             // the cut reaches back over both endings to the mark
    {"gelmişlercesine", "gel", 1},
    {"gelmişsinizdir", "gel", 1},
    // Noun endings.
    {"kitaplarımız", "kitap", 1},
    {"evlerimizde", "ev", 1},
    {"okuldan", "okul", 1},
    {"çocukların", "çocuk", 1},
    {"evimden", "ev", 1},               // "m" with its high-vowel buffer
    {"çocuklarca", "çocuk", 1},         // "lar" in front of "ca" with nothing between
    {"kalemlerin", "kale", 1},          // no "ki" in front of "ler": "m" is found at the new end
    // Buffer letters go with the suffix; a suffix out of harmony stays.
    {"arabaya", "araba", 1},
    {"kedisinde", "kedi", 1},
    {"kedinin", "kedi", 1},             // "nin" goes, then "i"; "i" comes back after the "d"
    {"arabaler", "arabaler", 1},
    // "ki" chains.
    {"evinki", "ev", 1},
    {"evdekilerdeki", "ev", 1},
    {"evinkinde", "evnde", 1},          // the chain in front of "nde" goes, "nde" stays
    // The final stage.
    {"kitabı", "kitap", 1},
    {"ağacı", "ağaç", 1},
    {"çocuğu", "çocuk", 1},
    {"psikologu", "psikologu", 1},      // "u" goes and comes back after the "g"
    {"kadı", "kadı", 1},                // holds "ad" but is no protected word
    {"soyadı", "soyad", 0},
    {"adı", "ad", 0},
    {"bcdiniz", "bct", 1},              // harmony checks and the vowel search find no vowel
};

// Stems `word` in z; returns the stem and stores the routine's result.
std::string stem_reporting(VK_env *z, const std::string &word, int &result) {
    const auto *bytes = reinterpret_cast<const symbol *>(word.data());
    EXPECT_EQ(VK_set_current(z, int(word.size()), bytes), 0);
    result = turkish_UTF_8_stem(z);
    return std::string(reinterpret_cast<const char *>(z->text), size_t(z->limit));
}

class TurkishTest : public ::testing::TestWithParam<Case> {};

TEST_P(TurkishTest, StemsAndReports) {
    const Case &c = GetParam();
    auto z = vktest::make_env(turkish_utf8);
    ASSERT_NE(z, nullptr);
    int result = -1;
    EXPECT_EQ(stem_reporting(z.get(), c.word, result), c.stem);
    EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(Examples, TurkishTest, ::testing::ValuesIn(turkish_cases), case_name);

// Each word starts afresh: a word that stops after the verb endings does not
// keep the next one from reaching the noun endings and the final stage.
TEST(Turkish, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(turkish_utf8);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(turkish_utf8, z.get(), "kitaplar"), "kitap");
    EXPECT_EQ(vktest::stem_with(turkish_utf8, z.get(), "kitabı"), "kitap");
    EXPECT_EQ(vktest::stem_with(turkish_utf8, z.get(), "soyadı"), "soyad");
    EXPECT_EQ(vktest::stem_with(turkish_utf8, z.get(), "kadı"), "kadı");
    EXPECT_EQ(z->cursor, 0);
}

// The handle hands back the word as it stands when the routine reports 0,
// changed or not.
TEST(Turkish, HandleReturnsTheWordWhenTheRoutineReportsZero) {
    for (const char *name : {"turkish", "tr", "tur"}) {
        vk_stemmer *s = vk_stemmer_new(name, nullptr);
        ASSERT_NE(s, nullptr) << name;
        const std::pair<std::string, std::string> words[] = {
            {"kitaplar", "kitap"}, {"ev", "ev"}, {"soyadı", "soyad"}};
        for (const auto &[word, stem] : words) {
            const auto *bytes = reinterpret_cast<const symbol *>(word.data());
            const symbol *p = vk_stemmer_stem(s, bytes, int(word.size()));
            ASSERT_NE(p, nullptr) << name << " " << word;
            const int n = vk_stemmer_length(s);
            EXPECT_EQ(std::string(reinterpret_cast<const char *>(p), size_t(n)), stem) << name;
            EXPECT_EQ(p[n], 0);
        }
        vk_stemmer_delete(s);
    }
}

// A chain of "ki" links as long as the word allows (a link for every five
// letters) is followed to its end without exhausting the stack.
TEST(Turkish, LongestKiChainsAreFollowedToTheEnd) {
    const int links = 100000;
    std::string word = "eve";
    for (int i = 0; i < links; i++) word += "ninki";
    auto z = vktest::make_env(turkish_utf8);
    ASSERT_NE(z, nullptr);
    int result = -1;
    EXPECT_EQ(stem_reporting(z.get(), word, result), "eve");
    EXPECT_EQ(result, 1);
    // The same chain, with "ler" and "de" links taking turns.
    word = "ev";
    for (int i = 0; i < links / 2; i++) word += "dekiler";
    word += "deki";
    EXPECT_EQ(stem_reporting(z.get(), word, result), "ev");
    EXPECT_EQ(result, 1);
}

}  // namespace
