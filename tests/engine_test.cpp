#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <vuverev/api.h>
#include "engine/memory.h"
#include "engine/ops.h"
#include "engine/table.h"

namespace {

using vk::capacity;
using vk::length;

// The strings made of the alphabet's letters, shortest first (the empty
// string too), while a string is shorter than `shorter_than` bytes and
// there are fewer than `most` of them.
std::vector<std::string> words_over(const std::vector<std::string> &alphabet, size_t shorter_than, size_t most) {
    std::vector<std::string> words{""};
    for (size_t i = 0; i < words.size(); i++)
        if (words[i].size() < shorter_than)
            for (const std::string &letter : alphabet)
                if (words.size() < most) words.push_back(words[i] + letter);
    return words;
}

// The strings of words_over(alphabet, shorter_than, 30000), then 5000 of
// up to 47 letters of the alphabet drawn with `random`.
std::vector<std::string> short_then_random_words(const std::vector<std::string> &alphabet, size_t shorter_than,
                                                 std::mt19937 &random) {
    std::vector<std::string> words = words_over(alphabet, shorter_than, 30000);
    for (int round = 0; round < 5000; round++) {
        std::string word;
        for (int n = int(random() % 48); n > 0; n--) word += alphabet[random() % alphabet.size()];
        words.push_back(word);
    }
    return words;
}

struct Env {
    VK_env *z;
    explicit Env(int strings = 0, int ints = 0, int flags = 0, int close_strings = -1)
        : z(VK_create_env(strings, ints, flags)), close_count(close_strings < 0 ? strings : close_strings) {}
    ~Env() { VK_close_env(z, close_count); }
    int close_count;

    void load(const std::string &w) {
        ASSERT_EQ(VK_set_current(z, int(w.size()), reinterpret_cast<const symbol *>(w.data())), 0);
    }
    std::string word() const { return std::string(reinterpret_cast<char *>(z->text), size_t(z->limit)); }
    void slice(int start, int end) {
        z->slice_start = start;
        z->slice_end = end;
    }
};

const symbol *bytes(const char *s) { return reinterpret_cast<const symbol *>(s); }

TEST(Environment, CreateAndCloseWithAndWithoutVariables) {
    Env plain;
    ASSERT_NE(plain.z, nullptr);
    EXPECT_NE(plain.z->text, nullptr);
    EXPECT_EQ(plain.z->strings, nullptr);
    EXPECT_EQ(plain.z->ints, nullptr);
    EXPECT_EQ(plain.z->flags, nullptr);
    EXPECT_EQ(capacity(plain.z->text), 1);
    EXPECT_EQ(length(plain.z->text), 1);

    Env full(2, 3, 1);
    ASSERT_NE(full.z, nullptr);
    EXPECT_EQ(full.z->ints[2], 0);
    EXPECT_EQ(full.z->flags[0], 0);
    EXPECT_EQ(length(full.z->strings[1]), 1);
    VK_close_env(nullptr, 0);
}

TEST(Environment, LoadingSetsLimitCursorAndLength) {
    Env e;
    e.load("");
    EXPECT_EQ(e.z->limit, 0);
    EXPECT_EQ(e.z->cursor, 0);
    e.load("abcdef");
    EXPECT_EQ(e.z->limit, 6);
    EXPECT_EQ(length(e.z->text), 7);
    e.load("xy");
    EXPECT_EQ(e.word(), "xy");
    EXPECT_EQ(length(e.z->text), 3);
    EXPECT_EQ(capacity(e.z->text), 27);  // grew once, to length 7 + 20, and never shrinks
}

TEST(Buffers, GrowOnlyWhenNeededAndThenByTwentySpareBytes) {
    Env e;
    e.load("abcd");                      // length 5: grown to capacity 25
    int c = capacity(e.z->text);
    ASSERT_EQ(c, 25);
    e.load(std::string(size_t(c - 3), 'a'));  // length c - 2
    ASSERT_EQ(capacity(e.z->text), c);
    ASSERT_EQ(insert_s(e.z, 0, 0, 2, bytes("xy")), 0);  // length c: fits
    EXPECT_EQ(capacity(e.z->text), c);
    e.load(std::string(size_t(c - 3), 'a'));
    ASSERT_EQ(insert_s(e.z, 0, 0, 3, bytes("xyz")), 0);  // length c + 1: grows
    EXPECT_EQ(capacity(e.z->text), c + 21);
    EXPECT_EQ(e.word(), "xyz" + std::string(size_t(c - 3), 'a'));
}

TEST(Edits, ReplaceMovesTheCursorByTheRules) {
    struct Case {
        int cursor, start, end, size, expected;
    } cases[] = {
        {3, 2, 5, 1, 2},  // strictly inside, delta -2: to start
        {5, 2, 5, 1, 3},  // at end: moved by delta
        {6, 2, 5, 5, 8},  // after end, delta +2
        {2, 2, 5, 1, 2},  // at start: stays
        {3, 2, 5, 3, 3},  // delta 0: stays even inside
    };
    for (const Case &c : cases) {
        Env e;
        e.load("abcdefgh");
        e.z->cursor = c.cursor;
        int delta = 99;
        ASSERT_EQ(replace_s(e.z, c.start, c.end, c.size, bytes("XYZWV"), &delta), 0);
        EXPECT_EQ(e.z->cursor, c.expected) << c.cursor << " " << c.start << " " << c.end;
        EXPECT_EQ(delta, c.size - (c.end - c.start));
        EXPECT_EQ(length(e.z->text), e.z->limit + 1);
    }
}

// Every edit of a text of up to 45 bytes, compared with the same edit of a
// string: what follows the edited bytes moves by the delta, whatever its
// length, also across a buffer's growth, and the bytes around stay.
TEST(Edits, ReplacementsMoveWhatFollowsAsAStringEditWould) {
    std::mt19937 random(11);
    const auto random_bytes = [&](int n) {
        std::string s;
        for (int k = 0; k < n; k++) s += char(random() % 256);
        return s;
    };
    for (int len = 0; len <= 45; len++)
        for (int round = 0; round < 60; round++) {
            Env e;
            e.load(random_bytes(len));
            std::string text(reinterpret_cast<char *>(e.z->text), size_t(len + 1));  // the byte after the word too
            const int start = int(random() % unsigned(len + 1));
            const int end = start + int(random() % unsigned(len - start + 1));
            const std::string with = random_bytes(int(random() % 21));
            ASSERT_EQ(replace_s(e.z, start, end, int(with.size()), bytes(with.c_str()), nullptr), 0);
            text.replace(size_t(start), size_t(end - start), with);
            ASSERT_EQ(length(e.z->text), int(text.size()));
            ASSERT_EQ(std::string(reinterpret_cast<char *>(e.z->text), text.size()), text)
                << len << ": " << start << " to " << end << " by " << with.size() << " bytes";
        }
}

TEST(Edits, FailedSliceChecksChangeNothing) {
    Env e;
    e.load("abcdef");
    const int bad[][2] = {{4, 3}, {2, 7}, {-1, 2}};
    for (auto &b : bad) {
        e.slice(b[0], b[1]);
        EXPECT_EQ(slice_del(e.z), -1);
        EXPECT_EQ(slice_from_s(e.z, 1, bytes("x")), -1);
        EXPECT_EQ(e.word(), "abcdef");
    }
    symbol *s = create_s();
    e.slice(3, 2);
    EXPECT_EQ(slice_to(e.z, s), nullptr);  // s released (the leak check sees it)
}

TEST(Edits, InsertShiftsTheSliceEndsAtOrAfterIt) {
    Env e;
    e.load("abcdef");
    e.slice(2, 4);
    ASSERT_EQ(insert_s(e.z, 2, 2, 3, bytes("XYZ")), 0);
    EXPECT_EQ(e.z->slice_start, 5);
    EXPECT_EQ(e.z->slice_end, 7);
    e.slice(1, 2);
    ASSERT_EQ(insert_s(e.z, 4, 4, 2, bytes("12")), 0);
    EXPECT_EQ(e.z->slice_start, 1);
    EXPECT_EQ(e.z->slice_end, 2);
    e.z->cursor = 3;
    ASSERT_EQ(insert_s(e.z, 3, 3, 1, bytes("!")), 0);
    EXPECT_EQ(e.z->cursor, 4);  // after the inserted bytes
    EXPECT_EQ(e.word(), "abX!Y12Zcdef");
}

TEST(Edits, SliceToAndAssignToCopyIntoAStringVariable) {
    Env e(1);
    e.load("abcdefghijklmnopqrstuvwxyz0123456789");
    e.slice(3, 3);
    e.z->strings[0] = slice_to(e.z, e.z->strings[0]);
    ASSERT_NE(e.z->strings[0], nullptr);
    EXPECT_EQ(length(e.z->strings[0]), 0);
    e.z->strings[0] = assign_to(e.z, e.z->strings[0]);
    ASSERT_NE(e.z->strings[0], nullptr);
    EXPECT_EQ(length(e.z->strings[0]), 36);
    e.slice(30, 36);
    e.z->strings[0] = slice_to(e.z, e.z->strings[0]);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(e.z->strings[0]), 6), "456789");
    // The variable compares and replaces like a literal.
    e.z->cursor = 36;
    e.z->limit_backward = 0;
    EXPECT_EQ(eq_v_b(e.z, e.z->strings[0]), 1);
    EXPECT_EQ(e.z->cursor, 30);
    e.slice(0, 3);
    ASSERT_EQ(slice_from_v(e.z, e.z->strings[0]), 0);
    EXPECT_EQ(e.word().substr(0, 8), "456789de");
}

TEST(Memory, EveryAllocationFailureInCreateIsCleanedUp) {
    for (long k = 1;; k++) {
        vk::memory::fail_after(k);
        VK_env *z = VK_create_env(3, 2, 1);
        vk::memory::fail_after(0);
        if (z != nullptr) {
            EXPECT_EQ(k, 9);  // record, text, strings array, 3 strings, ints, flags: 8 in all
            VK_close_env(z, 3);
            break;
        }
        ASSERT_LT(k, 20);
    }
}

TEST(Memory, AFailedEditLeavesAnEnvironmentThatLoadsAgain) {
    Env e;
    e.load("ab");
    vk::memory::fail_after(1);
    EXPECT_EQ(insert_s(e.z, 0, 0, 40, bytes("0123456789012345678901234567890123456789")), -1);
    vk::memory::fail_after(0);
    EXPECT_EQ(e.z->text, nullptr);
    EXPECT_EQ(e.z->limit, 2);  // kept, as the edit found it
    e.load("hello");
    EXPECT_EQ(e.word(), "hello");

    // A failed load leaves no text either; the next load starts afresh.
    vk::memory::fail_after(1);
    EXPECT_EQ(VK_set_current(e.z, 60, bytes(std::string(60, 'q').c_str())), -1);
    vk::memory::fail_after(0);
    e.load("again");
    EXPECT_EQ(e.word(), "again");
}

// Loading a word replaces the whole stored text before the byte after the
// word, whatever the word's size and the buffer's capacity, keeps that byte,
// and reads no byte past the caller's (each word comes from a block of
// exactly its size, which a sanitizer build watches); a stored text that
// holds more after the word keeps all of it.
TEST(Environment, WordsOfEverySizeLoadOverEveryEarlierOne) {
    std::mt19937 random(5);
    const auto random_bytes = [&](int n) {
        std::string s;
        for (int k = 0; k < n; k++) s += char(random() % 256);
        return s;
    };
    for (int before : {0, 1, 7, 15, 16, 17, 31, 32, 45})
        for (int size = 0; size <= 40; size++)
            for (const symbol after : {symbol(0), symbol(0x5A)}) {
                Env e;
                e.load(random_bytes(before));
                e.z->text[before] = after;
                const std::string word = random_bytes(size);
                const std::unique_ptr<symbol[]> exact(new symbol[std::size_t(size)]);
                std::copy(word.begin(), word.end(), exact.get());
                e.z->cursor = before / 2;
                ASSERT_EQ(VK_set_current(e.z, size, exact.get()), 0);
                ASSERT_EQ(e.word(), word) << before << " then " << size;
                EXPECT_EQ(e.z->text[size], after);
                EXPECT_EQ(length(e.z->text), size + 1);
                EXPECT_EQ(e.z->cursor, 0);
            }
    Env e;
    e.load("abcdef");
    e.z->limit = 2;  // "cdef" and the byte after it follow the word
    e.load("wxyz");
    EXPECT_EQ(std::string(reinterpret_cast<char *>(e.z->text), 9), std::string("wxyzcdef\0", 9));
    EXPECT_EQ(e.z->limit, 4);
}

