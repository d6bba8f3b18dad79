// Very long words through every variant's handle: a word of megabytes gets
// the stem that a short word with the same ending gets, lengthened by the
// same front, and stemming it holds no more memory than a small multiple of
// its size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/memory.h"
#include "tests/every_variant.h"

namespace {

using vktest::RegistryVariant;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t huge_size = 1 << 20;  // the sanitizers make each byte slow
#else
constexpr std::size_t huge_size = 10 << 20;
#endif

// A front that finds the regions early and holds none of the letters that
// the algorithms mark or rewrite: "ta" repeated (Cyrillic "та" for Russian).
std::string front_unit(const std::string &algorithm) {
    return algorithm == "russian" ? "\xD1\x82\xD0\xB0" : "ta";
}

// Ends of words: a real word of the language where there is a list.
std::vector<std::string> tails_for(const RegistryVariant &v) {
    std::vector<std::string> words;
    try {
        words = vktest::words_for(v.algorithm, 2000);
    } catch (const std::exception &) {
    }
    if (words.empty()) words = vktest::made_up_words();
    std::vector<std::string> tails;
    for (size_t i = 0; i < words.size() && tails.size() < 3; i += words.size() / 3 + 1) {
        std::vector<std::string> in = vktest::in_encoding({vktest::lower(words[i])}, v.encoding);
        if (!in.empty()) tails.push_back(in.front());
    }
    return tails;
}

std::string repeated(const std::string &unit, std::size_t bytes) {
    std::string s;
    s.reserve(bytes + unit.size());
    while (s.size() < bytes) s += unit;
    return s;
}

class HugeWord : public ::testing::TestWithParam<RegistryVariant> {};

TEST_P(HugeWord, StemsLikeAShortWordWithTheSameEnd) {
    const RegistryVariant &v = GetParam();
    vktest::Handle h(v);
    ASSERT_NE(h.s, nullptr);
    const std::string unit = front_unit(v.algorithm);
    const std::string short_front = repeated(unit, 100);
    const std::string huge_front = repeated(unit, huge_size);
    const std::vector<std::string> tails = tails_for(v);
    ASSERT_FALSE(tails.empty());
    for (const std::string &tail : tails) {
        std::optional<std::string> short_stem = vktest::stem_through(h.s, short_front + tail);
        ASSERT_TRUE(short_stem.has_value()) << tail;
        const std::string word = huge_front + tail;
        vk::memory::reset_peak();
        const std::size_t before = vk::memory::peak_bytes();
        std::optional<std::string> huge_stem = vktest::stem_through(h.s, word);
        const std::size_t used = vk::memory::peak_bytes() - before;
        ASSERT_TRUE(huge_stem.has_value()) << tail;
        const std::string expected =
            huge_front.substr(0, huge_front.size() - short_front.size()) + *short_stem;
        EXPECT_TRUE(*huge_stem == expected)
            << tail << ": " << huge_stem->size() << " bytes, short stem " << *short_stem
            << ", ends in " << huge_stem->substr(huge_stem->size() - short_stem->size() - 10);
        EXPECT_LE(used, 3 * word.size()) << tail << ": stemming held " << used << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, HugeWord, ::testing::ValuesIn(vktest::all_variants()),
                         [](const auto &info) { return info.param.label(); });

}  // namespace
