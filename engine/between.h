// A quick test for the steps that mark a letter standing between two members
// of a group (a "u" or "i" between two vowels, say): whether the text from
// the cursor to the limit holds one of the letters between a byte that can
// end a member and a byte that can begin one.  Where it holds none, such a
// step has nothing to mark and may be skipped.
#ifndef VUVEREV_ENGINE_BETWEEN_H
#define VUVEREV_ENGINE_BETWEEN_H

#include <array>

#include "engine/routine.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vk {

// Whether one of the first n of `bytes` stands at a position from `from` up
// to `to`, sixteen bytes at a time (a buffer has room for reading 16 bytes
// at any position up to its capacity, engine/ops.h); the bytes from `to` on
// are masked off.
template <std::size_t M>
[[gnu::always_inline]] inline bool byte_among_stands(const symbol *p, int from, int to,
                                                     const std::array<symbol, M> &bytes, int n) {
#if defined(__SSE2__)
    for (int s = from; s < to; s += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + s));
        const unsigned inside = to - s >= 16 ? 0xFFFFu : (1u << (to - s)) - 1;
        if ((unsigned(_mm_movemask_epi8(bytes_among(x, bytes, n))) & inside) != 0) return true;
    }
#else
    for (int c = from; c < to; c++)
        for (int k = 0; k < n; k++)
            if (p[c] == bytes[std::size_t(k)]) return true;
#endif
    return false;
}

// The bytes looked for, derived from the letters and the group's members.
// In a single-byte encoding a group test reads one byte, so a member begins
// and ends with the byte that it is.  In UTF-8 a character of two or three
// bytes is read from its lead byte whatever the bytes after it are, and its
// value keeps the low six bits of its last byte, while a character of one
// byte below 0x80 is an ASCII byte: a member can end with any byte that has
// the low six bits of a member, and begin with an ASCII member or with any
// byte of 0x80 or more.
template <class E, FixedString Letters, FixedString Members>
struct BetweenBytes {
    struct Data {
        std::array<symbol, 8> letter{};
        int letters = 0;
        std::array<symbol, 64> begin{};  // UTF-8: besides every byte of 0x80 or more
        int begins = 0;
        std::array<symbol, 64> end{};  // UTF-8: the low six bits
        int ends = 0;
    };

    static constexpr void add(std::array<symbol, 64> &set, int &count, int b) {
        for (int k = 0; k < count; k++)
            if (set[std::size_t(k)] == b) return;
        if (count == 64) throw "too many bytes to look for";
        set[std::size_t(count++)] = symbol(b);
    }

    static constexpr Data build() {
        Data d{};
        for (std::size_t i = 0; i < Letters.size;) {
            const int b = group_value<E>(next_code_point(Letters.chars, i));
            if (b >= (E::utf8 ? 0x80 : 0x100)) throw "each letter must be a single byte";
            if (d.letters == 8) throw "at most 8 letters";
            d.letter[std::size_t(d.letters++)] = symbol(b);
        }
        for (std::size_t i = 0; i < Members.size;) {
            const int v = group_value<E>(next_code_point(Members.chars, i));
            if constexpr (E::utf8) {
                if (v < 0x80) add(d.begin, d.begins, v);
                add(d.end, d.ends, v & 0x3F);
            } else {
                add(d.begin, d.begins, v);
                add(d.end, d.ends, v);
            }
        }
        return d;
    }

    static constexpr Data data = build();
};