TEST(Memory, AFailedCopyIntoAVariableReleasesItAndTheSlotCanBeFilledAgain) {
    Env e(1);
    e.load("abcdefghijklmnopqrstuvwxyz");
    e.slice(0, 26);
    vk::memory::fail_after(1);
    e.z->strings[0] = slice_to(e.z, e.z->strings[0]);
    vk::memory::fail_after(0);
    ASSERT_EQ(e.z->strings[0], nullptr);
    e.z->strings[0] = slice_to(e.z, e.z->strings[0]);
    ASSERT_NE(e.z->strings[0], nullptr);
    EXPECT_EQ(length(e.z->strings[0]), 26);
}

// --- UTF-8 -------------------------------------------------------------------

TEST(Utf8, SkipForwardAndBackwardOverWholeSequences) {
    const std::string s = "a\xF0\x9F\x98\x80" "b";  // a, a 4-byte sequence, b
    const symbol *p = bytes(s.c_str());
    EXPECT_EQ(skip_utf8(p, 0, 0, 6, 2), 5);
    EXPECT_EQ(skip_utf8(p, 5, 0, 6, -1), 1);
    EXPECT_EQ(skip_utf8(p, 0, 0, 6, 4), -1);
    EXPECT_EQ(skip_utf8(p, 3, 0, 6, 0), 3);
    EXPECT_EQ(skip_utf8(p, 2, 0, 3, 1), 3);    // a stray continuation byte alone
    EXPECT_EQ(skip_utf8(p, 5, 2, 6, -1), 2);   // stops at the backward limit
    EXPECT_EQ(skip_utf8(p, 1, 1, 6, -1), -1);
    const std::string cut = "x\xC3";  // lead byte cut off by the limit
    EXPECT_EQ(skip_utf8(bytes(cut.c_str()), 1, 0, 2, 1), 2);
}

TEST(Utf8, GroupTestsDecodeForwardAndBackward) {
    // Build the group with the compile-time builder, as algorithms do.
    const auto &g = vk::group<vk::encoding::UTF_8, "aé">;
    ASSERT_EQ(g.min, 'a');
    ASSERT_EQ(g.max, 0xE9);
    Env e;
    e.load("\xC3\xA9" "a\xC3\xA9" "b");
    const unsigned char *bits = g.bitmap.data();
    EXPECT_EQ(in_grouping_U(e.z, bits, g.min, g.max, 0), 0);
    EXPECT_EQ(e.z->cursor, 2);
    EXPECT_EQ(in_grouping_U(e.z, bits, g.min, g.max, 1), 1);  // stops at b
    EXPECT_EQ(e.z->cursor, 5);
    EXPECT_EQ(out_grouping_U(e.z, bits, g.min, g.max, 0), 0);
    EXPECT_EQ(in_grouping_U(e.z, bits, g.min, g.max, 1), -1);  // at the limit
    EXPECT_EQ(out_grouping_U(e.z, bits, g.min, g.max, 0), -1);
    e.z->limit_backward = 0;
    EXPECT_EQ(out_grouping_b_U(e.z, bits, g.min, g.max, 1), 2);  // é before b
    EXPECT_EQ(e.z->cursor, 5);
    EXPECT_EQ(in_grouping_b_U(e.z, bits, g.min, g.max, 1), -1);
    EXPECT_EQ(e.z->cursor, 0);
}

TEST(Utf8, CutOffAndLongSequencesAreReadAsFarAsTheyGo) {
    const auto &g = vk::group<vk::encoding::UTF_8, "aé">;
    const unsigned char *bits = g.bitmap.data();
    Env e;
    e.load("\xC3");  // a lead byte alone is the value 0xC3: not a member
    EXPECT_EQ(out_grouping_U(e.z, bits, g.min, g.max, 0), 0);
    EXPECT_EQ(e.z->cursor, 1);
    e.load("\xE0\xA4\xA9");  // a 3-byte character: value 0x0929, never a member
    e.z->cursor = 3;
    e.z->limit_backward = 0;
    EXPECT_EQ(in_grouping_b_U(e.z, bits, g.min, g.max, 0), 3);
    EXPECT_EQ(out_grouping_b_U(e.z, bits, g.min, g.max, 0), 0);
    EXPECT_EQ(e.z->cursor, 0);
}

TEST(Literals, CompareWithinTheLimits) {
    Env e;
    e.load("abc");
    EXPECT_EQ(eq_s(e.z, 0, bytes("")), 1);
    EXPECT_EQ(e.z->cursor, 0);
    EXPECT_EQ(eq_s(e.z, 2, bytes("ab")), 1);
    EXPECT_EQ(e.z->cursor, 2);
    EXPECT_EQ(eq_s(e.z, 2, bytes("cd")), 0);
    e.z->limit_backward = 1;
    EXPECT_EQ(eq_s_b(e.z, 2, bytes("ab")), 0);  // would reach before the limit
    EXPECT_EQ(eq_s_b(e.z, 1, bytes("b")), 1);
    EXPECT_EQ(e.z->cursor, 1);
}

// --- Table search --------------------------------------------------------------

constexpr vk::Row suffix_rows[] = {{"s", 1}, {"ies", 2}, {"sses", 3}, {"", 4}};
constexpr vk::Row short_rows[] = {{"ss", 5}, {"s", 6}};
constexpr vk::Row prefix_rows[] = {{"un", 1}, {"under", 2}, {"up", 3}};
constexpr vk::Row one_row[] = {{"ing", 7}};

template <const auto &Rows>
int search_back(VK_env *z) {
    constexpr auto t = vk::backward_table<vk::encoding::ISO_8859_1, Rows>;
    return find_among_b(z, t.entries, t.count);
}

TEST(Tables, BackwardSearchTakesTheLongestSuffixAndWalksShorter) {
    struct Case {
        const char *word;
        int limit_backward, result, cursor;
    } cases[] = {
        {"caresses", 0, 3, 4},  // sses, not s
        {"ponies", 0, 2, 3},
        {"cats", 0, 1, 3},
        {"ss", 0, 1, 1},        // no "ss" entry: the shorter "s"
        {"cat", 0, 4, 3},       // the empty entry matches when nothing longer does
        {"caresses", 5, 1, 7},  // the limit lies inside "sses": s is what fits
    };
    for (const Case &c : cases) {
        Env e;
        e.load(c.word);
        e.z->limit_backward = c.limit_backward;
        e.z->cursor = e.z->limit;
        EXPECT_EQ(search_back<suffix_rows>(e.z), c.result) << c.word;
        EXPECT_EQ(e.z->cursor, c.cursor) << c.word;
    }
}

TEST(Tables, OneEntryTablesAndMissesLeaveTheCursor) {
    Env e;
    e.load("sing");
    e.z->cursor = 4;
    EXPECT_EQ(search_back<one_row>(e.z), 7);
    EXPECT_EQ(e.z->cursor, 1);
    e.load("sang");
    e.z->cursor = 4;
    EXPECT_EQ(search_back<one_row>(e.z), 0);
    EXPECT_EQ(e.z->cursor, 4);
    e.z->limit_backward = 2;
    e.load("ass");
    e.z->cursor = 3;
    e.z->limit_backward = 2;
    EXPECT_EQ(search_back<short_rows>(e.z), 6);  // "ss" would cross the limit
}

TEST(Tables, ForwardSearchTakesTheLongestPrefix) {
    constexpr auto t = vk::forward_table<vk::encoding::ISO_8859_1, prefix_rows>;
    struct Case {
        const char *word;
        int result, cursor;
    } cases[] = {{"understand", 2, 5}, {"unable", 1, 2}, {"upper", 3, 2}, {"under", 2, 5},
                 {"und", 1, 2},        {"u", 0, 0},      {"", 0, 0}};
    for (const Case &c : cases) {
        Env e;
        e.load(c.word);
        EXPECT_EQ(find_among(e.z, t.entries, t.count), c.result) << c.word;
        EXPECT_EQ(e.z->cursor, c.cursor) << c.word;
    }
}

int reject_all(VK_env *z) {
    z->cursor = 0;  // a condition may move the cursor; the search puts it back
    return 0;
}
int accept_all(VK_env *) { return 1; }
constexpr vk::Row conditional_rows[] = {{"a", 1}, {"ba", 2, reject_all}, {"cba", 3, accept_all}};

TEST(Tables, ConditionsDecideAndTheCursorIsPutBack) {
    constexpr auto t = vk::backward_table<vk::encoding::ISO_8859_1, conditional_rows>;
    Env e;
    e.load("xba");
    e.z->cursor = 3;
    EXPECT_EQ(find_among_b(e.z, t.entries, t.count), 1);  // "ba" rejected, "a" taken
    EXPECT_EQ(e.z->cursor, 2);
    e.load("cba");
    e.z->cursor = 3;
    EXPECT_EQ(find_among_b(e.z, t.entries, t.count), 3);
    EXPECT_EQ(e.z->cursor, 0);
}

constexpr vk::Row accented_rows[] = {{"löst", 2}, {"lös", 1}};

TEST(Tables, EntriesAreEncodedPerVariant) {
    constexpr auto latin = vk::backward_table<vk::encoding::ISO_8859_1, accented_rows>;
    constexpr auto utf8 = vk::backward_table<vk::encoding::UTF_8, accented_rows>;
    // "lös" is a suffix of neither ordering key of "löst"; both are sorted by
    // their last byte: 's' (0x73) before 't' (0x74).
    static_assert(latin.entries[0].length == 3 && latin.entries[1].length == 4);
    static_assert(utf8.entries[0].length == 4 && utf8.entries[1].length == 5);
    static_assert(latin.entries[0].chars[1] == 0xF6);
    static_assert(utf8.entries[0].chars[1] == 0xC3 && utf8.entries[0].chars[2] == 0xB6);
    SUCCEED();
}

constexpr vk::Row latin2_order_rows[] = {{"ităi", 1}, {"oşi", 2}};

TEST(Tables, EachEncodingSortsByItsOwnBytes) {
    // Both entries end in "i"; the letters before it decide: ă (C4 83) comes
    // before ş (C5 9F) in UTF-8, but ş (0xBA) before ă (0xE3) in ISO-8859-2.
    constexpr auto latin2 = vk::backward_table<vk::encoding::ISO_8859_2, latin2_order_rows>;
    constexpr auto utf8 = vk::backward_table<vk::encoding::UTF_8, latin2_order_rows>;
    static_assert(latin2.entries[0].result == 2 && latin2.entries[1].result == 1);
    static_assert(utf8.entries[0].result == 1 && utf8.entries[1].result == 2);
    struct Case {
        const char *word;  // ISO-8859-2
        int result;
    } cases[] = {{"frumo\xBAi", 2}, {"frumit\xE3i", 1}};  // frumoşi, frumităi
    for (const Case &c : cases) {
        Env e;
        e.load(c.word);
        e.z->cursor = e.z->limit;
        EXPECT_EQ(find_among_b(e.z, latin2.entries, latin2.count), c.result) << c.word;
    }
}

TEST(Encodings, SingleByteTablesAgreeWithIconv) {
    // Every upper-half byte of the two non-Latin-1 encodings maps to the code
    // point glibc's converter gives.
    struct Enc {
        const char *iconv_name;
        int (*byte_of)(char32_t);
    } encodings[] = {
        {"ISO-8859-2", [](char32_t c) { return vk::encoding::ISO_8859_2::byte_of(c); }},
        {"KOI8-R", [](char32_t c) { return vk::encoding::KOI8_R::byte_of(c); }},
    };
    for (const Enc &enc : encodings) {
        iconv_t cd = iconv_open("UTF-32LE", enc.iconv_name);
        ASSERT_NE(cd, iconv_t(-1));
        for (int b = 0x80; b <= 0xFF; b++) {
            char in = char(b);
            char32_t out = 0;
            char *ip = &in, *op = reinterpret_cast<char *>(&out);
            size_t il = 1, ol = 4;
            ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), size_t(-1)) << enc.iconv_name << " " << b;
            EXPECT_EQ(enc.byte_of(out), b) << enc.iconv_name << " " << b;
        }
        iconv_close(cd);
    }
}

}  // namespace

