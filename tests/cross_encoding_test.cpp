// Every algorithm with a single-byte variant stems the real words of its
// language alike in every encoding: the single-byte stem, converted to UTF-8,
// is the UTF-8 stem.  The algorithms come from the registry, so an algorithm
// added to it is checked here without new test code.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/every_variant.h"

namespace {

using vktest::RegistryVariant;

// Reports at most this many disagreeing words of one variant.
constexpr int shown_mismatches = 20;

// Words per algorithm, spread evenly over its lists: enough for every ending
// to occur many times, few enough to keep a sanitizer build within seconds.
constexpr size_t words_per_algorithm = 300000;

class CrossEncoding : public ::testing::TestWithParam<std::string> {};

TEST_P(CrossEncoding, RealWordsStemAlikeInEveryEncoding) {
    const std::string &algorithm = GetParam();
    const std::vector<RegistryVariant> variants = vktest::variants_of(algorithm);
    const RegistryVariant *utf8 = nullptr;
    std::vector<const RegistryVariant *> single_byte;
    for (const RegistryVariant &v : variants) {
        if (v.encoding == ENCODING_UTF_8)
            utf8 = &v;
        else
            single_byte.push_back(&v);
    }
    ASSERT_NE(utf8, nullptr) << algorithm << " has no UTF-8 variant";
    if (single_byte.empty()) GTEST_SKIP() << algorithm << " has no single-byte variant";
    if (vktest::word_list_files(algorithm).empty())
        GTEST_SKIP() << "no word list for " << algorithm << " yet: not compared";

    std::vector<std::string> words;
    try {
        words = vktest::words_for(algorithm, words_per_algorithm);
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
    ASSERT_GT(words.size(), 1000u) << "the word lists of " << algorithm << " are nearly empty";

    vktest::Handle u(*utf8);
    ASSERT_NE(u.s, nullptr);
    for (const RegistryVariant *sb : single_byte) {
        vktest::Handle h(*sb);
        ASSERT_NE(h.s, nullptr) << sb->label();
        vktest::Converter to_single(vktest::iconv_name(ENCODING_UTF_8), vktest::iconv_name(sb->encoding));
        vktest::Converter to_utf8(vktest::iconv_name(sb->encoding), vktest::iconv_name(ENCODING_UTF_8));
        size_t compared = 0, unrepresentable = 0, allowed = 0, mismatches = 0;
        std::string allowed_examples;
        for (const std::string &w : words) {
            std::optional<std::string> single = to_single(w);
            if (!single) {
                unrepresentable++;
                continue;
            }
            std::optional<std::string> stem_u = vktest::stem_through(u.s, w);
            std::optional<std::string> stem_single = vktest::stem_through(h.s, *single);
            ASSERT_TRUE(stem_u.has_value()) << utf8->label() << " gave no stem for " << w;
            ASSERT_TRUE(stem_single.has_value()) << sb->label() << " gave no stem for " << w;
            ASSERT_TRUE(vktest::valid_utf8(*stem_u)) << utf8->label() << " broke a letter of " << w;
            std::optional<std::string> back = to_utf8(*stem_single);
            ASSERT_TRUE(back.has_value()) << sb->label() << " stem of " << w;
            compared++;
            if (*back == *stem_u) continue;
            if (vktest::encodings_may_differ(algorithm, w)) {
                if (++allowed <= 5) allowed_examples += " " + w + " (" + *back + " / " + *stem_u + ")";
                continue;
            }
            if (++mismatches <= shown_mismatches)
                ADD_FAILURE() << w << ": " << sb->label() << " gives " << *back << ", "
                              << utf8->label() << " gives " << *stem_u;
        }
        std::printf("%s against %s: %zu words compared, %zu skipped (not in %s), %zu differ "
                    "where the encodings may%s\n",
                    sb->label().c_str(), utf8->label().c_str(), compared, unrepresentable,
                    sb->encoding_label(), allowed, allowed_examples.c_str());
        EXPECT_EQ(mismatches, 0u) << "words that " << sb->label() << " and " << utf8->label()
                                  << " stem differently";
        EXPECT_GT(compared, words.size() / 2) << "most words should be representable in "
                                              << sb->encoding_label();
    }
}

// The one allowed difference is a real one: Dutch words whose first vowel
// and the consonant after it take three bytes in UTF-8 get region 1 a letter
// earlier there; the same words with a rewritten accent, or none, do not.
TEST(CrossEncodingDutch, DiffersWhereRegion1FloorCountsBytes) {
    const std::vector<RegistryVariant> dutch = vktest::variants_of("dutch");
    if (dutch.empty()) GTEST_SKIP() << "no dutch in the registry";
    ASSERT_EQ(dutch.size(), 2u);
    const RegistryVariant &single = dutch[0].encoding == ENCODING_UTF_8 ? dutch[1] : dutch[0];
    const RegistryVariant &utf8 = dutch[0].encoding == ENCODING_UTF_8 ? dutch[0] : dutch[1];
    vktest::Handle s(single), u(utf8);
    ASSERT_NE(s.s, nullptr);
    ASSERT_NE(u.s, nullptr);
    vktest::Converter to_single(vktest::iconv_name(ENCODING_UTF_8), vktest::iconv_name(single.encoding));
    vktest::Converter to_utf8(vktest::iconv_name(single.encoding), vktest::iconv_name(ENCODING_UTF_8));
    auto differ = [&](const std::string &w) {
        std::optional<std::string> a = vktest::stem_through(s.s, to_single(w).value());
        std::optional<std::string> b = vktest::stem_through(u.s, w);
        return to_utf8(a.value()).value() != b.value();
    };
    for (const char *w : {"èbe", "èben", "añen"}) {
        EXPECT_TRUE(differ(w)) << w;
        EXPECT_TRUE(vktest::encodings_may_differ("dutch", w)) << w;
    }
    for (const char *w : {"ébe", "ében", "eben", "bèben"}) {
        EXPECT_FALSE(differ(w)) << w;
        EXPECT_FALSE(vktest::encodings_may_differ("dutch", w)) << w;
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, CrossEncoding, ::testing::ValuesIn(vktest::algorithm_list()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

}  // namespace
