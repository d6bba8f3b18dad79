// Every allocation the library makes may fail.  For every variant in the
// registry, each allocation of making a handle and of stemming a word is made
// to fail in turn: the call must report it (a null handle, a null stem), and
// the handle must then give the right stem.  Under AddressSanitizer the
// same runs show that no failure path leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/memory.h"
#include "tests/every_variant.h"

namespace {

using vktest::RegistryVariant;

// Short and long words with endings of several languages, in UTF-8.  The
// long ones make the text buffer grow on a handle that has held short words.
std::vector<std::string> fault_words() {
    std::vector<std::string> words = {
        "", "a", "bilar", "hoppningarnas", "kärleksfullheten", "nationalities",
        "bedrijvigheden", "unglücklicherweise", "lykkeligste", "felicitaciones",
        "государственными", "çalışmalarımızdan", "egészségére", "rakkaudellisuudestaan"};
    std::string a, b, sharp_s, nasal;
    while (a.size() < 300) a += "kärleksfull";
    while (b.size() < 3000) b += "nationalization";
    words.push_back(a + "heten");
    words.push_back(b + "ness");
    // Letters that some algorithms rewrite as two bytes in a single-byte
    // encoding ("ß" as "ss", "ã" as "a~"): enough of them that the text grows
    // while it is stemmed, not only when it is loaded.
    for (int i = 0; i < 30; i++) sharp_s += "ß", nasal += "ãõ";
    words.push_back("stra" + sharp_s + "en");
    words.push_back("cidad" + nasal + "es");
    return words;
}

// The variant's words in its encoding (those it can represent), the
// shortest first.
std::vector<std::string> words_of(const RegistryVariant &v) {
    std::vector<std::string> words = vktest::in_encoding(fault_words(), v.encoding);
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string &x, const std::string &y) { return x.size() < y.size(); });
    return words;
}

struct Attempt {
    std::optional<std::string> stem;
    long allocations;  // how many allocations the call tried
};

// Stems `word` with the k-th allocation from now on failing.
Attempt stem_failing(vk_stemmer *s, const std::string &word, long k) {
    const long before = vk::memory::allocations();
    vk::memory::fail_after(k);
    std::optional<std::string> stem = vktest::stem_through(s, word);
    vk::memory::fail_after(0);
    return {stem, vk::memory::allocations() - before};
}

constexpr long most_allocations = 200;  // per call; far more than any variant makes

class AllocationFaults : public ::testing::TestWithParam<RegistryVariant> {};

TEST_P(AllocationFaults, MakingAHandleFailsCleanly) {
    const RegistryVariant &v = GetParam();
    long k = 1;
    for (; k < most_allocations; k++) {
        const long before = vk::memory::allocations();
        vk::memory::fail_after(k);
        vk_stemmer *s = vk_stemmer_new(v.row_name.c_str(), v.encoding_label());
        vk::memory::fail_after(0);
        const long made = vk::memory::allocations() - before;
        if (made < k) {
            ASSERT_NE(s, nullptr) << v.label() << ": no allocation failed";
            EXPECT_TRUE(vktest::stem_through(s, "a").has_value());
            vk_stemmer_delete(s);
            break;
        }
        EXPECT_EQ(s, nullptr) << v.label() << ": allocation " << k << " failed";
        vk_stemmer_delete(s);
    }
    EXPECT_GT(k, 1) << "making a handle allocates";
    EXPECT_LT(k, most_allocations);
}

TEST_P(AllocationFaults, EveryFailedAllocationGivesANullStemThenTheRightOne) {
    const RegistryVariant &v = GetParam();
    const std::vector<std::string> words = words_of(v);
    ASSERT_GE(words.size(), 8u) << v.label();
    std::vector<std::string> expected;
    {
        vktest::Handle healthy(v);
        ASSERT_NE(healthy.s, nullptr);
        for (const std::string &w : words) {
            std::optional<std::string> s = vktest::stem_through(healthy.s, w);
            ASSERT_TRUE(s.has_value()) << w;
            expected.push_back(*s);
        }
    }
    // A handle that has stemmed a short word before: its text buffer only
    // grows for the longer words.
    const std::string &warm_up = words[2];
    const std::string &warm_up_stem = expected[2];

    long failures = 0;
    for (size_t i = 0; i < words.size(); i++) {
        for (bool warm : {false, true}) {
            long k = 1;
            for (; k < most_allocations; k++) {
                vktest::Handle h(v);
                ASSERT_NE(h.s, nullptr);
                if (warm) {
                    ASSERT_EQ(vktest::stem_through(h.s, warm_up), warm_up_stem);
                }
                const Attempt a = stem_failing(h.s, words[i], k);
                const std::string where = v.label() + ", word " + std::to_string(i) + " (" +
                                          std::to_string(words[i].size()) + " bytes)" +
                                          (warm ? " after a short word" : "") +
                                          ", allocation " + std::to_string(k);
                if (a.allocations < k) {
                    EXPECT_EQ(a.stem, expected[i]) << where << ": no allocation failed";
                    break;
                }
                failures++;
                EXPECT_FALSE(a.stem.has_value()) << where << " failed, yet a stem came back";
                EXPECT_EQ(vktest::stem_through(h.s, words[i]), expected[i]) << where;
                EXPECT_EQ(vktest::stem_through(h.s, warm_up), warm_up_stem) << where;
                EXPECT_EQ(vktest::stem_through(h.s, words[i]), expected[i]) << where;
            }
            EXPECT_LT(k, most_allocations) << v.label();
        }
    }
    std::printf("%s: %ld failed allocations over %zu words\n", v.label().c_str(), failures,
                words.size());
    // At the least, loading a word other than the empty one into a fresh
    // handle allocates.
    EXPECT_GE(failures, long(words.size()) - 1) << v.label();
}

INSTANTIATE_TEST_SUITE_P(Registry, AllocationFaults, ::testing::ValuesIn(vktest::all_variants()),
                         [](const ::testing::TestParamInfo<RegistryVariant> &info) {
                             return info.param.label();
                         });

}  // namespace