namespace {

// The quick pre-test only ever skips searches that would find nothing.
template <vk::Direction D>
void check_pretest(vk::TableRef<D> t, const std::string &alphabet) {
    std::vector<std::string> words{""};
    for (int len = 1; len <= 4; len++)
        for (size_t i = 0, n = words.size(); i < n; i++)
            if (int(words[i].size()) == len - 1)
                for (char c : alphabet) words.push_back(words[i] + c);
    for (const std::string &w : words) {
        for (int c = 0; c <= int(w.size()); c++) {
            Env e;
            e.load(w);
            e.z->cursor = c;
            e.z->limit_backward = 0;
            bool may = t.may_match(e.z);
            int r = D == vk::Direction::backward ? find_among_b(e.z, t.entries, t.count)
                                                 : find_among(e.z, t.entries, t.count);
            if (!may) {
                EXPECT_EQ(r, t.empty_result) << w << " at " << c;
                EXPECT_EQ(e.z->cursor, c) << w;
            }
        }
    }
}

constexpr vk::Row rewrite_rows[] = {{"", 6}, {"ä", 3}, {"U", 2}, {"ue", 1}};

TEST(Tables, QuickPretestNeverHidesAMatch) {
    check_pretest(vk::backward_table<vk::encoding::ISO_8859_1, suffix_rows>, "iesx");
    check_pretest(vk::forward_table<vk::encoding::UTF_8, rewrite_rows>, "\xC3\xA4Uex");
    check_pretest(vk::backward_table<vk::encoding::ISO_8859_1, short_rows>, "asx");
    check_pretest(vk::backward_table<vk::encoding::ISO_8859_1, one_row>, "ingx");
    check_pretest(vk::forward_table<vk::encoding::ISO_8859_1, prefix_rows>, "unpdx");
    check_pretest(vk::backward_table<vk::encoding::UTF_8, accented_rows>, "l\xC3\xB6st");
}

// The search of TableRef::find gives the result and the cursor that
// find_among / find_among_b give, at every cursor and limit, for every word
// over the alphabet up to `max_length` letters.
template <vk::Direction D>
void check_find_agrees(vk::TableRef<D> t, const std::string &alphabet, int max_length,
                       const std::vector<std::string> &more = {}) {
    std::vector<std::string> words{""};
    for (int len = 1; len <= max_length; len++)
        for (size_t i = 0, n = words.size(); i < n; i++)
            if (int(words[i].size()) == len - 1)
                for (char c : alphabet) words.push_back(words[i] + c);
    words.insert(words.end(), more.begin(), more.end());
    Env e;
    for (const std::string &w : words) {
        const int n = int(w.size());
        for (int c = 0; c <= n; c++) {
            for (int bound = 0; bound <= n; bound++) {
                // Backward the bound is the backward limit (up to the cursor),
                // forward the limit (from the cursor on).
                if (D == vk::Direction::backward ? bound > c : bound < c) continue;
                int expected_cursor = 0, expected = 0;
                for (int pass = 0; pass < 2; pass++) {
                    e.load(w);
                    e.z->cursor = c;
                    if (D == vk::Direction::backward)
                        e.z->limit_backward = bound;
                    else
                        e.z->limit = bound;
                    if (pass == 0) {
                        expected = D == vk::Direction::backward ? find_among_b(e.z, t.entries, t.count)
                                                                : find_among(e.z, t.entries, t.count);
                        expected_cursor = e.z->cursor;
                    } else {
                        ASSERT_EQ(t.find(e.z), expected) << w << " at " << c << " bound " << bound;
                        ASSERT_EQ(e.z->cursor, expected_cursor) << w << " at " << c << " bound " << bound;
                    }
                }
            }
        }
    }
}

constexpr vk::Row long_rows[] = {{"abcdefghij", 1}, {"bcdefghij", 2}, {"defghij", 3},
                                 {"ij", 4},         {"aabcdefghij", 5}, {"j", 6}};
constexpr vk::Row long_prefix_rows[] = {{"abcdefghij", 1}, {"abcdefghi", 2}, {"abcdefgh", 3},
                                        {"a", 4},          {"abcdefghijj", 5}, {"b", 6}};
int reject_after_b(VK_env *z) { return z->cursor == 0 || z->text[z->cursor - 1] != 'b'; }
constexpr vk::Row conditional_empty_rows[] = {{"", 7, reject_after_b}, {"a", 1, reject_after_b},
                                              {"ba", 2, reject_all}, {"aa", 3}};
// A one-byte entry that its condition rejects, in a bucket whose longer
// entries the byte before it often rules out, so that the search falls back
// on the empty entry after trying it alone.
constexpr vk::Row rejected_short_rows[] = {{"", 7}, {"a", 1, reject_all}, {"ba", 2}, {"cba", 3, reject_all},
                                           {"ca", 4}, {"b", 5}};
// Two-byte letters only, so that a backward search tests the third byte
// from the cursor: the bucket of "я" has a longer entry, that of "о" one
// whose shorter entry its condition rejects, and "А" and "ѐ" share their
// last byte, so that their bucket cannot be tested so.
constexpr vk::Row cyrillic_rows[] = {{"а", 1}, {"я", 2},        {"ая", 3, reject_all}, {"ого", 4},
                                     {"о", 5, reject_all}, {"А", 6}, {"ѐ", 7}};

// A table of 81 entries with long chains of shorter entries, so that a
// search bisects and walks the chain.
constexpr vk::Row many_rows[] = {
    {"a", 1}, {"b", 2}, {"c", 3}, {"aa", 4}, {"ac", 5}, {"ba", 6}, {"bc", 7}, {"ca", 8}, {"cc", 9}, {"aab", 10}, {"aac", 11}, {"abb", 12}, {"abc", 13}, {"acb", 14}, {"acc", 15}, {"bab", 16}, {"bac", 17}, {"bbb", 18}, {"bbc", 19}, {"bcb", 20}, {"bcc", 21}, {"cab", 22}, {"cac", 23}, {"cbb", 24}, {"cbc", 25}, {"ccb", 26}, {"ccc", 27}, {"aaaa", 28}, {"aaab", 29}, {"aaba", 30}, {"aabb", 31}, {"aaca", 32}, {"aacb", 33}, {"abaa", 34}, {"abab", 35}, {"abba", 36}, {"abbb", 37}, {"abca", 38}, {"abcb", 39}, {"acaa", 40}, {"acab", 41}, {"acba", 42}, {"acbb", 43}, {"acca", 44}, {"accb", 45}, {"baaa", 46}, {"baab", 47}, {"baba", 48}, {"babb", 49}, {"baca", 50}, {"bacb", 51}, {"bbaa", 52}, {"bbab", 53}, {"bbba", 54}, {"bbbb", 55}, {"bbca", 56}, {"bbcb", 57}, {"bcaa", 58}, {"bcab", 59}, {"bcba", 60}, {"bcbb", 61}, {"bcca", 62}, {"bccb", 63}, {"caaa", 64}, {"caab", 65}, {"caba", 66}, {"cabb", 67}, {"caca", 68}, {"cacb", 69}, {"cbaa", 70}, {"cbab", 71}, {"cbba", 72}, {"cbbb", 73}, {"cbca", 74}, {"cbcb", 75}, {"ccaa", 76}, {"ccab", 77}, {"ccba", 78}, {"ccbb", 79}, {"ccca", 80}, {"cccb", 81}};

TEST(Tables, SearchAgreesWithFindAmongEverywhere) {
    using L1 = vk::encoding::ISO_8859_1;
    using U8 = vk::encoding::UTF_8;
    check_find_agrees(vk::backward_table<L1, suffix_rows>, "iesx", 5);
    check_find_agrees(vk::backward_table<L1, short_rows>, "asx", 5);
    check_find_agrees(vk::backward_table<L1, one_row>, "ingx", 5);
    check_find_agrees(vk::backward_table<L1, conditional_rows>, "abcx", 5);
    check_find_agrees(vk::backward_table<L1, conditional_empty_rows>, "abx", 5);
    check_find_agrees(vk::backward_table<L1, rejected_short_rows>, "abcx", 5);
    check_find_agrees(vk::forward_table<L1, rejected_short_rows>, "abcx", 5);
    check_find_agrees(vk::forward_table<L1, conditional_empty_rows>, "abx", 5);
    check_find_agrees(vk::forward_table<L1, prefix_rows>, "unpdrex", 4);
    check_find_agrees(vk::backward_table<U8, accented_rows>, "l\xC3\xB6st", 5);
    check_find_agrees(vk::backward_table<U8, cyrillic_rows>, "\xD0\xD1\xB0\x8F\xBE\xB3\x90", 6);
    check_find_agrees(vk::forward_table<U8, rewrite_rows>, "\xC3\xA4Uex", 5);
    // Entries longer than the 8 bytes compared at once, and words that hold
    // them whole, cut short or behind a limit.
    const std::vector<std::string> long_words{"abcdefghij",  "aabcdefghij", "xabcdefghij",
                                              "xbcdefghij",  "abcdefghijj", "abcdefghijx",
                                              "abcdefgh",    "abcdefghi",   "zzdefghij"};
    check_find_agrees(vk::backward_table<L1, long_rows>, "aij", 3, long_words);
    check_find_agrees(vk::forward_table<L1, long_prefix_rows>, "abj", 3, long_words);
    check_find_agrees(vk::backward_table<L1, many_rows>, "abcx", 5);
    check_find_agrees(vk::forward_table<L1, many_rows>, "abcx", 5);
    // Zero bytes in the text are text like any other.
    check_find_agrees(vk::backward_table<L1, suffix_rows>, std::string("s\0e", 3), 4);
}

}  // namespace

#include "engine/routine.h"

