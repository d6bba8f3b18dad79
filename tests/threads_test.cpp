// Handles share no mutable state: many threads, each with its own handle,
// stemming the same words at the same time get the stems one thread gets.
// Runs for every variant in the registry; scripts/test.sh also runs these
// tests under ThreadSanitizer.
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "tests/every_variant.h"

namespace {

using vktest::RegistryVariant;

constexpr int thread_count = 8;
constexpr int rounds = 2;
// Few enough that ThreadSanitizer gets through every variant in seconds.
constexpr size_t words_per_variant = 3000;

// The words one variant is stemmed on, in its encoding: a spread of its word
// lists (made-up words when it has none) and some long words that make the
// text buffer grow.
std::vector<std::string> words_of(const RegistryVariant &v) {
    std::vector<std::string> utf8 = vktest::words_for(v.algorithm, words_per_variant);
    if (utf8.empty()) utf8 = vktest::made_up_words();
    const size_t n = utf8.size();
    for (size_t i = 0; i < 10; i++) {
        std::string long_word;
        while (long_word.size() < 100 + 40 * i) long_word += utf8[(i * 977) % n];
        utf8.push_back(long_word);
    }
    return vktest::in_encoding(utf8, v.encoding);
}

class Threads : public ::testing::TestWithParam<RegistryVariant> {};

TEST_P(Threads, ManyHandlesAtOnceStemLikeOneThread) {
    const RegistryVariant &v = GetParam();
    std::vector<std::string> words;
    try {
        words = words_of(v);
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
    ASSERT_GT(words.size(), 50u) << v.label();

    std::vector<std::string> expected;
    {
        vktest::Handle one(v);
        ASSERT_NE(one.s, nullptr) << v.label();
        for (const std::string &w : words) {
            std::optional<std::string> s = vktest::stem_through(one.s, w);
            ASSERT_TRUE(s.has_value()) << w;
            expected.push_back(*s);
        }
    }

    // Each thread makes its own handle, waits for the others, then stems every
    // word `rounds` times starting at its own offset, so that the threads
    // stem different words at the same moment.
    struct Outcome {
        bool handle = false;
        size_t nulls = 0, wrong = 0;
        std::string first_wrong;
    };
    std::vector<Outcome> outcomes(thread_count);
    std::latch start(thread_count);
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; t++)
        threads.emplace_back([&, t] {
            vktest::Handle h(v);
            Outcome &o = outcomes[size_t(t)];
            o.handle = h.s != nullptr;
            start.arrive_and_wait();
            if (!o.handle) return;
            const size_t n = words.size(), offset = size_t(t) * n / thread_count;
            for (int r = 0; r < rounds; r++)
                for (size_t i = 0; i < n; i++) {
                    const size_t k = (i + offset) % n;
                    std::optional<std::string> s = vktest::stem_through(h.s, words[k]);
                    if (!s) {
                        o.nulls++;
                    } else if (*s != expected[k]) {
                        if (o.wrong++ == 0) o.first_wrong = words[k] + " -> " + *s;
                    }
                }
        });
    for (std::thread &t : threads) t.join();

    for (int t = 0; t < thread_count; t++) {
        const Outcome &o = outcomes[size_t(t)];
        EXPECT_TRUE(o.handle) << "thread " << t << " got no handle";
        EXPECT_EQ(o.nulls, 0u) << "thread " << t;
        EXPECT_EQ(o.wrong, 0u) << "thread " << t << ", first: " << o.first_wrong;
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, Threads, ::testing::ValuesIn(vktest::all_variants()),
                         [](const ::testing::TestParamInfo<RegistryVariant> &info) {
                             return info.param.label();
                         });

}  // namespace
