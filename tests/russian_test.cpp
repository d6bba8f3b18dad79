#include <gtest/gtest.h>

#include <vuverev/variants.h>
#include "engine/memory.h"
#include "tests/support.h"

namespace {

using vktest::Variant;

const Variant russian_koi8 = VKTEST_VARIANT(russian, KOI8_R);
const Variant russian_utf8 = VKTEST_VARIANT(russian, UTF_8);

using Case = vktest::StemCase;

const Case russian_cases[] = {
    // Empty vowel region: nothing can go.
    {"", ""},
    {"вздр", "вздр"},          // no vowel
    {"ПАРОВОЗА", "ПАРОВОЗА"},  // upper-case letters are no vowels
    {"parka", "parka"},        // nor are Latin ones
    {"вся", "вся"},            // the only vowel is the last letter
    {"ав", "ав"},              // "в" needs an "а" in front of it inside the region

    // Gerunds.
    {"сделав", "сдела"},          // result 1: the "а" stays
    {"прочитавшись", "прочита"},  // the longest entry, "вшись"
    {"построив", "постро"},       // result 2: "ив" goes whole
    {"завизжавши", "завизжа"},

    // Reflexive, then an adjectival, verb or noun ending.
    {"красивая", "красив"},
    {"длинный", "длин"},     // participle "нн" stays (no а/я), then "нн" becomes "н"
    {"читающий", "чита"},    // participle "ющ" after "а"
    {"купающийся", "купа"},  // reflexive, adjective, participle
    {"организующих", "организ"},  // participle result 2 "ующ"
    {"говорить", "говор"},
    {"делали", "дела"},      // verb "ли" after "а"
    {"улыбнулся", "улыбнул"},  // reflexive goes; "л" (result 1) fails after "у"
    {"радость", "радост"},   // verb "ть" fails after "с"; noun "ь" goes
    {"книгами", "книг"},
    {"книги", "книг"},
    {"городами", "город"},
    {"новостей", "новост"},  // "ост" starts before region 2

    // Each step starts at the end of the word: after "ла" went behind "я",
    // the "и" in front of that "я" is not the final "и".
    {"засияла", "засия"},

    // Final "и", derivational ending in region 2, final reductions.
    {"быстрее", "быстр"},
    {"опасности", "опасн"},    // noun "и" leaves "ост", then in region 2
    {"возможность", "возможн"},  // "ость" in region 2 once "ь" is gone
    {"красивейший", "красив"},  // adjective, then superlative "ейш"
    {"длиннейшие", "длин"},    // superlative, then the "нн" left is reduced
    {"стенн", "стен"},         // "н" after "н"
    {"стен", "стен"},          // a single "н" stays

    // "ё" is no vowel and no part of an ending, but is stemmed around.
    {"ёлками", "ёлкам"},   // the vowel region starts after "а", so "ами" cannot match
    {"бельё", "бельё"},
    {"зелёными", "зелён"},
};

class RussianTest : public ::testing::TestWithParam<Case> {};

TEST_P(RussianTest, StemsTheSameInBothEncodings) {
    vktest::expect_stem_in_both(russian_utf8, russian_koi8, GetParam(), "KOI8-R");
}

INSTANTIATE_TEST_SUITE_P(Examples, RussianTest, ::testing::ValuesIn(russian_cases),
                         vktest::case_name);

TEST(Russian, EnvironmentIsReusedFromWordToWord) {
    auto z = vktest::make_env(russian_utf8);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(vktest::stem_with(russian_utf8, z.get(), "опасности"), "опасн");
    EXPECT_EQ(vktest::stem_with(russian_utf8, z.get(), "ав"), "ав");
    EXPECT_EQ(vktest::stem_with(russian_utf8, z.get(), "городами"), "город");
    EXPECT_EQ(z->cursor, 0);
    EXPECT_EQ(z->limit_backward, 0);
}

}  // namespace