namespace {

// Region starts found forward from the word start, as byte positions.
struct RegionCase {
    const char *word;
    int after_vowel_and_non_vowel;  // -1: the word ends first
    int verb_region;
};

TEST(Regions, UsualAndVerbRegionStartsCountCharacters) {
    using E = vk::encoding::UTF_8;
    static constexpr auto &vowel = vk::group<E, "aeiouáéíóú">;
    const RegionCase cases[] = {
        {"", -1, 0},
        {"a", -1, 1},
        {"ab", 2, 2},             // vowel, non-vowel, then no vowel: verb region empty
        {"macho", 3, 3},          // non-vowel, vowel: after the third character
        {"oliva", 2, 3},          // vowel, non-vowel: after the next vowel
        {"aureo", 3, 3},          // two vowels: after the next non-vowel
        {"trabajo", 4, 3},        // two non-vowels: after the next vowel
        {"\xC3\xA1rbol", 3, 5},   // árbol: á is two bytes
        {"c\xC3\xA1mara", 4, 4},  // cámara: the third character ends at byte 4
        {"ma", -1, 2},            // non-vowel, vowel, no third character
    };
    for (const RegionCase &c : cases) {
        Env e(0, 0, 0);
        e.load(c.word);
        vk::Word<E> w(e.z);
        EXPECT_EQ(w.verb_region_start(vowel), c.verb_region) << c.word;
        EXPECT_EQ(w.cursor(), 0) << c.word;
        bool found = w.go_past_vowel_and_non_vowel(vowel);
        EXPECT_EQ(found ? w.cursor() : -1, c.after_vowel_and_non_vowel) << c.word;
    }
}

// The region finders find what the step-by-step searches find: romance_regions
// the verb region (verb_region_start) and the starts after going past a
// vowel and a non-vowel once and twice (go_past_vowel_and_non_vowel),
// later_vowel_regions the same starts and the verb region as
// later_vowel_verb_region_start, which is its two alternatives written out
// (after the third character of a word that begins with two vowels, else
// after going past a vowel from the second character), vowel_regions and
// vowel_regions_by_bits the last two.  In short and long
// words (the bit searches see the first 16 bytes), ASCII or not (vowels and
// non-vowels of two bytes, stray lead and continuation bytes, the overlong
// pair 0xC1 0xA1 that the group tests read as "a"), from the word start or a
// later cursor, with few two-byte vowels (compared as pairs of bytes) or
// many (tested one by one).
template <class E, class G>
void check_regions(const G &vowel, const std::vector<std::string> &alphabet) {
    std::mt19937 random(11);
    for (int round = 0; round < 40000; round++) {
        std::string word;
        const int letters = int(random() % (round % 3 == 0 ? 40 : 14));
        for (int k = 0; k < letters; k++) word += alphabet[random() % alphabet.size()];
        Env e;
        e.load(word);
        e.z->cursor = word.empty() ? 0 : int(random() % 3 % (word.size() + 1));
        const int start = e.z->cursor;
        vk::Word<E> w(e.z);
        const auto romance = w.romance_regions(vowel);
        ASSERT_EQ(w.cursor(), start) << word;
        const auto plain = w.vowel_regions(vowel);
        ASSERT_EQ(w.cursor(), start) << word;
        const auto bits = w.vowel_regions_by_bits(vowel);
        ASSERT_EQ(w.cursor(), start) << word;
        const auto later = w.later_vowel_regions(vowel);
        ASSERT_EQ(w.cursor(), start) << word;
        const int l = e.z->limit;
        ASSERT_EQ(romance.verb, w.verb_region_start(vowel)) << word << " from " << start;
        int later_verb = l;
        if (w.in(vowel) && w.in(vowel) && w.next()) {
            later_verb = w.cursor();
        } else {
            w.set_cursor(start);
            if (w.next() && w.go_past(vowel)) later_verb = w.cursor();
        }
        w.set_cursor(start);
        ASSERT_EQ(w.later_vowel_verb_region_start(vowel), later_verb) << word << " from " << start;
        ASSERT_EQ(w.cursor(), start) << word;
        ASSERT_EQ(later.verb, later_verb) << word << " from " << start;
        const int first = w.go_past_vowel_and_non_vowel(vowel) ? w.cursor() : l;
        const int second = first < l && w.go_past_vowel_and_non_vowel(vowel) ? w.cursor() : l;
        for (auto [found_first, found_second] : {std::pair{romance.first, romance.second},
                                                 std::pair{plain.first, plain.second},
                                                 std::pair{bits.first, bits.second},
                                                 std::pair{later.first, later.second}}) {
            ASSERT_EQ(found_first, first) << word << " from " << start;
            ASSERT_EQ(found_second, second) << word << " from " << start;
        }
    }
}

// Vowels of both kinds of bit search: few one-byte members, compared with
// the 16 bytes one by one, and more than a group scan compares, whose bits
// are still found so (byte_mask) rather than byte by byte.
template <class E>
constexpr auto &few_vowels = vk::group<E, "aeio\xC3\xA0">;  // a e i o à
constexpr auto &ten_vowels = vk::group<vk::encoding::ISO_8859_1, "aeiouy\xC3\xA0\xC3\xA8\xC3\xAC\xC3\xB2">;  // ... à è ì ò
static_assert(ten_vowels.byte_mask && !ten_vowels.byte_scan);

TEST(Regions, RegionFindersAgreeWithTheStepByStepSearches) {
    const std::vector<std::string> utf8 = {"a", "e", "i", "b", "r", "t", "\xC3\xA0", "\xC5\x9F",
                                           "\xC3", "\xA0", "\xC1\xA1"};  // à ş, an overlong "a"
    check_regions<vk::encoding::UTF_8>(few_vowels<vk::encoding::UTF_8>, utf8);
    check_regions<vk::encoding::UTF_8>(few_vowels<vk::encoding::UTF_8>,
                                       {"a", "e", "o", "b", "r", "t", "s"});  // ASCII words
    ASSERT_TRUE(few_vowels<vk::encoding::UTF_8>.pair_scan);
    // à á â ã ä å æ ç è and ş: more two-byte members than are compared as pairs.
    static constexpr vk::FixedString many = "aeio\xC3\xA0\xC3\xA1\xC3\xA2\xC3\xA3\xC3\xA4\xC3\xA5\xC3\xA6\xC3\xA7\xC3\xA8\xC5\x9F";
    ASSERT_FALSE((vk::group<vk::encoding::UTF_8, many>.pair_scan));
    check_regions<vk::encoding::UTF_8>(vk::group<vk::encoding::UTF_8, many>, utf8);
    check_regions<vk::encoding::ISO_8859_1>(few_vowels<vk::encoding::ISO_8859_1>,
                                            {"a", "e", "i", "b", "r", "t", "\xE0", "\xC3"});
    check_regions<vk::encoding::ISO_8859_1>(ten_vowels, {"a", "o", "y", "b", "r", "t", "\xE0", "\xF2", "\xC3"});
}

// has_two_members answers as going past a member twice does, in short and
// long words (its shared look covers 16 bytes), ASCII or not (members and
// non-members of two bytes, a three-byte character, stray lead and
// continuation bytes), from the word start or a later cursor, forward and
// backward; the cursor stays.
template <class E>
void check_has_two_members(const std::vector<std::string> &alphabet) {
    static constexpr auto &vowel = vk::group<E, "aeio\xC3\xA0">;  // a e i o à
    std::mt19937 random(12);
    for (int round = 0; round < 40000; round++) {
        std::string word;
        const int letters = int(random() % (round % 3 == 0 ? 40 : 12));
        for (int k = 0; k < letters; k++) word += alphabet[random() % alphabet.size()];
        Env e;
        e.load(word);
        vk::Word<E> w(e.z);
        if (round % 4 == 3) w.backward_mode();
        const int offset = word.empty() ? 0 : int(random() % 3 % (word.size() + 1));
        e.z->cursor = w.in_backward_mode() ? e.z->limit - offset : offset;
        const int start = e.z->cursor;
        const bool two = w.has_two_members(vowel);
        ASSERT_EQ(w.cursor(), start) << word;
        const bool plain = w.go_past(vowel) && w.go_past(vowel);
        ASSERT_EQ(two, plain) << word << " from " << start << (w.in_backward_mode() ? " backward" : "");
    }
}

TEST(Groups, HasTwoMembersAgreesWithGoingPastTwice) {
    check_has_two_members<vk::encoding::UTF_8>(
        {"a", "e", "b", "r", "t", "\xC3\xA0", "\xC5\x9F", "\xE2\x82\xAC", "\xC3", "\xE2", "\xA0"});  // à ş €
    check_has_two_members<vk::encoding::ISO_8859_1>({"a", "e", "b", "r", "t", "\xE0", "\xC3"});
}

}  // namespace

namespace {

// A condition written once on the word: the entry must follow "ä" or "i".
// It steps back over that letter; the search puts the cursor back.
template <class E>
bool after_ae_or_i(vk::Word<E> &w) {
    return w.in(vk::group<E, "äi">);
}

template <class E>
constexpr vk::Row conditioned_rows[] = {{"n", 1}, {"en", 2, vk::as_condition<E, after_ae_or_i<E>>}};

template <class E>
int search_conditioned(VK_env *z) {
    constexpr auto t = vk::backward_table<E, conditioned_rows<E>>;
    return find_among_b(z, t.entries, t.count);
}

struct ConditionCase {
    const char *word;
    int limit_backward, result, cursor;
};

template <class E>
void expect_condition_cases(std::initializer_list<ConditionCase> cases) {
    for (const ConditionCase &c : cases) {
        Env e;
        e.load(c.word);
        e.z->limit_backward = c.limit_backward;
        e.z->cursor = e.z->limit;
        EXPECT_EQ(search_conditioned<E>(e.z), c.result) << c.word << " from " << c.limit_backward;
        EXPECT_EQ(e.z->cursor, c.cursor) << c.word;
        EXPECT_EQ(e.z->limit_backward, c.limit_backward) << c.word;
    }
}

TEST(Tables, ConditionsWrittenOnTheWordServeEachEncoding) {
    // The condition sees the letter before the entry (backward mode), a
    // two-byte one in UTF-8, and only within the backward limit the search
    // has: the limit is neither moved nor widened for it.
    expect_condition_cases<vk::encoding::UTF_8>({
        {"j\xC3\xA4" "en", 0, 2, 3},  // jäen: accepted, cursor at the start of "en"
        {"jien", 0, 2, 2},
        {"jaen", 0, 1, 3},            // rejected: the shorter "n"
        {"j\xC3\xA4" "en", 3, 1, 4},  // the "ä" lies before the backward limit
    });
    expect_condition_cases<vk::encoding::ISO_8859_1>({
        {"j\xE4" "en", 0, 2, 2},
        {"jaen", 0, 1, 3},
        {"j\xE4" "en", 2, 1, 3},
    });
}

}  // namespace

namespace {

// for_each_match rewrites a word as repeating a search of the same table
// with an empty entry that steps over a character does: the same text and
// cursor, for every word over an alphabet that holds UTF-8 letters, a stray
// lead byte and a stray continuation byte.
constexpr vk::Row letter_rows[] = {{"\xC3\xA4", 1}, {"U", 2}, {"ue", 3}, {"q", 4}};
constexpr vk::Row letter_rows_and_empty[] = {{"", 5}, {"\xC3\xA4", 1}, {"U", 2}, {"ue", 3}, {"q", 4}};

template <class E>
int rewrite_found(vk::Word<E> &w, int found) {
    using namespace vk::literals;
    switch (found) {
        case 1: return w.replace("a"_s);
        case 2: return w.replace("uu"_s);  // the word grows
        case 3: return w.del();
        case 4: return 0;                  // ends the scan
    }
    return 0;
}

constexpr vk::Row tilde_rows[] = {{"a~", 1}, {"o~", 2}};
constexpr vk::Row tilde_rows_and_empty[] = {{"", 5}, {"a~", 1}, {"o~", 2}};

template <class E, const auto &Rows = letter_rows, const auto &RowsAndEmpty = letter_rows_and_empty>
void check_for_each_match(const std::vector<std::string> &alphabet) {
    constexpr auto plain = vk::forward_table<E, Rows>;
    constexpr auto with_empty = vk::forward_table<E, RowsAndEmpty>;
    const std::vector<std::string> words = words_over(alphabet, 8, 20000);
    for (const std::string &word : words) {
        for (int start = 0; start <= int(word.size()); start++) {
            Env a, b;
            a.load(word);
            b.load(word);
            a.z->cursor = b.z->cursor = start;
            vk::Word<E> wa(a.z), wb(b.z);
            ASSERT_EQ(wa.for_each_match(plain, [&](int found) { return rewrite_found(wa, found); }), 1);
            ASSERT_EQ(wb.repeat([&]() -> int {
                int found = wb.search(with_empty);
                if (found == 5) return wb.next();
                return found == 0 ? 0 : rewrite_found(wb, found);
            }), 1);
            ASSERT_EQ(a.word(), b.word()) << word << " from " << start;
            ASSERT_EQ(a.z->cursor, b.z->cursor) << word << " from " << start;
        }
    }
}

TEST(Steps, ForEachMatchRewritesAsASearchWithAnEmptyEntryDoes) {
    check_for_each_match<vk::encoding::UTF_8>({"\xC3\xA4", "U", "u", "e", "q", "x", "\xC3", "\xA4"});
    check_for_each_match<vk::encoding::ISO_8859_1>({"\xE4", "U", "u", "e", "q", "x"});
    // A table scanned for the second byte of its entries.
    check_for_each_match<vk::encoding::UTF_8, tilde_rows, tilde_rows_and_empty>(
        {"a", "o", "~", "x", "\xC3\xA3", "\xC3", "\xA3"});
}

// replace_by_ascii edits as replace() with the literal of its letter does:
// the same result, text, cursor, limit and slice, for every slice of every
// word over an alphabet with a two-byte letter, in each direction and from
// every cursor, also with a slice that is not valid (which both refuse).
TEST(Edits, ReplaceByAsciiEditsAsTheLiteralOfItsLetter) {
    using E = vk::encoding::UTF_8;
    using namespace vk::literals;
    for (const std::string &word : words_over({"a", "U", "\xC3\xA4"}, 5, 2000)) {
        const int n = int(word.size());
        for (int start = 0; start <= n + 1; start++)
            for (int end = start - 1; end <= n + 1; end++)
                for (int cursor = 0; cursor <= n; cursor++)
                    for (bool backward : {false, true}) {
                        Env a, b;
                        a.load(word);
                        b.load(word);
                        vk::Word<E> wa(a.z), wb(b.z);
                        if (backward) wa.backward_mode(), wb.backward_mode();
                        a.z->cursor = b.z->cursor = cursor;
                        a.slice(start, end);
                        b.slice(start, end);
                        ASSERT_EQ(wa.replace_by_ascii('u'), wb.replace("u"_s)) << word;
                        ASSERT_EQ(a.word(), b.word()) << word << " " << start << ".." << end;
                        ASSERT_EQ(a.z->cursor, b.z->cursor) << word << " " << start << ".." << end;
                        ASSERT_EQ(a.z->limit, b.z->limit) << word;
                        ASSERT_EQ(a.z->slice_start, b.z->slice_start) << word;
                        ASSERT_EQ(a.z->slice_end, b.z->slice_end) << word;
                    }
    }
}

TEST(Steps, ForEachMatchWithAnEmptyEntryRunsTheActionEverywhere) {
    using E = vk::encoding::UTF_8;
    constexpr auto with_empty = vk::forward_table<E, letter_rows_and_empty>;
    Env e;
    e.load("xUx");
    vk::Word<E> w(e.z);
    int empty_seen = 0;
    ASSERT_EQ(w.for_each_match(with_empty, [&](int found) {
        if (found != 5) return rewrite_found(w, found);
        empty_seen++;
        return int(w.next());
    }), 1);
    EXPECT_EQ(e.word(), "xuux");
    EXPECT_EQ(empty_seen, 3);  // at each x and at the end; none where U stood
}

}  // namespace