// Whether one of the single-byte `Letters` may stand, from the cursor to
// the limit, between two characters of the group of `Members` (the group a
// step tests with in() before and after the letter).  False only when no
// letter has a byte before it (from the cursor on) that can end a member
// and a byte after it (before the limit) that can begin one.  Sixteen bytes
// are looked at a time, the windows overlapping by two; without SSE2 the
// answer is always true.
template <FixedString Letters, FixedString Members, class E>
bool letter_may_stand_between(const Word<E> &w) {
#if defined(__SSE2__)
    static constexpr auto d = BetweenBytes<E, Letters, Members>::data;
    const symbol *p = w.text();
    const int l = w.limit();
    // The letter at window byte j (1 to 14) is tested with bytes j - 1 and
    // j + 1; a buffer has room for reading 16 bytes at any position up to
    // its capacity (engine/ops.h).
    for (int s = w.cursor(); l - s >= 3; s += 14) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + s));
        const __m128i low = E::utf8 ? _mm_and_si128(x, _mm_set1_epi8(0x3F)) : x;
        const __m128i letter = bytes_among(x, d.letter, d.letters);
        __m128i begin = bytes_among(x, d.begin, d.begins);
        const __m128i end = bytes_among(low, d.end, d.ends);
        if constexpr (E::utf8) begin = _mm_or_si128(begin, x);  // the high bit of a byte of 0x80 or more
        // Only bytes before the limit can begin the member after a letter.
        const unsigned inside = l - s >= 16 ? 0xFFFFu : (1u << (l - s)) - 1;
        const unsigned letters = unsigned(_mm_movemask_epi8(letter));
        const unsigned ends = unsigned(_mm_movemask_epi8(end));
        const unsigned begins = unsigned(_mm_movemask_epi8(begin)) & inside;
        if ((letters & ends << 1 & begins >> 1) != 0) return true;
    }
    return false;
#else
    (void)w;
    return true;
#endif
}

// Whether one of the single-byte `Letters` may stand, from the cursor to
// the limit, just after a character of the group of `Members` (the group a
// step tests with in() before the letter, asking nothing of what follows
// it).  False only when no letter before the limit has a byte before it
// (from the cursor on) that can end a member.  Sixteen bytes are looked at
// a time, the windows overlapping by one; without SSE2 the answer is always
// true.
template <FixedString Letters, FixedString Members, class E>
bool letter_may_follow(const Word<E> &w) {
#if defined(__SSE2__)
    static constexpr auto d = BetweenBytes<E, Letters, Members>::data;
    const symbol *p = w.text();
    const int l = w.limit();
    // The letter at window byte j (1 to 15) is tested with byte j - 1.
    for (int s = w.cursor(); l - s >= 2; s += 15) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + s));
        const __m128i low = E::utf8 ? _mm_and_si128(x, _mm_set1_epi8(0x3F)) : x;
        const __m128i letter = bytes_among(x, d.letter, d.letters);
        const __m128i end = bytes_among(low, d.end, d.ends);
        // Only a letter before the limit can be marked.
        const unsigned inside = l - s >= 16 ? 0xFFFFu : (1u << (l - s)) - 1;
        const unsigned letters = unsigned(_mm_movemask_epi8(letter)) & inside;
        const unsigned ends = unsigned(_mm_movemask_epi8(end));
        if ((letters & ends << 1) != 0) return true;
    }
    return false;
#else
    (void)w;
    return true;
#endif
}

// As letter_may_stand_between, more narrowly where each byte from the
// cursor to the limit is a character by itself (in a single-byte encoding
// always, in UTF-8 when those bytes are ASCII): there a letter is looked
// for between two bytes that are members, and the answer is exact.
template <FixedString Letters, FixedString Members, class E>
bool letter_may_stand_between_characters(const Word<E> &w) {
#if defined(__SSE2__)
    if (E::utf8 && !w.ascii_from(w.cursor())) return letter_may_stand_between<Letters, Members>(w);
    // The members that are one byte: in UTF-8 the ASCII ones.
    static constexpr auto d = BetweenBytes<E, Letters, Members>::data;
    const symbol *p = w.text();
    const int l = w.limit();
    for (int s = w.cursor(); l - s >= 3; s += 14) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + s));
        const __m128i letter = bytes_among(x, d.letter, d.letters);
        const __m128i member = bytes_among(x, d.begin, d.begins);
        const unsigned inside = l - s >= 16 ? 0xFFFFu : (1u << (l - s)) - 1;
        const unsigned letters = unsigned(_mm_movemask_epi8(letter));
        const unsigned members = unsigned(_mm_movemask_epi8(member)) & inside;
        if ((letters & members << 1 & members >> 1) != 0) return true;
    }
    return false;
#else
    return letter_may_stand_between<Letters, Members>(w);
#endif
}

