#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "engine/memory.h"
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant swedish_latin1 = VKTEST_VARIANT(swedish, ISO_8859_1);
const Variant swedish_utf8 = VKTEST_VARIANT(swedish, UTF_8);

using Case = vktest::StemCase;

const Case swedish_cases[] = {
    {"", ""},
    {"bil", "bil"},           // three characters: region 1 empty
    {"ögonen", "ögon"},       // the floor counts characters, not bytes
    {"pojkarna", "pojk"},
    {"flickornas", "flick"},
    {"bilar", "bil"},
    {"hoppade", "hopp"},
    {"kaktus", "kaktus"},     // u is not an s-preceder
    {"stens", "sten"},        // restricted search takes "s", not "ens"
    {"tidningars", "tidningar"},
    {"kärleksfullt", "kärleksfull"},
    {"aaaa", "aaaa"},         // no non-vowel after the vowels
    {"xyzzy", "xyzzy"},
    {"ståndet", "ståndet"},   // "andet" reaches before region 1; "et" is no entry
    {"vänligt", "vän"},       // pair "gt" loses its t, then "lig" goes
    {"kraftigt", "kraft"},    // region 1 is "tigt": "ig" goes, the "l" of "lig" is absent
    {"lösligen", "lös"},      // "en", then "lig" from the new end of the word
    {"upplöst", "upplös"},    // "löst" rewritten, 2-byte character in UTF-8
};

class SwedishTest : public ::testing::TestWithParam<Case> {};

TEST_P(SwedishTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(swedish_utf8, swedish_latin1, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, SwedishTest, ::testing::ValuesIn(swedish_cases),
                         vktest::case_name);

TEST(Swedish, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(swedish_utf8);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(swedish_utf8, z.get(), "flickornas"), "flick");
    EXPECT_EQ(vktest::stem_with(swedish_utf8, z.get(), "bil"), "bil");
    EXPECT_EQ(vktest::stem_with(swedish_utf8, z.get(), "pojkarna"), "pojk");
    EXPECT_EQ(z->cursor, 0);
}

}  // namespace

namespace {

// Stemming allocates only when the text must grow.  Fail each allocation in
// turn; the environment must then stem the next word correctly.
TEST(Swedish, RecoversFromEveryAllocationFailure) {
    const std::string word = "kärleksfullt", stem = "kärleksfull";
    for (const Variant *v : {&swedish_utf8, &swedish_latin1}) {
        const std::string w = v == &swedish_utf8 ? word : vktest::to_latin1(word);
        const std::string s = v == &swedish_utf8 ? stem : vktest::to_latin1(stem);
        for (long k = 1;; k++) {
            auto z = vktest::make_env(*v);
            vk::memory::fail_after(k);
            int loaded = VK_set_current(z.get(), int(w.size()), reinterpret_cast<const symbol *>(w.data()));
            int stemmed = loaded < 0 ? loaded : v->stem(z.get());
            vk::memory::fail_after(0);
            EXPECT_EQ(vktest::stem_with(*v, z.get(), w), s) << "after failing allocation " << k;
            if (stemmed >= 0) break;
            ASSERT_LT(k, 10);
        }
    }
}

}  // namespace