namespace {

// Word's group tests read a byte that is a character by itself from the
// group's byte set; they give the results and cursor moves of the group
// tests of engine/ops.h, forward and backward, single and repeated, for
// every word of up to three bytes over bytes of every kind.
template <class E, class G>
void check_group_tests(const G &g) {
    const unsigned char alphabet[] = {'a', 'b', 'y', 0x7F, 0x80, 0xA4, 0xB6, 0xBF,
                                      0xC3, 0xC4, 0xD0, 0xE2, 0xE4, 0xF6, 0xFF};
    std::vector<std::string> words{""};
    for (size_t i = 0; i < words.size(); i++)
        if (words[i].size() < 3)
            for (unsigned char b : alphabet) words.push_back(words[i] + char(b));
    const unsigned char *bits = g.bitmap.data();
    for (const std::string &word : words) {
        const int n = int(word.size());
        for (int c = 0; c <= n; c++) {
            for (int backward = 0; backward < 2; backward++) {
                for (int in = 0; in < 2; in++) {
                    for (int repeat = 0; repeat < 2; repeat++) {
                        Env a, b;
                        a.load(word);
                        b.load(word);
                        vk::Word<E> w(a.z);
                        if (backward) w.backward_mode();
                        a.z->cursor = c;
                        b.z->cursor = c;
                        b.z->limit_backward = a.z->limit_backward;
                        int expected;
                        if (backward)
                            expected = in ? vk::grouping_b<true, E::utf8>(b.z, bits, g.min, g.max, repeat)
                                          : vk::grouping_b<false, E::utf8>(b.z, bits, g.min, g.max, repeat);
                        else
                            expected = in ? vk::grouping<true, E::utf8>(b.z, bits, g.min, g.max, repeat)
                                          : vk::grouping<false, E::utf8>(b.z, bits, g.min, g.max, repeat);
                        // in / not_in test once; go_to_non / go_to search.
                        bool got = repeat ? (in ? w.go_to_non(g) : w.go_to(g)) : (in ? w.in(g) : w.not_in(g));
                        ASSERT_EQ(got, repeat ? expected >= 0 : expected == 0) << word.size() << " " << c;
                        ASSERT_EQ(a.z->cursor, b.z->cursor) << word.size() << " " << c;
                    }
                }
            }
        }
    }
}

TEST(Groups, WordGroupTestsAgreeWithTheEngineGroupTests) {
    check_group_tests<vk::encoding::UTF_8>(vk::group<vk::encoding::UTF_8, "aeiouyäöü">);
    check_group_tests<vk::encoding::UTF_8>(vk::group<vk::encoding::UTF_8, "äöü">);
    check_group_tests<vk::encoding::UTF_8>(vk::group<vk::encoding::UTF_8, "aбя">);
    check_group_tests<vk::encoding::ISO_8859_1>(vk::group<vk::encoding::ISO_8859_1, "aeiouyäöü">);
    check_group_tests<vk::encoding::KOI8_R>(vk::group<vk::encoding::KOI8_R, "aбя">);
}

// A repeated forward test passes over a run of one-byte characters 16 bytes
// at a time: runs of every length up to 40, ending in bytes of every kind,
// with the limit anywhere in the word, end as the engine's group tests end.
template <class E, class G>
void check_long_runs(const G &g) {
    ASSERT_TRUE(g.byte_scan);
    const unsigned char ends[] = {'a', 'b', 0x7F, 0x80, 0xA4, 0xBF, 0xC3, 0xE2, 0xFF};
    const unsigned char *bits = g.bitmap.data();
    for (char run : {'a', 'b'})
        for (int k = 0; k <= 40; k++)
            for (unsigned char end : ends) {
                const std::string word = std::string(size_t(k), run) + char(end) + "\xC3\xA4" "ab";
                for (int limit = 0; limit <= int(word.size()); limit++)
                    for (int in = 0; in < 2; in++) {
                        Env a, b;
                        a.load(word);
                        b.load(word);
                        a.z->limit = b.z->limit = limit;
                        vk::Word<E> w(a.z);
                        const int expected = in ? vk::grouping<true, E::utf8>(b.z, bits, g.min, g.max, 1)
                                                : vk::grouping<false, E::utf8>(b.z, bits, g.min, g.max, 1);
                        const bool got = in ? w.go_to_non(g) : w.go_to(g);
                        ASSERT_EQ(got, expected >= 0) << k << " " << int(end) << " " << limit;
                        ASSERT_EQ(a.z->cursor, b.z->cursor) << k << " " << int(end) << " " << limit;
                    }
            }
}

TEST(Groups, LongRunsEndAsTheEngineGroupTestsEnd) {
    check_long_runs<vk::encoding::UTF_8>(vk::group<vk::encoding::UTF_8, "aeiouyäöü">);
    check_long_runs<vk::encoding::ISO_8859_1>(vk::group<vk::encoding::ISO_8859_1, "aeiouäö">);
    check_long_runs<vk::encoding::KOI8_R>(vk::group<vk::encoding::KOI8_R, "aбя">);
}

// A repeated forward test passes over a run of two-byte characters that
// pass without going back to its byte-by-byte loop: runs of every length up
// to 12 letters, of members and of non-members, ending in bytes of every
// kind, with the limit anywhere in the word (also inside a character), end
// as the engine's group tests end.
TEST(Groups, TwoByteRunsEndAsTheEngineGroupTestsEnd) {
    using E = vk::encoding::UTF_8;
    const auto &g = vk::group<E, "aбя">;
    const unsigned char ends[] = {'a', 'b', 0x80, 0xB1, 0xBF, 0xC3, 0xD0, 0xD1, 0xE2, 0xFF};
    const unsigned char *bits = g.bitmap.data();
    for (const char *letter : {"\xD0\xB1", "\xD0\xB2"})  // б (a member), в (not one)
        for (int k = 0; k <= 12; k++)
            for (unsigned char end : ends) {
                std::string word;
                for (int i = 0; i < k; i++) word += letter;
                word += char(end);
                word += "\xD1\x8F" "b\xD0\xB1";
                for (int limit = 0; limit <= int(word.size()); limit++)
                    for (int in = 0; in < 2; in++) {
                        Env a, b;
                        a.load(word);
                        b.load(word);
                        a.z->limit = b.z->limit = limit;
                        vk::Word<E> w(a.z);
                        const int expected = in ? vk::grouping<true, true>(b.z, bits, g.min, g.max, 1)
                                                : vk::grouping<false, true>(b.z, bits, g.min, g.max, 1);
                        const bool got = in ? w.go_to_non(g) : w.go_to(g);
                        ASSERT_EQ(got, expected >= 0) << k << " " << int(end) << " " << limit;
                        ASSERT_EQ(a.z->cursor, b.z->cursor) << k << " " << int(end) << " " << limit;
                        // go_past moves on over the character found, by its width.
                        Env c;
                        c.load(word);
                        c.z->limit = limit;
                        vk::Word<E> wc(c.z);
                        const bool passed = in ? wc.go_past_non(g) : wc.go_past(g);
                        ASSERT_EQ(passed, expected >= 0) << k << " " << int(end) << " " << limit;
                        if (passed) {
                            ASSERT_EQ(c.z->cursor, b.z->cursor + expected) << k << " " << limit;
                        }
                    }
            }
}

TEST(Steps, NextStepsOverOneCharacterAsHopDoes) {
    const unsigned char alphabet[] = {'a', 0x80, 0xA4, 0xBF, 0xC3, 0xE2, 0xFF};
    std::vector<std::string> words{""};
    for (size_t i = 0; i < words.size(); i++)
        if (words[i].size() < 4)
            for (unsigned char b : alphabet) words.push_back(words[i] + char(b));
    for (const std::string &word : words) {
        for (int c = 0; c <= int(word.size()); c++) {
            for (int backward = 0; backward < 2; backward++) {
                Env a;
                a.load(word);
                vk::Word<vk::encoding::UTF_8> w(a.z);
                if (backward) w.backward_mode();
                a.z->cursor = c;
                const int expected = vk::skip_utf8(a.z->text, c, a.z->limit_backward, a.z->limit,
                                                   backward ? -1 : 1);
                ASSERT_EQ(w.next(), expected >= 0);
                ASSERT_EQ(a.z->cursor, expected >= 0 ? expected : c);
            }
        }
    }
}

}  // namespace