// Whether, from the cursor to the limit, one of the single-byte letters
// `Between` may stand between two characters of the group of `Members`, or
// one of the single-byte letters `Follow` just after one (a step that
// marks a letter between two members and another after a member): as
// letter_may_stand_between or letter_may_follow, with one look at the bytes
// for both where each byte from the cursor to the limit is a character by
// itself (in a single-byte encoding always, in UTF-8 when those bytes are
// ASCII).  There the letters are looked for next to bytes that are members,
// and the answer is exact; elsewhere it is that of the two tests.  Sixteen
// bytes are looked at a time, the windows overlapping by two.
template <FixedString Between, FixedString Follow, FixedString Members, class E>
bool letter_may_stand_between_or_follow_characters(const Word<E> &w) {
#if defined(__SSE2__)
    if (E::utf8 && !w.ascii_from(w.cursor()))
        return letter_may_stand_between<Between, Members>(w) || letter_may_follow<Follow, Members>(w);
    // The members that are one byte: in UTF-8 the ASCII ones.
    static constexpr auto between = BetweenBytes<E, Between, Members>::data;
    static constexpr auto follow = BetweenBytes<E, Follow, Members>::data;
    const symbol *p = w.text();
    const int l = w.limit();
    // A letter of Between at window byte j (1 to 14) is tested with bytes
    // j - 1 and j + 1, one of Follow (1 to 15) with byte j - 1; only bytes
    // before the limit count.
    for (int s = w.cursor(); l - s >= 2; s += 14) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + s));
        const unsigned inside = l - s >= 16 ? 0xFFFFu : (1u << (l - s)) - 1;
        const unsigned members =
            unsigned(_mm_movemask_epi8(bytes_among(x, between.begin, between.begins))) & inside;
        const unsigned betweens = unsigned(_mm_movemask_epi8(bytes_among(x, between.letter, between.letters)));
        const unsigned follows =
            unsigned(_mm_movemask_epi8(bytes_among(x, follow.letter, follow.letters))) & inside;
        if (((betweens & members << 1 & members >> 1) | (follows & members << 1)) != 0) return true;
    }
    return false;
#else
    return letter_may_stand_between<Between, Members>(w) || letter_may_follow<Follow, Members>(w);
#endif
}

// Up to N bytes looked for, in the order they were added.
template <std::size_t N>
struct ByteList {
    std::array<symbol, N> byte{};
    int count = 0;

    constexpr void add(symbol b) {
        if (count == int(N)) throw "too many bytes to look for";
        byte[std::size_t(count++)] = b;
    }
    constexpr void add_distinct(symbol b) {
        if (!holds(b)) add(b);
    }
    constexpr bool holds(symbol b) const {
        for (int k = 0; k < count; k++)
            if (byte[std::size_t(k)] == b) return true;
        return false;
    }
};

// The single-byte letters of `Letters` as bytes of the encoding, for the
// tests below.
template <class E, FixedString Letters>
struct LetterBytes {
    static constexpr ByteList<8> build() {
        ByteList<8> d{};
        for (std::size_t i = 0; i < Letters.size;) {
            const int b = group_value<E>(next_code_point(Letters.chars, i));
            if (b >= (E::utf8 ? 0x80 : 0x100)) throw "each letter must be a single byte";
            d.add(symbol(b));
        }
        return d;
    }

    static constexpr ByteList<8> data = build();

    static constexpr bool holds(symbol b) { return data.holds(b); }
};

// Whether one of the single-byte `Letters` stands from the cursor to the
// limit.  A test for such a letter, or a table entry that holds one,
// compares bytes, so where none stands, none can succeed there.
template <FixedString Letters, class E>
bool letter_stands(const Word<E> &w) {
    using L = LetterBytes<E, Letters>;
    return byte_among_stands(w.text(), w.cursor(), w.limit(), L::data.byte, L::data.count);
}

