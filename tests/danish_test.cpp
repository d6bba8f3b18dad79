#include <gtest/gtest.h>

#include <string>

#include <vuverev/variants.h>
#include "engine/memory.h"
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant danish_latin1 = VKTEST_VARIANT(danish, ISO_8859_1);
const Variant danish_utf8 = VKTEST_VARIANT(danish, UTF_8);

using Case = vktest::StemCase;

const Case danish_cases[] = {
    {"", ""},
    {"bil", "bil"},               // three characters: region 1 empty
    {"brrr", "brrr"},             // no vowel: region 1 empty, the double stays
    {"skrue", "skrue"},           // vowels only at the end: region 1 empty
    {"ærlige", "ærl"},            // the floor counts characters: "ig" in region 1, "lig" not
    {"bilerne", "bil"},
    {"hundene", "hund"},
    {"kattens", "kat"},           // "ens", then the doubled t
    {"kaððens", "kað"},           // a doubled two-byte consonant in UTF-8
    {"radios", "radio"},
    {"bils", "bil"},              // the letter before "s" lies before region 1
    {"kaktus", "kaktus"},         // u does not precede a lone "s"
    {"hardt", "hard"},            // both letters of the pair in region 1
    {"godt", "godt"},             // only the t in region 1
    {"almægtig", "almæg"},        // "ig", then the pair "gt" at the new end
    {"igst", "ig"},               // "st" after "ig" goes outside region 1 too
    {"lykkeligst", "lyk"},        // "st", "elig" from the new end, then the doubled k
    {"hjælpeløst", "hjælpeløs"},
    {"hattløst", "hattløs"},      // the double "tt" is not at the end after the rewrite
};

class DanishTest : public ::testing::TestWithParam<Case> {};

TEST_P(DanishTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(danish_utf8, danish_latin1, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, DanishTest, ::testing::ValuesIn(danish_cases),
                         vktest::case_name);

int load(VK_env *z, const std::string &word) {
    return VK_set_current(z, int(word.size()), reinterpret_cast<const symbol *>(word.data()));
}

// In UTF-8 the last consonant "ð" takes two bytes, so copying it into the
// string variable needs a larger buffer.  A failed copy must end the stem with
// -1; the same environment must then stem the word right once the memory is
// there.
TEST(Danish, FailedCopyIntoStringVariableIsReportedAndRecovered) {
    auto z = vktest::make_env(danish_utf8);
    ASSERT_NE(z, nullptr);
    // Loads the word, makes the k-th allocation from now fail, and stems.
    auto stem_failing = [&](long k) {
        if (load(z.get(), "kaððens") != 0) return -100;
        vk::memory::fail_after(k);
        int r = danish_UTF_8_stem(z.get());
        vk::memory::fail_after(0);
        return r;
    };
    EXPECT_EQ(stem_failing(1), -1);
    // The string variable's buffer is gone now: each allocation of its
    // replacement fails in turn until a stem runs through.
    int failures = 0;
    for (long k = 1;; k++) {
        ASSERT_LT(k, 10);
        int r = stem_failing(k);
        if (r >= 0) break;
        EXPECT_EQ(r, -1);
        failures++;
    }
    EXPECT_GE(failures, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(z->text), size_t(z->limit)), "kað");
    EXPECT_EQ(vktest::stem_with(danish_utf8, z.get(), "kaððens"), "kað");
    EXPECT_EQ(vktest::stem_with(danish_utf8, z.get(), "kattens"), "kat");
    EXPECT_EQ(z->cursor, 0);
}

}  // namespace