namespace {

// go_to_step_near, repeated, marks a word as the repeated go_to_step does
// when the step can only hold at a member of a group before one of its
// letters (here a u or y between two vowels) or at one of them that is in a
// group (a y before a vowel), in plain text and in text with broken UTF-8
// sequences alike.
constexpr vk::Row u_y_rows[] = {{"u", 1}, {"y", 1}};

template <class E>
void check_go_to_step_near(const std::vector<std::string> &alphabet) {
    using namespace vk::literals;
    static constexpr auto &vowel = vk::group<E, "aeuy\xC3\xA4">;  // a e u y ä
    constexpr auto letters = vk::forward_table<E, u_y_rows>;
    auto mark = [](vk::Word<E> &w) -> int {
        return w.alternatives(
            [&]() -> int {
                VK_REQUIRE(w.in(vowel));
                w.mark_slice_start();
                VK_REQUIRE(w.eq("u"_s) || w.eq("y"_s));
                w.mark_slice_end();
                VK_REQUIRE(w.in(vowel));
                return w.replace("U"_s);
            },
            [&]() -> int {
                w.mark_slice_start();
                VK_REQUIRE(w.eq("y"_s));
                w.mark_slice_end();
                VK_REQUIRE(w.in(vowel));
                return w.replace("Y"_s);
            });
    };
    auto mark_before = [](vk::Word<E> &w) -> int {
        VK_REQUIRE(w.in(vowel));
        w.mark_slice_start();
        VK_REQUIRE(w.eq("u"_s) || w.eq("y"_s));
        w.mark_slice_end();
        VK_REQUIRE(w.in(vowel));
        return w.replace("U"_s);
    };
    const std::vector<std::string> words = words_over(alphabet, 8, 30000);
    for (const std::string &word : words) {
        for (int start = 0; start <= int(word.size()) && start < 2; start++) {
            Env a, b;
            a.load(word);
            b.load(word);
            a.z->cursor = b.z->cursor = start;
            vk::Word<E> wa(a.z), wb(b.z);
            ASSERT_EQ(wa.repeat([&] { return wa.go_to_step_near(letters, vowel, &vk::group<E, "y">, [&] { return mark(wa); }); }), 1);
            ASSERT_EQ(wb.repeat([&] { return wb.go_to_step([&] { return mark(wb); }); }), 1);
            ASSERT_EQ(a.word(), b.word()) << word << " from " << start;
            // Only the letters' left neighbours: the first pattern alone.
            a.load(word);
            b.load(word);
            a.z->cursor = b.z->cursor = start;
            ASSERT_EQ(wa.repeat([&] { return wa.go_to_step_near(letters, vowel, [&] { return mark_before(wa); }); }), 1);
            ASSERT_EQ(wb.repeat([&] { return wb.go_to_step([&] { return mark_before(wb); }); }), 1);
            ASSERT_EQ(a.word(), b.word()) << word << " from " << start;
        }
    }
}

TEST(Steps, GoToStepNearMarksAsGoToStepDoes) {
    check_go_to_step_near<vk::encoding::UTF_8>({"a", "u", "y", "b", "\xC3\xA4", "\xC3", "\xA4", "\xE2"});
    check_go_to_step_near<vk::encoding::ISO_8859_1>({"a", "u", "y", "b", "\xE4", "\xC3"});
}

// go_to_step_between marks a u or y between a vowel and a letter of another
// group as a plain go to does, repeated over the word, in ASCII words (where
// it looks both neighbours up), in words with other bytes, and from the
// second byte on.
template <class E>
void check_go_to_step_between(const std::vector<std::string> &alphabet) {
    using namespace vk::literals;
    static constexpr auto &vowel = vk::group<E, "aeuy\xC3\xA4">;  // a e u y ä
    static constexpr auto &after = vk::group<E, "abu\xC3\xA4">;   // a b u ä
    constexpr auto letters = vk::forward_table<E, u_y_rows>;
    auto mark = [](vk::Word<E> &w) -> int {
        VK_REQUIRE(w.in(vowel));
        w.mark_slice_start();
        const bool u = w.eq("u"_s);
        if (!u) VK_REQUIRE(w.eq("y"_s));
        w.mark_slice_end();
        VK_REQUIRE(w.in(after));
        return u ? w.replace("U"_s) : w.replace("Y"_s);
    };
    const std::vector<std::string> words = words_over(alphabet, 8, 30000);
    for (const std::string &word : words) {
        for (int start = 0; start <= int(word.size()) && start < 2; start++) {
            Env a, b;
            a.load(word);
            b.load(word);
            a.z->cursor = b.z->cursor = start;
            vk::Word<E> wa(a.z), wb(b.z);
            ASSERT_EQ(wa.repeat([&] { return wa.go_to_step_between(letters, vowel, after, [&] { return mark(wa); }); }), 1);
            ASSERT_EQ(wb.repeat([&] { return wb.go_to_step([&] { return mark(wb); }); }), 1);
            ASSERT_EQ(a.word(), b.word()) << word << " from " << start;
        }
    }
}

TEST(Steps, GoToStepBetweenMarksAsGoToStepDoes) {
    check_go_to_step_between<vk::encoding::UTF_8>({"a", "u", "y", "b", "e", "\xC3\xA4", "\xC3", "\xE2"});
    check_go_to_step_between<vk::encoding::ISO_8859_1>({"a", "u", "y", "b", "e", "\xE4", "\xC3"});
}

}  // namespace

namespace {

// next_start finds the first place where an entry may begin, eight bytes at
// a time where it can, as a loop over the bytes does: for tables with few
// edge bytes, with high ones only, with too many to look for at once, and
// for one that is scanned for its second bytes.
constexpr vk::Row one_edge_rows[] = {{"y", 1}};
constexpr vk::Row three_edge_rows[] = {{"U", 1}, {"Y", 2}, {"\xC3\xA4", 3}};
constexpr vk::Row high_edge_rows[] = {{"\xC3\xA1", 1}, {"\xC3\xA9", 2}, {"\xC3\xAD", 3}, {"q", 4}};
constexpr vk::Row many_edge_rows[] = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"\xC3\xA4", 5}};
constexpr vk::Row second_byte_rows[] = {{"a~", 1}, {"o~", 2}};
constexpr vk::Row sharp_s_rows[] = {{"\xC3\x9F", 1}};

template <class E, const auto &Rows>
void check_next_start() {
    constexpr auto t = vk::forward_table<E, Rows>;
    const unsigned char alphabet[] = {'a', 'b', 'q', 'x', 'y', 'U', 'Y', 'o', '~', 0x00, 0x9F, 0xA4, 0xC3, 0xE1, 0xFF};
    std::mt19937 random(7);
    Env e;
    for (int round = 0; round < 20000; round++) {
        std::string word(random() % 24, 'x');
        for (char &c : word) c = char(alphabet[random() % sizeof alphabet]);
        e.load(word);
        const int l = int(random() % (word.size() + 1));  // the limit may lie before the word's end
        for (int c = 0; c <= l; c++) {
            int expected = c;
            while (expected + t.scan_column < l && !t.in_column(e.z->text[expected + t.scan_column])) expected++;
            if (expected + t.scan_column >= l) expected = l;
            ASSERT_EQ(t.next_start(e.z->text, c, l), expected) << word.size() << " " << c << " " << l;
        }
    }
}

TEST(Tables, NextStartFindsTheFirstPlaceWhereAnEntryMayBegin) {
    check_next_start<vk::encoding::UTF_8, one_edge_rows>();
    check_next_start<vk::encoding::UTF_8, three_edge_rows>();
    check_next_start<vk::encoding::ISO_8859_1, three_edge_rows>();
    check_next_start<vk::encoding::ISO_8859_1, high_edge_rows>();
    check_next_start<vk::encoding::UTF_8, many_edge_rows>();
    check_next_start<vk::encoding::UTF_8, second_byte_rows>();
    static_assert(vk::forward_table<vk::encoding::UTF_8, second_byte_rows>.scan_column == 1);
    static_assert(vk::forward_table<vk::encoding::UTF_8, one_edge_rows>.scan_column == 0);
    // ß (C3 9F in UTF-8) is looked for by its second byte, which no other
    // letter shares; the accented vowels by their common first byte.
    check_next_start<vk::encoding::UTF_8, sharp_s_rows>();
    static_assert(vk::forward_table<vk::encoding::UTF_8, sharp_s_rows>.scan_column == 1);
    static_assert(vk::forward_table<vk::encoding::UTF_8, high_edge_rows>.scan_column == 0);
}

}  // namespace

namespace {

// go_past with a literal goes where go_past_step with a step that tests the
// literal goes, forward and backward, in plain and broken UTF-8 alike.
template <class E, class L>
void check_go_past_literal(L literal, const std::vector<std::string> &alphabet) {
    const std::vector<std::string> words = words_over(alphabet, 7, 20000);
    for (const std::string &word : words) {
        for (int backward = 0; backward < 2; backward++) {
            Env a, b;
            a.load(word);
            b.load(word);
            vk::Word<E> wa(a.z), wb(b.z);
            if (backward) {
                wa.backward_mode();
                wb.backward_mode();
            }
            const bool found = wa.go_past(literal);
            ASSERT_EQ(found, wb.go_past_step([&] { return wb.eq(literal); }) > 0) << word;
            ASSERT_EQ(a.z->cursor, b.z->cursor) << word << (backward ? " backward" : "");
        }
    }
}

TEST(Steps, GoPastALiteralFindsItAsTheStepByStepSearchDoes) {
    using namespace vk::literals;
    check_go_past_literal<vk::encoding::UTF_8>("ad"_s, {"a", "d", "x", "\xC3", "\xA4", "\xC3\xA4"});
    check_go_past_literal<vk::encoding::UTF_8>("\xC3\xA4" "d"_s, {"a", "d", "\xC3", "\xA4", "\xC3\xA4"});
    check_go_past_literal<vk::encoding::ISO_8859_1>("soyad"_s, {"s", "o", "y", "a", "d"});
}

}  // namespace

namespace {

TEST(Steps, FindByteFindsTheFirstOne) {
    std::mt19937 random(11);
    Env e;
    for (int round = 0; round < 20000; round++) {
        std::string word(random() % 30, 'x');
        for (char &c : word) c = "abxyz\x80\xFF"[random() % 7];
        e.load(word);
        const int l = int(random() % (word.size() + 1));
        for (int c = 0; c <= l; c++) {
            int expected = c;
            while (expected < l && e.z->text[expected] != 'a') expected++;
            ASSERT_EQ(vk::find_byte(e.z->text, c, l, 'a'), expected) << word << " " << c << " " << l;
        }
    }
}

}  // namespace

namespace {

TEST(Steps, HopStepsOverCharactersAsSkipUtf8Does) {
    const unsigned char alphabet[] = {'a', 0x80, 0xA4, 0xC3, 0xE2};
    std::vector<std::string> words{""};
    for (size_t i = 0; i < words.size(); i++)
        if (words[i].size() < 6)
            for (unsigned char b : alphabet) words.push_back(words[i] + char(b));
    words.push_back("abcdefghijkl");
    for (const std::string &word : words) {
        for (int c = 0; c <= int(word.size()); c++) {
            for (int n = 0; n <= 9; n++) {
                for (int backward = 0; backward < 2; backward++) {
                    Env a;
                    a.load(word);
                    vk::Word<vk::encoding::UTF_8> w(a.z);
                    if (backward) w.backward_mode();
                    a.z->cursor = c;
                    const int expected = vk::skip_utf8(a.z->text, c, a.z->limit_backward, a.z->limit,
                                                       backward ? -n : n);
                    ASSERT_EQ(w.hop(n), expected >= 0) << word.size() << " " << c << " " << n;
                    ASSERT_EQ(a.z->cursor, expected >= 0 ? expected : c);
                }
            }
        }
    }
}

}  // namespace

#include "engine/between.h"
#include "engine/endings.h"