// Whether one of the single-byte `Letters`, or a byte of 0x80 or more,
// stands from the cursor to the limit.  False for a word of ASCII bytes
// without the letters, in which a step that rewrites only the letters and
// characters beyond ASCII has nothing to do.  Sixteen bytes are looked at a
// time, and the last 32 (all of most words) without a branch on the
// word's length: the second window is the first again when there are only
// 16 bytes or fewer, its bits then cleared.
template <FixedString Letters, class E>
bool letter_or_high_byte_stands(const Word<E> &w) {
    using L = LetterBytes<E, Letters>;
    const symbol *p = w.text();
    const int l = w.limit();
#if defined(__SSE2__)
    // A buffer has room for reading 16 bytes at any position up to its
    // capacity (engine/ops.h); the bytes from the limit on are masked off.
    const auto found_at = [&](int s) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + s));
        // The high bit of a byte of 0x80 or more, or all bits of a letter.
        return unsigned(_mm_movemask_epi8(_mm_or_si128(x, bytes_among(x, L::data.byte, L::data.count))));
    };
    const auto first = [](int n) { return n >= 16 ? 0xFFFFu : (1u << n) - 1; };
    int s = w.cursor();
    for (; l - s > 32; s += 16)
        if (found_at(s) != 0) return true;
    const int n = l - s;
    const unsigned low = found_at(s) & first(n);
    const unsigned high = found_at(n > 16 ? s + 16 : s) & (n > 16 ? first(n - 16) : 0u);
    return (low | high) != 0;
#else
    for (int c = w.cursor(); c < l; c++)
        if (p[c] >= 0x80 || L::holds(p[c])) return true;
    return false;
#endif
}

// Whether one of the single-byte `Letters` stands at a position from `from`
// up to `to` (0 <= from, to <= the limit), wherever the cursor is: as
// letter_stands over a part of the word that a step names, such as the
// bytes a suffix must have before the end of the word.  A coverage build
// says yes, so that every search such a test leaves out is made.
template <FixedString Letters, class E>
bool letter_stands_in(const Word<E> &w, int from, int to) {
#ifdef VUVEREV_TABLE_COVERAGE
    return true;
#endif
    using L = LetterBytes<E, Letters>;
    return byte_among_stands(w.text(), from, to, L::data.byte, L::data.count);
}

// Which of the single-byte `Letters` stand from the cursor to the limit:
// bit k is set when the k-th letter does, as letter_stands with that letter
// alone would say.  A step that asks of several letters whether each stands
// looks at the bytes once for all of them.
template <FixedString Letters, class E>
unsigned letters_standing(const Word<E> &w) {
    using L = LetterBytes<E, Letters>;
    const symbol *p = w.text();
    const int l = w.limit();
    unsigned found = 0;
#if defined(__SSE2__)
    // As in letter_stands, the bytes from the limit on are masked off.
    for (int s = w.cursor(); s < l; s += 16) {
        const unsigned inside = l - s >= 16 ? 0xFFFFu : (1u << (l - s)) - 1;
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + s));
        for (int k = 0; k < L::data.count; k++) {
            const __m128i hits = _mm_cmpeq_epi8(x, _mm_set1_epi8(char(L::data.byte[std::size_t(k)])));
            found |= unsigned((unsigned(_mm_movemask_epi8(hits)) & inside) != 0) << k;
        }
    }
#else
    for (int c = w.cursor(); c < l; c++)
        for (int k = 0; k < L::data.count; k++) found |= unsigned(p[c] == L::data.byte[std::size_t(k)]) << k;
#endif
    return found;
}

// The distinct bytes that begin the `Letters` as encoded (one byte each in a
// single-byte encoding; in UTF-8 the lead byte of each sequence), for
// letter_begins_before.
template <class E, FixedString Letters>
struct LeadBytes {
    static constexpr ByteList<8> build() {
        ByteList<8> d{};
        for (std::size_t i = 0; i < Letters.size;) {
            const std::size_t from = i;
            next_code_point(Letters.chars, i);
            symbol out[8]{};
            encode<E>(Letters.chars + from, i - from, out);
            d.add_distinct(out[0]);
        }
        return d;
    }

    static constexpr ByteList<8> data = build();
};

// Whether a byte that begins one of the `Letters` stands from the backward
// limit up to the cursor (in backward mode, the part of the word a step
// searches).  A backward test for one of the letters compares its bytes, so
// where no first byte of any of them stands, none can succeed there.
template <FixedString Letters, class E>
bool letter_begins_before(const Word<E> &w) {
    static constexpr auto d = LeadBytes<E, Letters>::data;
    return byte_among_stands(w.text(), w.limit_backward(), w.cursor(), d.byte, d.count);
}