namespace {

// letter_may_stand_between is true wherever a step that reads a member, a
// letter and a member finds them, in plain text and in broken UTF-8; and it
// is false exactly where no letter has a byte before it that can end a
// member and a byte after it that can begin one, also across its windows in
// long words and with the limit before the word's end.  So is
// letter_may_stand_between_characters, which is false exactly where no
// letter stands between two member bytes when each byte is a character.
constexpr vk::FixedString between_members = "aeu\xC3\xA4\xC4\x83";  // a e u ä ă

// The step the marking pre-tests stand for: a member, a "u" or "i", and a
// member again.
template <class E>
int marks(vk::Word<E> &w) {
    using namespace vk::literals;
    static constexpr auto &member = vk::group<E, between_members>;
    VK_REQUIRE(w.in(member));
    VK_REQUIRE(w.eq("u"_s) || w.eq("i"_s));
    return int(w.in(member));
}

// `b` is one of the first `count` bytes of `set` (the byte lists of BetweenBytes).
template <class Set>
bool among(const Set &set, int count, unsigned char b) {
    for (int k = 0; k < count; k++)
        if (set[std::size_t(k)] == b) return true;
    return false;
}

// Each word from each of its first `starts` positions, the limit drawn
// between the start and the word's end: f(w, word, start) with the word
// loaded and the cursor at the start.  Stops at a failed assertion.
template <class E, class F>
void from_each_start(const std::vector<std::string> &words, std::mt19937 &random, int starts, F f) {
    for (const std::string &word : words)
        for (int start = 0; start <= int(word.size()) && start < starts; start++) {
            Env e;
            e.load(word);
            e.z->limit = start + int(random() % (word.size() - start + 1));
            e.z->cursor = start;
            vk::Word<E> w(e.z);
            f(w, word, start);
            if (::testing::Test::HasFatalFailure()) return;
        }
}

// Each byte of the word from `start` to the limit is a character by itself.
template <class E>
bool bytes_are_characters(const vk::Word<E> &w, int start) {
    for (int c = start; c < w.limit(); c++)
        if (E::utf8 && w.text()[c] >= 0x80) return false;
    return true;
}

template <class E>
void check_letter_may_stand_between(const std::vector<std::string> &alphabet) {
    using namespace vk::literals;
    constexpr auto d = vk::BetweenBytes<E, "ui", between_members>::data;
    auto expected = [&](const symbol *p, int start, int l) {
        for (int q = start + 1; q + 1 < l; q++)
            if (among(d.letter, d.letters, p[q]) &&
                among(d.end, d.ends, E::utf8 ? p[q - 1] & 0x3F : p[q - 1]) &&
                (among(d.begin, d.begins, p[q + 1]) || (E::utf8 && p[q + 1] >= 0x80)))
                return true;
        return false;
    };
    auto expected_between_bytes = [&](const symbol *p, int start, int l) {
        for (int q = start + 1; q + 1 < l; q++)
            if (among(d.letter, d.letters, p[q]) && among(d.begin, d.begins, p[q - 1]) &&
                among(d.begin, d.begins, p[q + 1]))
                return true;
        return false;
    };
    std::mt19937 random(5);
    const std::vector<std::string> words = short_then_random_words(alphabet, 7, random);
    int found = 0;
    from_each_start<E>(words, random, 3, [&](vk::Word<E> &w, const std::string &word, int start) {
        const bool may = vk::letter_may_stand_between<"ui", between_members>(w);
        ASSERT_EQ(may, expected(w.text(), start, w.limit())) << word << " from " << start;
        // Where each byte is a character, only letters between member
        // bytes count; elsewhere the answer is the same.
        const bool may_here = vk::letter_may_stand_between_characters<"ui", between_members>(w);
        ASSERT_EQ(may_here, bytes_are_characters(w, start) ? expected_between_bytes(w.text(), start, w.limit()) : may)
            << word << " from " << start;
        const bool marked = w.go_to_step([&] { return marks(w); }) > 0;
        if (marked) {
            ASSERT_TRUE(may) << word << " from " << start;
            ASSERT_TRUE(may_here) << word << " from " << start;
            found++;
        }
    });
    ASSERT_GT(found, 0);
}

TEST(Steps, LetterMayStandBetweenWhereverAStepFindsOne) {
    check_letter_may_stand_between<vk::encoding::UTF_8>(
        {"a", "u", "i", "b", "d", "\xC3\xA4", "\xC4\x83", "\xC3", "\xA4", "\xE2"});
    check_letter_may_stand_between<vk::encoding::ISO_8859_2>({"a", "u", "i", "b", "\xE4", "\xE3", "\xC3"});
}

// letter_may_follow is true wherever a step that reads a member and then a
// letter finds them, in plain text and in broken UTF-8; and it is false
// exactly where no letter before the limit has a byte before it that can end
// a member, also across its windows in long words.
template <class E>
void check_letter_may_follow(const std::vector<std::string> &alphabet) {
    using namespace vk::literals;
    static constexpr auto &member = vk::group<E, between_members>;
    constexpr auto d = vk::BetweenBytes<E, "yi", between_members>::data;
    auto expected = [&](const symbol *p, int start, int l) {
        for (int q = start + 1; q < l; q++)
            if (among(d.letter, d.letters, p[q]) && among(d.end, d.ends, E::utf8 ? p[q - 1] & 0x3F : p[q - 1]))
                return true;
        return false;
    };
    auto marks = [](vk::Word<E> &w) -> int {
        VK_REQUIRE(w.in(member));
        return int(w.eq("y"_s) || w.eq("i"_s));
    };
    std::mt19937 random(7);
    const std::vector<std::string> words = short_then_random_words(alphabet, 6, random);
    int found = 0, refused = 0;
    from_each_start<E>(words, random, 3, [&](vk::Word<E> &w, const std::string &word, int start) {
        const bool may = vk::letter_may_follow<"yi", between_members>(w);
        ASSERT_EQ(may, expected(w.text(), start, w.limit())) << word << " from " << start;
        refused += !may;
        if (w.go_to_step([&] { return marks(w); }) > 0) {
            ASSERT_TRUE(may) << word << " from " << start;
            found++;
        }
    });
    ASSERT_GT(found, 0);
    ASSERT_GT(refused, 0);
}

TEST(Steps, LetterMayFollowWhereverAStepFindsOne) {
    check_letter_may_follow<vk::encoding::UTF_8>({"a", "y", "i", "b", "\xC3\xA4", "\xC4\x83", "\xC3", "\xA4", "\xE2"});
    check_letter_may_follow<vk::encoding::ISO_8859_2>({"a", "y", "i", "b", "\xE4", "\xE3", "\xC3"});
}

// letter_may_stand_between_or_follow_characters is true wherever a step
// that reads a member and a "u" or "i" and a member again, or a member and
// a "y", finds them; where each byte from the cursor to the limit is a
// character it is false exactly where no such letter stands next to member
// bytes, and elsewhere it says what letter_may_stand_between or
// letter_may_follow says, also across its windows in long words and with
// the limit before the word's end.
template <class E>
void check_letter_may_stand_between_or_follow(const std::vector<std::string> &alphabet) {
    using namespace vk::literals;
    static constexpr auto &member = vk::group<E, between_members>;
    constexpr auto d = vk::BetweenBytes<E, "ui", between_members>::data;
    auto expected_by_bytes = [&](const symbol *p, int start, int l) {
        for (int q = start + 1; q < l; q++) {
            if (!among(d.begin, d.begins, p[q - 1])) continue;
            if (p[q] == 'y') return true;
            if ((p[q] == 'u' || p[q] == 'i') && q + 1 < l && among(d.begin, d.begins, p[q + 1])) return true;
        }
        return false;
    };
    auto marks_after_member = [](vk::Word<E> &w) -> int {
        VK_REQUIRE(w.in(member));
        if (w.eq("y"_s)) return 1;
        VK_REQUIRE(w.eq("u"_s) || w.eq("i"_s));
        return int(w.in(member));
    };
    std::mt19937 random(11);
    const std::vector<std::string> words = short_then_random_words(alphabet, 7, random);
    int found = 0, refused = 0;
    from_each_start<E>(words, random, 3, [&](vk::Word<E> &w, const std::string &word, int start) {
        const bool may = vk::letter_may_stand_between_or_follow_characters<"ui", "y", between_members>(w);
        const bool plain = vk::letter_may_stand_between<"ui", between_members>(w) ||
                           vk::letter_may_follow<"y", between_members>(w);
        ASSERT_EQ(may, bytes_are_characters(w, start) ? expected_by_bytes(w.text(), start, w.limit()) : plain)
            << word << " from " << start;
        refused += !may;
        if (w.go_to_step([&] { return marks_after_member(w); }) > 0) {
            ASSERT_TRUE(may) << word << " from " << start;
            found++;
        }
    });
    ASSERT_GT(found, 0);
    ASSERT_GT(refused, 0);
}

TEST(Steps, LetterMayStandBetweenOrFollowWhereverAStepFindsOne) {
    check_letter_may_stand_between_or_follow<vk::encoding::UTF_8>(
        {"a", "u", "i", "y", "b", "\xC3\xA4", "\xC4\x83", "\xC3", "\xA4", "\xE2"});
    check_letter_may_stand_between_or_follow<vk::encoding::ISO_8859_2>(
        {"a", "u", "i", "y", "b", "\xE4", "\xE3", "\xC3"});
}

// letter_may_stand_between_leads is true wherever a step that reads a
// member, a letter and a member finds them, in plain text and in broken
// UTF-8 (a lead byte read with bytes that are no continuation bytes, a lead
// byte of three bytes whose value is a member); in UTF-8 its answer is the
// byte-by-byte one (a letter after a byte that is a member or a lead byte a
// member can begin with two or three bytes before it, and before a member
// byte or a byte of 0x80 or more), and it is exact where each byte is a
// character.  Also across its windows in long words and with the limit
// before the word's end.
template <class E>
void check_letter_may_stand_between_leads(const std::vector<std::string> &alphabet) {
    using namespace vk::literals;
    const std::string one = "aeu", lead2 = "\xC1\xC3\xC4", lead3 = "\xE0\xF0";
    auto in = [](const std::string &set, symbol b) { return set.find(char(b)) != std::string::npos; };
    auto expected = [&](const symbol *p, int start, int l) {
        for (int q = start + 1; q + 1 < l; q++) {
            if (!in("ui", p[q]) || !(in(one, p[q + 1]) || p[q + 1] >= 0x80)) continue;
            if (in(one, p[q - 1]) || (q - 2 >= start && in(lead2, p[q - 2])) ||
                (q - 3 >= start && in(lead3, p[q - 3])))
                return true;
        }
        return false;
    };
    std::mt19937 random(11);
    const std::vector<std::string> words = short_then_random_words(alphabet, 6, random);
    int found = 0, refused = 0;
    from_each_start<E>(words, random, 4, [&](vk::Word<E> &w, const std::string &word, int start) {
        const bool may = vk::letter_may_stand_between_leads<"ui", between_members>(w);
        if constexpr (E::utf8) {
            ASSERT_EQ(may, expected(w.text(), start, w.limit())) << word << " from " << start;
        } else {
            ASSERT_EQ(may, (vk::letter_may_stand_between_characters<"ui", between_members>(w)));
        }
        const bool characters = bytes_are_characters(w, start);
        const bool marked = w.go_to_step([&] { return marks(w); }) > 0;
        if (marked) {
            ASSERT_TRUE(may) << word << " from " << start;
        }
        if (characters) {
            ASSERT_EQ(may, marked) << word << " from " << start;
        }
        found += marked;
        refused += !may;
    });
    ASSERT_GT(found, 1000);
    ASSERT_GT(refused, 1000);
}

TEST(Steps, LetterMayStandBetweenLeadsWhereverAStepFindsOne) {
    check_letter_may_stand_between_leads<vk::encoding::UTF_8>(
        {"a", "u", "i", "d", "\xC3\xA4", "\xC4\x83", "\xC3", "\xC4", "\xA4", "\x83", "\xE0", "\xF0", "\xE2"});
    check_letter_may_stand_between_leads<vk::encoding::ISO_8859_2>({"a", "u", "i", "b", "\xE4", "\xE3", "\xC3"});
}

// The letter look-ups answer as a byte-by-byte look would: letter_stands
// from the cursor to the limit, letters_standing with one bit a letter, and
// letter_stands_in over a part of the word named, wherever the cursor is and
// in either mode; in long words across their windows, with the limit before
// the word's end, in UTF-8 and in a single-byte encoding.  A coverage build
// makes letter_stands_in always say yes.
TEST(Steps, LetterLookUpsAnswerAsAByteByByteLook) {
    const std::string alphabet = "qyrdIa\xC3\xA4\xE4";
    std::mt19937 random(7);
    int stands = 0, absent = 0;
    unsigned seen = 0;
    for (int round = 0; round < 20000; round++) {
        std::string word;
        for (int n = int(random() % 40); n > 0; n--) word += alphabet[random() % alphabet.size()];
        Env e;
        e.load(word);
        const int start = int(random() % (word.size() + 1));
        const int limit = start + int(random() % (word.size() - start + 1));
        const int from = int(random() % (limit + 1));
        const int to = from + int(random() % (limit - from + 1));
        e.z->cursor = start;
        e.z->limit = limit;
        const auto holds = [&](int a, int b, const char *letters) {
            return word.substr(std::size_t(a), std::size_t(b - a)).find_first_of(letters) != std::string::npos;
        };
        vk::Word<vk::encoding::UTF_8> w(e.z);
        vk::Word<vk::encoding::ISO_8859_1> latin(e.z);
        ASSERT_EQ((vk::letter_stands<"yI">(w)), holds(start, limit, "yI")) << word << " from " << start;
        ASSERT_EQ((vk::letter_stands<"\xC3\xA4">(latin)), holds(start, limit, "\xE4"));
        const unsigned found = vk::letters_standing<"yqI">(w);
        ASSERT_EQ(found, unsigned(holds(start, limit, "y")) | unsigned(holds(start, limit, "q")) << 1 |
                             unsigned(holds(start, limit, "I")) << 2)
            << word << " from " << start;
        ASSERT_EQ((vk::letters_standing<"\xC3\xA4q">(latin)),
                  unsigned(holds(start, limit, "\xE4")) | unsigned(holds(start, limit, "q")) << 1);
        seen |= 1u << found;
        // The part named does not depend on the cursor or the mode.
        if (round % 2 == 1) w.backward_mode();
        const bool r_or_d = holds(from, to, "rd");
#ifdef VUVEREV_TABLE_COVERAGE
        ASSERT_TRUE((vk::letter_stands_in<"rd">(w, from, to)));
#else
        ASSERT_EQ((vk::letter_stands_in<"rd">(w, from, to)), r_or_d) << word << " from " << from << " to " << to;
        ASSERT_EQ((vk::letter_stands_in<"\xC3\xA4">(latin, from, to)), holds(from, to, "\xE4"));
#endif
        stands += r_or_d;
        absent += !r_or_d;
    }
    ASSERT_GT(stands, 1000);
    ASSERT_GT(absent, 1000);
    ASSERT_EQ(seen, 0xFFu);  // every combination of the three letters met
}


// letter_or_high_byte_stands answers exactly whether a letter or a byte of
// 0x80 or more stands from the cursor to the limit, in words of up to 80
// bytes (beyond the 32 it looks at without a branch on the length) and
// with the limit before the word's end.
TEST(Steps, LetterOrHighByteStandsFindsTheLettersAndTheBytesBeyondAscii) {
    const std::string alphabet = "abqIU\xC3\xA0\xE4\x7F";
    std::mt19937 random(13);
    int stands = 0, absent = 0;
    for (int round = 0; round < 40000; round++) {
        std::string word;
        // Mostly plain words, so that the letters and high bytes are found at
        // every place and also missed.
        const bool plain = round % 2 == 0;
        for (int n = int(random() % 80); n > 0; n--) {
            const char b = alphabet[random() % alphabet.size()];
            word += plain && random() % 16 != 0 ? "ab\x7F"[random() % 3] : b;
        }
        Env e;
        e.load(word);
        const int n = int(word.size());
        const int start = int(random() % (n + 1));
        e.z->cursor = start;
        e.z->limit = start + int(random() % (n - start + 1));
        bool expected = false;
        for (int c = start; c < e.z->limit; c++) {
            const unsigned char b = e.z->text[c];
            expected |= b >= 0x80 || b == 'q' || b == 'I' || b == 'U';
        }
        ASSERT_EQ((vk::letter_or_high_byte_stands<"qIU">(vk::Word<vk::encoding::UTF_8>(e.z))), expected)
            << word << " from " << start << " to " << e.z->limit;
        ASSERT_EQ((vk::letter_or_high_byte_stands<"qIU">(vk::Word<vk::encoding::ISO_8859_1>(e.z))), expected);
        stands += expected;
        absent += !expected;
    }
    ASSERT_GT(stands, 5000);
    ASSERT_GT(absent, 5000);
}



// Where letter_begins_before finds no first byte of the letters between the
// backward limit and the cursor, a backward test for any of them fails at
// every position there; and it finds one only where such a byte stands.
template <class E>
void check_letter_begins_before(const std::vector<std::string> &pieces, const std::string &lead_bytes) {
    using namespace vk::literals;
    std::mt19937 random(13);
    int refused = 0, found = 0;
    for (int round = 0; round < 20000; round++) {
        std::string word;
        for (int n = int(random() % 24); n > 0; n--) word += pieces[random() % pieces.size()];
        Env e;
        e.load(word);
        vk::Word<E> w(e.z);
        w.backward_mode();
        const int lb = int(random() % (word.size() + 1));
        const int c = lb + int(random() % (word.size() - lb + 1));
        e.z->limit_backward = lb;
        e.z->cursor = c;
        const bool may = vk::letter_begins_before<"éè">(w);
        const std::string part = word.substr(std::size_t(lb), std::size_t(c - lb));
        ASSERT_EQ(may, part.find_first_of(lead_bytes) != std::string::npos) << word << " " << lb << " " << c;
        bool any = false;
        for (int at = lb; at <= c; at++) {
            e.z->cursor = at;
            any = any || w.eq("é"_s);
            e.z->cursor = at;
            any = any || w.eq("è"_s);
        }
        e.z->cursor = c;
        if (!may) {
            ASSERT_FALSE(any) << word << " " << lb << " " << c;
        }
        refused += !may;
        found += any;
    }
    ASSERT_GT(refused, 1000);
    ASSERT_GT(found, 1000);
}

TEST(Steps, LetterBeginsBeforeWhereverABackwardTestFindsOne) {
    check_letter_begins_before<vk::encoding::UTF_8>({"a", "e", "\xC3\xA9", "\xC3\xA8", "\xC3\xA0", "\xC3", "\xA9", "\xE9"},
                                                    "\xC3");
    check_letter_begins_before<vk::encoding::ISO_8859_1>({"a", "e", "\xE9", "\xE8", "\xE0", "\xC3", "\xA9"},
                                                         "\xE9\xE8");
}

}  // namespace


namespace {

constexpr vk::Row sized_rows[] = {{"ä", 1}, {"ing", 2}, {"über", 3}};

TEST(Tables, LongestEntryCountsTheEncodedBytes) {
    static_assert(vk::longest_entry<vk::encoding::UTF_8>(sized_rows) == 5);
    static_assert(vk::longest_entry<vk::encoding::ISO_8859_1>(sized_rows) == 4);
    static_assert(vk::longest_entry<vk::encoding::ISO_8859_1>(suffix_rows) == 4);
}

// Where region_may_hold says no entry fits between the region start and the
// cursor, search_found_in_region fails, with or without an empty entry.
template <const auto &Rows>
void check_region_may_hold(const std::vector<std::string> &words) {
    using E = vk::encoding::ISO_8859_1;
    constexpr auto t = vk::backward_table<E, Rows>;
    for (const std::string &word : words) {
        for (int start = 0; start <= int(word.size()) + 1; start++) {
            Env e;
            e.load(word);
            vk::Word<E> w(e.z);
            w.backward_mode();
            if (w.region_may_hold(t, start)) continue;
            EXPECT_EQ(w.search_found_in_region(t, start), 0) << word << " " << start;
        }
    }
}

TEST(Steps, RestFitsMeasuresWhatIsLeftInTheModesDirection) {
#ifdef VUVEREV_TABLE_COVERAGE
    GTEST_SKIP() << "a coverage build makes rest_fits say yes, so that every search it spares is made";
#endif
    Env e;
    e.load("sk\xC3\xAFs");  // five bytes, four characters
    vk::Word<vk::encoding::UTF_8> w(e.z);
    e.z->cursor = 1;
    EXPECT_TRUE(w.rest_fits(4));
    EXPECT_FALSE(w.rest_fits(3));
    w.backward_mode();  // from the backward limit 1 to the end
    EXPECT_TRUE(w.rest_fits(4));
    e.z->cursor = 4;
    EXPECT_TRUE(w.rest_fits(3));
    EXPECT_FALSE(w.rest_fits(2));
}

// entry_may_end_here and entry_may_end_here4 say no only where a search of
// the table finds nothing, at every cursor and backward limit (up to 3) of
// the words over an alphabet of the entries' bytes, broken UTF-8 and bytes
// that share their low five bits ("A" and "!" with "a"), and the second
// says no wherever the first does.  Unless the table has an empty entry
// (`refuses` false: then neither says no anywhere), the first says no
// somewhere, and the second also says no at more than `only_four` places
// where the first says yes (the "gia" of "agia" against "logia"; in UTF-8,
// where "ità" has four bytes, also the "tà" of "atà").
constexpr vk::Row ending_rows[] = {{"ica", 1}, {"logia", 2}, {"ità", 3}, {"ar", 4}, {"e", 5}};
const std::vector<std::string> ending_alphabet{"a", "i", "c", "l", "o", "g", "r", "e", "t", "\xC3\xA0", "\xE0", "\xC3", "A", "!"};

template <class E, const auto &Rows>
void check_entry_may_end_here(bool refuses, int only_four) {
    constexpr auto t = vk::backward_table<E, Rows>;
    int refused = 0, refused_only_four = 0;
    for (const std::string &word : words_over(ending_alphabet, 7, 60000)) {
        const int n = int(word.size());
        for (int c = 0; c <= n; c++) {
            for (int lb = 0; lb <= c && lb < 4; lb++) {
                Env e;
                e.load(word);
                vk::Word<E> w(e.z);
                w.backward_mode();
                e.z->cursor = c;
                e.z->limit_backward = lb;
                const bool three = vk::entry_may_end_here<Rows>(w);
                const bool four = vk::entry_may_end_here4<Rows>(w);
                if (four) {
                    ASSERT_TRUE(three) << word << " at " << c << " from " << lb;
                    continue;
                }
                refused += !three;
                refused_only_four += three;
                ASSERT_EQ(w.find(t), 0) << word << " at " << c << " from " << lb;
            }
        }
    }
#ifdef VUVEREV_TABLE_COVERAGE
    refuses = false;
#endif
    if (refuses) {
        ASSERT_GT(refused, 1000);
        ASSERT_GT(refused_only_four, only_four);
    } else {
        ASSERT_EQ(refused + refused_only_four, 0);
    }
}

TEST(Tables, EntryMayEndHereOnlyRulesOutSearchesThatFail) {
    check_entry_may_end_here<vk::encoding::UTF_8, ending_rows>(true, 1000);
    check_entry_may_end_here<vk::encoding::ISO_8859_1, ending_rows>(true, 100);
    check_entry_may_end_here<vk::encoding::UTF_8, suffix_rows>(false, 0);  // with the empty entry
    check_entry_may_end_here<vk::encoding::ISO_8859_1, one_row>(true, -1);
}

// rest_may_be_entry says no only where no entry of the table is all that is
// left of the word, in either mode: forward from every cursor to the limit,
// backward from every backward limit to every cursor, over the words of
// check_entry_may_end_here; and it says no somewhere, unless the table has
// an empty entry.
template <class E, const auto &Rows>
void check_rest_may_be_entry(bool refuses) {
    constexpr auto forward = vk::forward_table<E, Rows>;
    constexpr auto backward = vk::backward_table<E, Rows>;
    int refused = 0;
    for (const std::string &word : words_over(ending_alphabet, 6, 60000)) {
        const int n = int(word.size());
        for (int c = 0; c <= n; c++) {
            Env e;
            e.load(word);
            vk::Word<E> w(e.z);
            e.z->cursor = c;
            if (!vk::rest_may_be_entry<Rows>(w)) {
                refused++;
                ASSERT_FALSE(w.find(forward) != 0 && w.at_end()) << word << " from " << c;
            }
            for (int lb = 0; lb <= c && lb < 3; lb++) {
                e.z->cursor = lb;
                w.backward_mode();
                e.z->cursor = c;
                if (!vk::rest_may_be_entry<Rows>(w)) {
                    refused++;
                    ASSERT_FALSE(w.find(backward) != 0 && w.at_start()) << word << " at " << c << " from " << lb;
                }
                w.forward_mode();
            }
        }
    }
#ifdef VUVEREV_TABLE_COVERAGE
    refuses = false;
#endif
    if (refuses) {
        ASSERT_GT(refused, 1000);
    } else {
        ASSERT_EQ(refused, 0);
    }
}

TEST(Tables, RestMayBeEntryOnlyRulesOutWholeEntriesThatAreNot) {
    check_rest_may_be_entry<vk::encoding::UTF_8, ending_rows>(true);
    check_rest_may_be_entry<vk::encoding::ISO_8859_1, ending_rows>(true);
    check_rest_may_be_entry<vk::encoding::UTF_8, suffix_rows>(false);  // with the empty entry
    check_rest_may_be_entry<vk::encoding::ISO_8859_1, one_row>(true);
}

TEST(Steps, RegionMayHoldOnlyRulesOutSearchesThatFail) {
    const std::vector<std::string> words{"", "s", "ss", "cats", "ies", "ponies", "caresses", "x"};
    check_region_may_hold<suffix_rows>(words);  // with the empty entry
    check_region_may_hold<short_rows>(words);
    check_region_may_hold<one_row>({"sing", "ing", "ng", "singing"});
}

}  // namespace