// The bytes that letter_may_stand_between_leads compares in UTF-8, derived
// from the letters and the group's members.  A group test reads a
// character forward from its first byte: a byte of 0xBF or less is a
// character by itself, whose value is the byte; a lead byte of 0xC0 to
// 0xDF with a byte after it is read with that byte (the value keeps the
// lead's low five bits), and a lead byte of 0xE0 or more with two bytes
// after it is read with both (the value keeps the lead's low four bits),
// whatever those bytes are.  So a member that ends just before a letter
// begins one, two or three bytes before it with a byte of `one`, of
// `lead2` or of `lead3`; a member after a letter begins with a byte of
// `one` below 0x80 or with any byte of 0x80 or more.
template <FixedString Letters, FixedString Members>
struct MemberLeadBytes {
    struct Data {
        ByteList<8> letter;
        ByteList<16> one;
        ByteList<8> lead2, lead3;
    };

    static constexpr Data build() {
        using E = encoding::UTF_8;
        Data d{LetterBytes<E, Letters>::data, {}, {}, {}};
        for (std::size_t i = 0; i < Members.size;) {
            const int v = group_value<E>(next_code_point(Members.chars, i));
            if (v <= 0xBF) d.one.add_distinct(symbol(v));
            if (v < 0x800) d.lead2.add_distinct(symbol(0xC0 | v >> 6));
            if (v < 0x10000) {
                d.lead3.add_distinct(symbol(0xE0 | v >> 12));
                d.lead3.add_distinct(symbol(0xF0 | v >> 12));
            }
        }
        return d;
    }

    static constexpr Data data = build();
};

// As letter_may_stand_between_characters, and in UTF-8 text that is not
// all ASCII sharper than letter_may_stand_between: false only when no
// letter (from the cursor to the limit) has after it a byte that can begin
// a member and before it a byte that is a member by itself, or a lead byte
// that a member can begin with two or three bytes before it, from the
// cursor on (see MemberLeadBytes).  Exact where each byte is a character.
// In a single-byte encoding this is letter_may_stand_between_characters.
// In UTF-8, sixteen bytes are looked at a time, the windows overlapping by
// two; without SSE2 a byte at a time.
template <FixedString Letters, FixedString Members, class E>
bool letter_may_stand_between_leads(const Word<E> &w) {
    if constexpr (!E::utf8) {
        return letter_may_stand_between_characters<Letters, Members>(w);
    } else {
        static constexpr auto d = MemberLeadBytes<Letters, Members>::data;
        const symbol *p = w.text();
        const int start = w.cursor();
        const int l = w.limit();
#if defined(__SSE2__)
        // A window from s tests the letters at its bytes 1 to 14, each with
        // the three bytes before it and the one after it; the lead bytes two
        // or three bytes before its first letters lay in the window before,
        // and are carried over.  A buffer has room for reading 16 bytes at
        // any position up to its capacity (engine/ops.h).
        unsigned carried = 0;
        for (int s = start; l - s >= 3; s += 14) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + s));
            // Only the bytes before the limit count.
            const unsigned inside = l - s >= 16 ? 0xFFFFu : (1u << (l - s)) - 1;
            const unsigned one = unsigned(_mm_movemask_epi8(bytes_among(x, d.one.byte, d.one.count))) & inside;
            const unsigned lead2 = unsigned(_mm_movemask_epi8(bytes_among(x, d.lead2.byte, d.lead2.count))) & inside;
            const unsigned lead3 = unsigned(_mm_movemask_epi8(bytes_among(x, d.lead3.byte, d.lead3.count))) & inside;
            const unsigned ends = one << 1 | lead2 << 2 | lead3 << 3 | carried;
            carried = (lead2 << 2 | lead3 << 3) >> 14;
            const unsigned begins = one | (unsigned(_mm_movemask_epi8(x)) & inside);  // or 0x80 and more
            const unsigned letters = unsigned(_mm_movemask_epi8(bytes_among(x, d.letter.byte, d.letter.count)));
            if ((letters & ends & begins >> 1 & 0x7FFEu) != 0) return true;
        }
        return false;
#else
        for (int q = start + 1; q + 1 < l; q++) {
            if (!d.letter.holds(p[q])) continue;
            if (!d.one.holds(p[q + 1]) && p[q + 1] < 0x80) continue;
            if (d.one.holds(p[q - 1]) || (q - 2 >= start && d.lead2.holds(p[q - 2])) ||
                (q - 3 >= start && d.lead3.holds(p[q - 3])))
                return true;
        }
        return false;
#endif
    }
}

}  // namespace vk

#endif
