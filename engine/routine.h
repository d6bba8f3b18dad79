// The vocabulary the algorithms are written in: a `Word<E>` wraps the
// environment for one encoding E and offers the cursor tests, searches, table
// steps, edits and step constructs (optional, isolated, lookahead, unless,
// alternatives, repeat, go to / go past) in the terms the algorithms use.
//
// Everything here returns a routine result: 1 for success, 0 for failure and
// a negative value for an engine error (an allocation failure or a failed
// slice check), which callers pass up at once.  Tests that cannot err return
// bool.  Unlike the exported engine edits (0 or -1), the edits here return 1
// on success, so that every step composes the same way.
#ifndef VUVEREV_ENGINE_ROUTINE_H
#define VUVEREV_ENGINE_ROUTINE_H

#include <vuverev/api.h>
#include "engine/encoding.h"
#include "engine/ops.h"
#include "engine/table.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A step that must succeed: failure (0) or an error (< 0) ends the routine
// with that result.
#define VK_REQUIRE(step)                                 \
    do {                                                 \
        if (int vk_result_ = (step); vk_result_ <= 0) {  \
            return vk_result_;                           \
        }                                                \
    } while (0)

// A step that may fail: only an error ends the routine.
#define VK_TRY(step)                                     \
    do {                                                 \
        if (int vk_result_ = (step); vk_result_ < 0) {   \
            return vk_result_;                           \
        }                                                \
    } while (0)

// A coverage build counts the table entries chosen per variant.
#ifdef VUVEREV_TABLE_COVERAGE
#include "engine/table_coverage.h"
#define VK_ENTER_VARIANT(label) vk::table_coverage::enter_variant(label)
#else
#define VK_ENTER_VARIANT(label) (void)0
#endif

// Defines the three exported functions of one variant of algorithm `name`
// written as `Algorithm<E>` with counts `strings`, `ints`, `flags`.
#define VK_VARIANT(name, Algorithm, ENCODING)                                          \
    extern "C" VK_API VK_env *name##_##ENCODING##_create_env(void) {                    \
        using A = Algorithm<vk::encoding::ENCODING>;                                    \
        return VK_create_env(A::strings, A::ints, A::flags);                            \
    }                                                                                   \
    extern "C" VK_API void name##_##ENCODING##_close_env(VK_env *env) {                 \
        VK_close_env(env, Algorithm<vk::encoding::ENCODING>::strings);                  \
    }                                                                                   \
    extern "C" VK_API int name##_##ENCODING##_stem(VK_env *env) {                       \
        VK_ENTER_VARIANT(#name "_" #ENCODING);                                          \
        vk::Word<vk::encoding::ENCODING> word(env);                                     \
        return Algorithm<vk::encoding::ENCODING>::stem(word);                           \
    }

// The small operations of Word are inlined wherever they are used, so that
// each step compiles to plain code on the word: the compiler's own limits
// would otherwise leave many of them as calls in the larger algorithms.
#define VK_INLINE [[gnu::always_inline]] inline

namespace vk {

// What the table searches of Word report for an entry whose result is -1 (it
// matches but has no action of its own): a positive value, so that it cannot
// be mistaken for an engine error.
constexpr int matched_only = 1 << 20;

// The first position from c on (before l) that holds the byte b, or l;
// sixteen (or eight) bytes at a time are passed over when none of them is
// b (a buffer has room for reading 16 bytes at any position up to its
// capacity).
inline int find_byte(const symbol *p, int c, int l, symbol b) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(char(b));
    while (c < l) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + c));
        const unsigned flags = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, wanted)));
        if (flags != 0) {
            // Bytes from l on may be flagged too.
            c += __builtin_ctz(flags);
            return c < l ? c : l;
        }
        c += 16;
    }
    return l;
#else
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    while (c < l) {
        const std::uint64_t v = read8(p + c) ^ (ones * b);
        const std::uint64_t flags = (v - ones) & ~v & highs;
        if (flags != 0) {
            // The lowest flag marks the first b; bytes from l on may be flagged too.
            c += __builtin_ctzll(flags) >> 3;
            return c < l ? c : l;
        }
        c += 8;
    }
    return l;
#endif
}

// The UTF-8 character of two or more bytes at c (forward) or before c
// (backward), out of the way of the group tests' ASCII path: its width, and
// whether it is in the group given by bitmap, min and max.
[[gnu::noinline]] inline int utf8_member_forward(const symbol *p, int c, int l, const unsigned char *bitmap,
                                                 int min, int max, bool *member) {
    int v;
    const int w = decode_forward(p, c, l, &v);
    *member = vk::member(bitmap, min, max, v);
    return w;
}

[[gnu::noinline]] inline int utf8_member_backward(const symbol *p, int c, int lb, const unsigned char *bitmap,
                                                  int min, int max, bool *member) {
    int v;
    const int w = decode_backward(p, c, lb, &v);
    *member = vk::member(bitmap, min, max, v);
    return w;
}

// Whether the groups of `MembersA` in encoding A and of `MembersB` in B have
// the same members among the ASCII bytes, so that in a word of ASCII bytes
// one may stand for the other.  Worked out from the groups as built, which
// are constants in every build.
template <class A, FixedString MembersA, class B, FixedString MembersB>
constexpr bool same_ascii_members() {
    const auto a = GroupBuilder<A, MembersA>::build();
    const auto b = GroupBuilder<B, MembersB>::build();
    for (std::size_t c = 0; c < 0x80; c++)
        if ((a.byte_member[c] == 1) != (b.byte_member[c] == 1)) return false;
    return true;
}

// The group of the ASCII letters `Ascii` in a single-byte encoding, for a
// word of ASCII bytes read as single bytes (Word::as_single_bytes) in place
// of the group of `Members` in E: the build fails unless the two have the
// same ASCII members.
template <class E, FixedString Members, FixedString Ascii>
struct AsciiGroup {
    static_assert(same_ascii_members<E, Members, encoding::ISO_8859_1, Ascii>(),
                  "the ASCII letters must be the group's ASCII members");
    static constexpr const auto &members = group<encoding::ISO_8859_1, Ascii>;
};

template <class E, FixedString Members, FixedString Ascii>
inline constexpr const auto &ascii_group = AsciiGroup<E, Members, Ascii>::members;

// The three region starts that Word::romance_regions finds, in any
// encoding: the verb region, region 1 and region 2.
struct RomanceRegions {
    int verb, first, second;
};

template <class E>
class Word {
  public:
    explicit Word(VK_env *env) : z(env) {}

    // The word as a table entry's condition sees it: in the middle of a
    // backward search, so in backward mode with the cursor and both limits
    // left as the search has them (`backward_mode()` would move them).
    static Word in_backward_search(VK_env *env) {
        Word w(env);
        w.backward = true;
        return w;
    }

    VK_env *env() const { return z; }

    // --- positions and variables -------------------------------------------
    VK_INLINE int cursor() const { return z->cursor; }
    VK_INLINE void set_cursor(int c) { z->cursor = c; }
    VK_INLINE int limit() const { return z->limit; }
    VK_INLINE int limit_backward() const { return z->limit_backward; }
    VK_INLINE int &var(int slot) { return z->ints[slot]; }
    VK_INLINE unsigned char &flag(int slot) { return z->flags[slot]; }
    VK_INLINE const symbol *text() const { return z->text; }

    // --- modes ----------------------------------------------------------------
    // Switch to backward mode: the word start (the cursor) becomes the
    // backward limit and the cursor goes to the end.
    VK_INLINE void backward_mode() {
        z->limit_backward = z->cursor;
        z->cursor = z->limit;
        backward = true;
    }
    // Back to forward mode: the cursor returns to the word start.
    VK_INLINE void forward_mode() {
        z->cursor = z->limit_backward;
        backward = false;
    }
    bool in_backward_mode() const { return backward; }

    // A cursor position that survives edits: in backward mode it is kept as
    // the distance from the end of the word.
    VK_INLINE int save() const { return backward ? z->limit - z->cursor : z->cursor; }
    VK_INLINE void restore(int saved) { z->cursor = backward ? z->limit - saved : saved; }

    // --- character tests ------------------------------------------------------
    // In g: the next character (in the mode's direction) is a member of g.
    template <class G>
    VK_INLINE bool in(const G &g) {
        return group_test<true, false>(g) == 0;
    }
    // Not in g: the next character exists and is not a member of g.
    template <class G>
    VK_INLINE bool not_in(const G &g) {
        return group_test<false, false>(g) == 0;
    }
    // The next character (in the mode's direction) is not a member of g, or
    // there is none.
    template <class G>
    VK_INLINE bool unless_in(const G &g) {
        return group_test<true, false>(g) != 0;
    }

    // Go to / go past a member of g (a non-member with the _non forms).
    template <class G>
    VK_INLINE bool go_to(const G &g) {
        return group_test<false, true>(g) >= 0;
    }
    template <class G>
    VK_INLINE bool go_past(const G &g) {
        return pass(group_test<false, true>(g));
    }

    // Go past the literal: the first place from the cursor on where it
    // stands; the cursor stands after it, or at the end of the word when
    // there is none.  As go_past_step with a step that tests the literal:
    // forward, the literal begins with a byte that is no continuation byte,
    // and at each such byte that scan stops, so it is found by its bytes.
    template <FixedString S>
    VK_INLINE bool go_past(Literal<S> literal) {
        if (backward) return go_past_step([&] { return eq(literal); }) > 0;
        using L = Encoded<E, S>;
        const symbol *p = z->text;
        const int l = z->limit;
        if (L::size == 0) return true;
        for (int c = z->cursor; l - c >= L::size; c++) {
            c = find_byte(p, c, l - L::size + 1, L::bytes[0]);
            if (c > l - L::size) break;
            if (std::memcmp(p + c, L::bytes.data(), L::size) == 0) {
                z->cursor = c + L::size;
                return true;
            }
        }
        z->cursor = l;
        return false;
    }
    template <class G>
    VK_INLINE bool go_to_non(const G &g) {
        return group_test<true, true>(g) >= 0;
    }
    template <class G>
    VK_INLINE bool go_past_non(const G &g) {
        return pass(group_test<true, true>(g));
    }

    // Go past a vowel, then past a non-vowel: the usual start of a region
    // ("after the first non-vowel that follows a vowel"), found from the
    // cursor.  False when the word ends first.
    template <class G>
    VK_INLINE bool go_past_vowel_and_non_vowel(const G &vowel) {
        return go_past(vowel) && go_past_non(vowel);
    }

    // The start of the verb region of the Romance algorithms, found forward
    // from the cursor (the word start), which is left where it was.  After a
    // vowel and a non-vowel it starts after the next vowel; after two vowels,
    // after the next non-vowel; after two non-vowels, after the next vowel;
    // after a non-vowel and a vowel, after the third character.  `limit` when
    // the search reaches the word end or the word is too short.
    template <class G>
    int verb_region_start(const G &vowel) {
        const int start = z->cursor;
        int found = z->limit;
        bool reached = false;
        if (in(vowel)) {
            reached = not_in(vowel) ? go_past(vowel) : in(vowel) && go_past_non(vowel);
        } else if (not_in(vowel)) {
            reached = not_in(vowel) ? go_past(vowel) : in(vowel) && next();
        }
        if (reached) found = z->cursor;
        z->cursor = start;
        return found;
    }

    // One bit for each of the 16 bytes from p that is a one-byte member of
    // g (a buffer has room for reading 16 bytes at any position up to its
    // capacity).  With few such members (`byte_mask`) the 16 bytes are
    // compared with each at once; otherwise each byte is looked up.
    template <class G>
    VK_INLINE static unsigned one_byte_members16(const G &g, const symbol *p) {
#if defined(__SSE2__)
        if (g.byte_mask) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            return unsigned(_mm_movemask_epi8(bytes_among(x, g.member_bytes, g.member_byte_count)));
        }
#endif
        unsigned members = 0;
        for (int k = 0; k < 16; k++) members |= unsigned(g.byte_member[p[k]] & 1) << k;
        return members;
    }

    // The bit searches of the region finders class a word's first 16 bytes,
    // one bit a byte, and set bits 16 to 31 of every class, which stand for
    // the word beyond those bytes: going past a member of `bits` from byte k
    // (past_bit: the byte after the first set bit at or after k) then finds
    // nothing among the 16 bits by ending past the 16th byte, without a test
    // for an empty mask.  A chain of four searches starts at byte 19 at most
    // (each finding nothing), so no shift reaches 32.
    static constexpr unsigned beyond16 = 0xFFFF0000u;
    VK_INLINE static int past_bit(unsigned bits, int k) { return __builtin_ctz(bits >> k << k) + 1; }

    // The first 16 bytes from the cursor classed for the bit searches of the
    // region finders, one bit at the byte each character ends with: in
    // `ends` for every character among the covered bytes, in `vowels` for
    // those that are members of `vowel` and in `others` for the rest, with
    // bits 16 to 31 of all three set (beyond16); in `leads` the first bytes
    // of the two-byte characters.  The bits cover the bytes up to the first
    // one that is not a character the group tests and next() read alike: any
    // byte in a single-byte encoding; in UTF-8 an ASCII byte, or a lead byte
    // of 0xC2 to 0xDF with one continuation byte after it and no second one
    // (the group tests decode two bytes from such a lead, next() moves over
    // every continuation byte after it).  `whole` when the covered bytes are
    // all the word from the cursor, so that a search that finds nothing
    // among the bits finds nothing in the word; otherwise such a search has
    // no answer yet.
    struct VowelBits16 {
        unsigned vowels, others, ends, leads;
        bool whole;
    };
    template <class G>
    VK_INLINE VowelBits16 vowel_bits16(const G &vowel) const {
        const int n = z->limit - z->cursor;
        const symbol *p = z->text + z->cursor;
        // The bytes read past the limit lie in the buffer's tail and are
        // masked off.
        const unsigned seen = n >= 16 ? 0xFFFFu : (1u << n) - 1;
        unsigned vowels = one_byte_members16(vowel, p);
        unsigned ends = seen;
        unsigned leads = 0;
        int covered = n >= 16 ? 16 : n;
        if constexpr (E::utf8) {
            // Without a branch on whether there are bytes of 0x80 or more:
            // about every other word has some.
            leads = two_byte_starts16(p, n);
            const unsigned stray = high_bytes16(p) & seen & ~(leads | leads << 1);
            covered = stray != 0 ? __builtin_ctz(stray) : covered;
            const unsigned inside = covered >= 16 ? 0xFFFFu : (1u << covered) - 1;
            leads &= inside;
            ends &= inside & ~leads;
#if defined(__SSE2__)
            if (vowel.pair_scan) {
                // Few members of two bytes: each is compared, as a lead and
                // a continuation byte, with the 16 bytes at once, one bit at
                // each lead it stands at.
                if (leads != 0) {
                    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
                    const __m128i next = _mm_srli_si128(x, 1);
                    __m128i hits = _mm_setzero_si128();
                    for (int k = 0; k < vowel.pair_count; k++)
                        hits = _mm_or_si128(hits,
                                            _mm_and_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(char(vowel.pair_leads[k]))),
                                                          _mm_cmpeq_epi8(next, _mm_set1_epi8(char(vowel.pair_nexts[k])))));
                    vowels |= (unsigned(_mm_movemask_epi8(hits)) & leads) << 1;
                }
            } else
#endif
                for (unsigned m = leads; m != 0; m &= m - 1) {
                    const int k = __builtin_ctz(m);
                    vowels |= unsigned(vowel.has_two_byte(p[k], p[k + 1])) << (k + 1);
                }
        }
        vowels &= ends;
        return {vowels | beyond16, (ends & ~vowels) | beyond16, ends | beyond16, leads, covered == n};
    }

    // The start of a verb region that follows the third character of a word
    // that begins with two vowels, or else the first vowel after the first
    // character, found forward from the cursor (the word start), which is
    // left where it was; `limit` when the word is too short or the search
    // reaches its end.
    template <class G>
    int later_vowel_verb_region_start(const G &vowel) {
        const int start = z->cursor;
        int found = z->limit;
        if (in(vowel) && in(vowel) && next()) {
            found = z->cursor;
        } else {
            z->cursor = start;
            if (next() && go_past(vowel)) found = z->cursor;
        }
        z->cursor = start;
        return found;
    }

    // Which verb region the region finders find besides regions 1 and 2:
    // none (it stays at `limit`, and none of its tests is made), the usual
    // one of the Romance algorithms (verb_region_start), or the one after a
    // later vowel (later_vowel_verb_region_start).
    enum class VerbRegion { none, romance, later_vowel };

    // The three region starts of the Romance algorithms, found forward from
    // the cursor (the word start), which is left where it was: the verb
    // region (as verb_region_start), region 1 (after going past a vowel and
    // a non-vowel: go_past_vowel_and_non_vowel) and region 2 (after doing so
    // once more), each `limit` when the word ends first.
    template <class G>
    RomanceRegions romance_regions(const G &vowel) {
        return regions_by_bits<VerbRegion::romance>(vowel);
    }

    // The same, with the verb region as later_vowel_verb_region_start finds it.
    template <class G>
    RomanceRegions later_vowel_regions(const G &vowel) {
        return regions_by_bits<VerbRegion::later_vowel>(vowel);
    }

    // The search of romance_regions and later_vowel_regions, which
    // vowel_regions_by_bits shares (without a verb region) for the words its
    // own bit search does not take.  The characters among the first 16 bytes
    // are classed at once (vowel_bits16), and each group test or go-past
    // search is one on the bits.  A search that finds its character within
    // the bits has its answer; one that does not, when the word goes on
    // beyond them, is made step by step below.
    template <VerbRegion verb_rule, class G>
    RomanceRegions regions_by_bits(const G &vowel) {
        const int start = z->cursor;
        const int l = z->limit;
        RomanceRegions r{l, l, l};
        const VowelBits16 b = vowel_bits16(vowel);
        // The first two characters end at end1 and end2; one that would end
        // beyond the covered bytes reads as no vowel (its bit, among the
        // first four, is clear), and the search for a vowel after it finds
        // none.
        const int end1 = 1 + int(b.leads & 1);
        const int end2 = end1 + 1 + int(b.leads >> end1 & 1);
        const bool vowel1 = (b.vowels >> (end1 - 1) & 1) != 0;
        const bool vowel2 = (b.vowels >> (end2 - 1) & 1) != 0;
        int verb = 0;
        if constexpr (verb_rule == VerbRegion::romance) {
            // After a vowel and a non-vowel, or two non-vowels: after the
            // next vowel; after two vowels, after the next non-vowel; after a
            // non-vowel and a vowel, after the third character.
            verb = past_bit(vowel2 ? (vowel1 ? b.others : b.ends) : b.vowels, end2);
        } else if constexpr (verb_rule == VerbRegion::later_vowel) {
            // After two vowels, after the third character; otherwise after
            // the first vowel after the first character.
            verb = vowel1 && vowel2 ? past_bit(b.ends, end2) : past_bit(b.vowels, end1);
        }
        const int first = past_bit(b.others, past_bit(b.vowels, 0));
        const int second = past_bit(b.others, past_bit(b.vowels, first));
        if (b.whole || (verb <= 16 && second <= 16)) {
            if constexpr (verb_rule != VerbRegion::none) r.verb = verb <= 16 ? start + verb : l;
            r.first = first <= 16 ? start + first : l;
            r.second = second <= 16 ? start + second : l;
            return r;
        }
        if constexpr (verb_rule == VerbRegion::romance) r.verb = verb_region_start(vowel);
        if constexpr (verb_rule == VerbRegion::later_vowel) r.verb = later_vowel_verb_region_start(vowel);
        if (go_past_vowel_and_non_vowel(vowel)) {
            r.first = z->cursor;
            if (go_past_vowel_and_non_vowel(vowel)) r.second = z->cursor;
        }
        z->cursor = start;
        return r;
    }

    // Region 1 and region 2 as found by going past a vowel and a non-vowel
    // (go_past_vowel_and_non_vowel) once and twice from the cursor, which is
    // left where it was; each `limit` when the word ends first.  When the
    // word from the cursor has at most 16 bytes and each is a character by
    // itself (any byte in a single-byte encoding, an ASCII byte in UTF-8),
    // its vowels are found at once, one bit each, and the four searches are
    // made on the bits.  Other words are searched step by step; see
    // vowel_regions_by_bits for algorithms where many words are such.
    struct VowelRegions {
        int first, second;
    };
    template <class G>
    VowelRegions vowel_regions(const G &vowel) {
        return vowel_regions_then<false>(vowel);
    }

    // The same, but the words that vowel_regions searches step by step are
    // searched as romance_regions searches them (two-byte characters on the
    // bits of the first 16 bytes, then step by step when those settle
    // nothing), without the verb region, which algorithms that have none
    // need not pay for.  For words longer than 16 bytes or, in UTF-8, with
    // letters beyond ASCII; where these are rare (English), the plain
    // vowel_regions keeps its code small.
    template <class G>
    VowelRegions vowel_regions_by_bits(const G &vowel) {
        return vowel_regions_then<true>(vowel);
    }

    // vowel_regions, handing the words its bit search does not take to
    // regions_by_bits when `by_bits`, else to the step-by-step searches.
    template <bool by_bits, class G>
    VowelRegions vowel_regions_then(const G &vowel) {
        const int start = z->cursor;
        const int l = z->limit;
        const int n = l - start;
        VowelRegions r{l, l};
        const symbol *p = z->text + start;
        // The bytes read past the limit lie in the buffer's tail and are
        // masked off.
        const unsigned seen = n >= 16 ? 0xFFFFu : (1u << n) - 1;
        if (n <= 16 && (!E::utf8 || (high_bytes16(p) & seen) == 0)) {
            const unsigned vowels = one_byte_members16(vowel, p) & seen;
            const unsigned others = (seen & ~vowels) | beyond16;
            const int first = past_bit(others, past_bit(vowels | beyond16, 0));
            const int second = past_bit(others, past_bit(vowels | beyond16, first));
            if (first <= 16) r.first = start + first;
            if (second <= 16) r.second = start + second;
            return r;
        }
        if constexpr (by_bits) {
            const auto bits = regions_by_bits<VerbRegion::none>(vowel);
            return {bits.first, bits.second};
        }
        if (go_past_vowel_and_non_vowel(vowel)) {
            r.first = z->cursor;
            if (go_past_vowel_and_non_vowel(vowel)) r.second = z->cursor;
        }
        z->cursor = start;
        return r;
    }

    // One bit for each of the 16 bytes from p that is 0x80 or more (a buffer
    // has room for reading 16 bytes at any position up to its capacity).
    VK_INLINE static unsigned high_bytes16(const symbol *p) {
#if defined(__SSE2__)
        return unsigned(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))));
#else
        unsigned high = 0;
        for (int k = 0; k < 16; k++) high |= unsigned(p[k] >> 7) << k;
        return high;
#endif
    }

    // In UTF-8, one bit for each byte among the n from p (the first 16 at
    // most) that starts a two-byte character the group tests and next() read
    // alike: a lead byte of 0xC2 to 0xDF, then one continuation byte, then no
    // other (a 17th byte in the word, not looked at, counts as one).  The
    // leads 0xC0 and 0xC1 are left out: they only begin overlong forms of
    // values below 0x80, which a comparison of their bytes with the members'
    // would not find.
    VK_INLINE static unsigned two_byte_starts16(const symbol *p, int n) {
#if defined(__SSE2__)
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // Adding 0xBE takes 0xC2 to 0xDF (and only them) to 0x80 to 0x9D,
        // the signed bytes below 0x9E; 0x80 to 0xBF are those below 0xC0.
        unsigned leads = unsigned(_mm_movemask_epi8(
            _mm_cmplt_epi8(_mm_add_epi8(x, _mm_set1_epi8(char(0xBE))), _mm_set1_epi8(char(0x9E)))));
        unsigned continuations = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(x, _mm_set1_epi8(char(0xC0)))));
#else
        unsigned leads = 0, continuations = 0;
        for (int k = 0; k < 16; k++) {
            leads |= unsigned(p[k] >= 0xC2 && p[k] <= 0xDF) << k;
            continuations |= unsigned((p[k] & 0xC0) == 0x80) << k;
        }
#endif
        const unsigned seen = n >= 16 ? 0xFFFFu : (1u << n) - 1;
        leads &= seen;
        continuations &= seen;
        if (n > 16) continuations |= 1u << 16;
        // The last byte's continuation would lie beyond the 16.
        return leads & continuations >> 1 & ~(continuations >> 2) & 0x7FFFu;
    }

    // At least two characters from the cursor on, in the mode's direction,
    // are members of g: going past a member succeeds twice in a row.  The
    // cursor stays.  Forward, the two searches share one look at the first
    // 16 bytes: as the 16-byte scan of the group tests, they stop at each
    // byte that is a one-byte member or that needs decoding (in UTF-8, 0x80
    // or more).  A lead byte of 0xC0 to 0xDF with a byte after it among the
    // 16 and before the limit is read with that byte as one character, as
    // the group tests read it; at any other byte that needs decoding, or
    // when the 16 bytes settle nothing while the word goes on, the searches
    // are made step by step from there, where the plain ones would be.
    template <class G>
    bool has_two_members(const G &g) {
        const int start = z->cursor;
        int needed = 2;
#if defined(__SSE2__)
        const int n = z->limit - start;
        if (!backward && g.byte_scan && n > 0) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(z->text + start));
            const unsigned members = one_byte_members16(g, z->text + start);
            const unsigned multibyte = E::utf8 ? unsigned(_mm_movemask_epi8(x)) : 0;
            const unsigned seen = n >= 16 ? 0xFFFFu : (1u << n) - 1;
            unsigned stops = (members | multibyte) & seen;
            // A one-byte member is a character by itself unless a lead byte
            // just before it takes it in: one of 0xC0 or more right before
            // it, or one of 0xE0 or more two bytes before it (the reading of
            // decode_forward, which the group tests share).  Two members
            // that no lead byte takes in are two member characters that
            // going past a member twice meets, so they settle the answer
            // at once; otherwise the bytes are looked at one by one below.
            unsigned taken = 0;
            if constexpr (E::utf8) {
                const unsigned lead2 = unsigned(_mm_movemask_epi8(
                    _mm_cmpeq_epi8(_mm_and_si128(x, _mm_set1_epi8(char(0xC0))), _mm_set1_epi8(char(0xC0)))));
                const unsigned lead3 = unsigned(_mm_movemask_epi8(
                    _mm_cmpeq_epi8(_mm_and_si128(x, _mm_set1_epi8(char(0xE0))), _mm_set1_epi8(char(0xE0)))));
                taken = lead2 << 1 | lead3 << 2;
            }
            const unsigned alone = members & seen & ~taken;
            if ((alone & (alone - 1)) != 0) return true;  // two bits or more
            int from = n >= 16 ? 16 : n;  // where the searches go on
            const symbol *p = z->text + start;
            while (stops != 0) {
                const int k = __builtin_ctz(stops);
                bool member = true;
                if ((multibyte >> k & 1) != 0) {
                    if (unsigned(p[k] - 0xC0) >= 0x20 || k + 1 >= from) {
                        from = k;
                        break;
                    }
                    member = g.has_two_byte(p[k], p[k + 1]);
                    stops &= ~(1u << (k + 1));
                }
                if (member && --needed == 0) return true;
                stops &= stops - 1;
            }
            if (from == n) return false;  // the word ends within the 16 bytes
            z->cursor = start + from;
        }
#endif
        bool found = true;
        for (; needed > 0 && found; needed--) found = go_past(g);
        z->cursor = start;
        return found;
    }

    // Next character: moves over one character in the mode's direction
    // (as hop(1)).
    VK_INLINE bool next() {
        const int c = z->cursor;
        const symbol *p = z->text;
        if (backward) {
            const int lb = z->limit_backward;
            if (c <= lb) return false;
            int d = c - 1;
            if constexpr (E::utf8) {
                if (p[d] >= 0x80)
                    while (d > lb && p[d] >= 0x80 && p[d] <= 0xBF) d--;
            } else {
                if (d > z->limit) return false;
            }
            z->cursor = d;
            return true;
        }
        const int l = z->limit;
        if (c >= l) return false;
        int d = c + 1;
        if constexpr (E::utf8) {
            if (p[c] >= 0xC0)
                while (d < l && p[d] >= 0x80 && p[d] <= 0xBF) d++;
        } else {
            if (d < 0) return false;
        }
        z->cursor = d;
        return true;
    }

    // Hop n characters in the mode's direction; fails, leaving the cursor,
    // when that would pass the limit.
    VK_INLINE bool hop(int n) {
        int c;
        if constexpr (E::utf8) {
            if (n >= 0) {
                // As skip_utf8 does, one character at a time; n ASCII bytes
                // are n characters.
                const symbol *p = z->text;
                c = z->cursor;
                if (n > 0 && n <= 8) {
                    const std::uint64_t ascii = n == 8 ? 0 : ~std::uint64_t(0) << (8 * n);
                    if (backward) {
                        if (c - n >= z->limit_backward &&
                            ((vk::read8(p + c - 8) & 0x8080808080808080u) >> (8 * (8 - n)) & ~ascii) == 0) {
                            z->cursor = c - n;
                            return true;
                        }
                    } else if (c + n <= z->limit && (vk::read8(p + c) & 0x8080808080808080u & ~ascii) == 0) {
                        z->cursor = c + n;
                        return true;
                    }
                }
                if (backward) {
                    const int lb = z->limit_backward;
                    for (int k = 0; k < n; k++) {
                        if (c <= lb) return false;
                        if (p[--c] >= 0x80)
                            while (c > lb && p[c] >= 0x80 && p[c] <= 0xBF) c--;
                    }
                } else {
                    const int l = z->limit;
                    for (int k = 0; k < n; k++) {
                        if (c >= l) return false;
                        if (p[c++] >= 0xC0)
                            while (c < l && p[c] >= 0x80 && p[c] <= 0xBF) c++;
                    }
                }
                z->cursor = c;
                return true;
            }
            c = backward ? vk::skip_utf8(z->text, z->cursor, z->limit_backward, 0, -n)
                         : vk::skip_utf8(z->text, z->cursor, 0, z->limit, n);
            if (c < 0) return false;
        } else {
            c = backward ? z->cursor - n : z->cursor + n;
            if (backward ? (c < z->limit_backward || c > z->limit) : (c < 0 || c > z->limit))
                return false;
        }
        z->cursor = c;
        return true;
    }

    VK_INLINE bool at_start() const { return z->cursor <= z->limit_backward; }
    VK_INLINE bool at_end() const { return z->cursor >= z->limit; }

    // The literal stands at the cursor (forward: from it; backward: up to it);
    // the cursor moves over it.
    template <FixedString S>
    VK_INLINE bool eq(Literal<S>) {
        using L = Encoded<E, S>;
        return (backward ? vk::eq_s_b(z, L::size, L::bytes.data())
                         : vk::eq_s(z, L::size, L::bytes.data())) != 0;
    }

    // --- table search ---------------------------------------------------------
    // The plain search: the result of the longest matching entry
    // (`matched_only` for one without an action of its own), or 0.
    template <Direction D>
    VK_INLINE int find(const TableRef<D> &t) {
        int r = t.find(z);
        return r < 0 ? matched_only : r;
    }

    // The table-search step: marks the slice around the longest matching
    // entry and returns its result; 0 (the step failed) when none matches.
    template <Direction D>
    VK_INLINE int search(const TableRef<D> &t) {
        if constexpr (D == Direction::backward) {
            z->slice_end = z->cursor;
            int r = find(t);
            if (r != 0) z->slice_start = z->cursor;
            return r;
        } else {
            z->slice_start = z->cursor;
            int r = find(t);
            if (r != 0) z->slice_end = z->cursor;
            return r;
        }
    }

    // The table-search step restricted to a region: fails when the cursor lies
    // before `region_start`; otherwise searches with the backward limit raised
    // to the region start, and lowers it again right after the search.
    VK_INLINE int search_in_region(const TableRef<Direction::backward> &t, int region_start) {
        if (z->cursor < region_start) return 0;
        int saved_limit = z->limit_backward;
        z->limit_backward = region_start;
        int r = search(t);
        z->limit_backward = saved_limit;
        return r;
    }

    // The table-search step whose found suffix must lie in a region: the
    // search is not restricted, and the step fails when the suffix found
    // starts before `region_start` (no shorter entry is tried).
    VK_INLINE int search_found_in_region(const TableRef<Direction::backward> &t, int region_start) {
        int r = search(t);
        if (r != 0 && z->cursor < region_start) return 0;
        return r;
    }

    // Whether an entry of t could lie wholly between `region_start` and the
    // cursor (backward): false when that part of the word is shorter than
    // every entry of t, so that search_found_in_region would fail, and a
    // step may leave the search out.  A coverage build says yes, so that
    // every search it counts is made.
    VK_INLINE bool region_may_hold(const TableRef<Direction::backward> &t, int region_start) const {
#ifdef VUVEREV_TABLE_COVERAGE
        return true;
#endif
        return z->cursor - region_start >= (t.empty_index >= 0 ? 0 : t.min_length);
    }

    // Whether what is left of the word in the mode's direction (forward:
    // from the cursor to the limit; backward: from the backward limit to the
    // cursor) is at most n bytes long: a longer rest cannot be wholly an
    // entry of a table whose longest entry (longest_entry) has n bytes.  A
    // coverage build says yes, so that every search it counts is made.
    VK_INLINE bool rest_fits(int n) const {
#ifdef VUVEREV_TABLE_COVERAGE
        return true;
#endif
        return (backward ? z->cursor - z->limit_backward : z->limit - z->cursor) <= n;
    }

    // Runs `step` with the backward limit raised to `region_start` (a step
    // confined to a region), and lowers it again whatever the step did.
    template <class F>
    VK_INLINE int restricted_to(int region_start, F step) {
        int saved_limit = z->limit_backward;
        z->limit_backward = region_start;
        int r = int(step());
        z->limit_backward = saved_limit;
        return r;
    }

    // --- slice and edits --------------------------------------------------------
    VK_INLINE void mark_slice_start() { z->slice_start = z->cursor; }
    VK_INLINE void mark_slice_end() { z->slice_end = z->cursor; }
    VK_INLINE int slice_start() const { return z->slice_start; }
    VK_INLINE int slice_end() const { return z->slice_end; }

    VK_INLINE int del() { return edited(vk::slice_from_here(z, 0, nullptr)); }

    template <FixedString S>
    VK_INLINE int replace(Literal<S>) {
        using L = Encoded<E, S>;
        return edited(vk::slice_from_here(z, L::size, L::bytes.data()));
    }

    // Replaces the slice by the one ASCII character `c`, as replace() with a
    // literal of that character: an ASCII character is the same one byte in
    // every encoding.  For a step that picks the character by a table's
    // result, so that one edit serves every result, where one branch per
    // literal would be hard to foresee.
    VK_INLINE int replace_by_ascii(char c) {
        const symbol b = symbol(c);
        return edited(vk::slice_from_here(z, 1, &b));
    }

    // Inserts the literal at the cursor; the cursor then stands after it.
    template <FixedString S>
    VK_INLINE int insert(Literal<S>) {
        using L = Encoded<E, S>;
        return edited(vk::insert_here(z, z->cursor, z->cursor, L::size, L::bytes.data()));
    }

    // Copies the slice into string variable `slot`.
    int copy_slice_to(int slot) {
        symbol *&s = z->strings[slot];
        const int n = z->slice_end - z->slice_start;
        if (s != nullptr && vk::slice_check(z) && vk::capacity(s) >= n) {
            // What slice_to does when the variable has room.
            for (int k = 0; k < n; k++) s[k] = z->text[z->slice_start + k];
            vk::set_length(s, n);
            return 1;
        }
        s = vk::slice_to(z, s);
        return s == nullptr ? -1 : 1;
    }

    // Replaces the slice by string variable `slot`.
    int replace_by_string(int slot) {
        const symbol *s = z->strings[slot];
        return edited(vk::slice_from_s(z, vk::length(s), s));
    }

    // The string variable `slot` stands at the cursor; the cursor moves over it.
    bool eq_string(int slot) {
        const symbol *s = z->strings[slot];
        const int n = vk::length(s);
        // As eq_s and eq_s_b, comparing the few bytes in line.
        const int at = backward ? z->cursor - n : z->cursor;
        if (backward ? z->cursor - z->limit_backward < n : z->limit - z->cursor < n) return false;
        for (int k = 0; k < n; k++)
            if (z->text[at + k] != s[k]) return false;
        z->cursor = backward ? at : at + n;
        return true;
    }

    // --- step constructs ------------------------------------------------------
    // Optional: a failing step restores the cursor and counts as success.
    template <class F>
    VK_INLINE int optional(F step) {
        int m = save();
        int r = int(step());
        if (r < 0) return r;
        if (r == 0) restore(m);
        return 1;
    }

    // Isolated: the cursor is restored whatever the step did.
    template <class F>
    VK_INLINE int isolated(F step) {
        int m = save();
        int r = int(step());
        if (r < 0) return r;
        restore(m);
        return 1;
    }

    // Lookahead: the step must succeed; the cursor is restored either way.
    template <class F>
    VK_INLINE int lookahead(F step) {
        int m = save();
        int r = int(step());
        if (r < 0) return r;
        restore(m);
        return r;
    }

    // Negative lookahead: succeeds (cursor restored) when the step fails.
    template <class F>
    VK_INLINE int unless(F step) {
        int m = save();
        int r = int(step());
        if (r < 0) return r;
        restore(m);
        return r == 0 ? 1 : 0;
    }

    // Alternatives: the first step that succeeds; the cursor is restored
    // before each next try.
    template <class First, class... F>
    VK_INLINE int alternatives(First first, F... steps) {
        int m = save();
        int r = int(first());
        if (r != 0) return r;
        (void)((r = attempt(m, steps), r != 0) || ...);
        return r;
    }

    // Repeat: runs the step until it fails; the failing attempt's cursor
    // moves are undone.  Always succeeds.
    template <class F>
    VK_INLINE int repeat(F step) {
        for (;;) {
            int m = save();
            int r = int(step());
            if (r < 0) return r;
            if (r == 0) {
                restore(m);
                return 1;
            }
        }
    }

    // For each match of the forward table t, left to right from the cursor
    // to the end of the word: at each character position where an entry
    // stands, `action(result)` runs with the slice around the entry and the
    // cursor after it, and the scan goes on from where the action leaves the
    // cursor; elsewhere the scan steps over the character.  An action that
    // fails ends the scan with the cursor where the entry began.  Succeeds
    // (unless an action errs), with the cursor and the slice at the end of
    // the word when the scan reaches it.
    //
    // The same as repeating "search t, with an empty entry that steps over
    // the character when nothing else matches", but the table (which has no
    // empty entry) is searched only where an entry may begin (see
    // next_start): an entry begins with a byte that is no continuation byte
    // in UTF-8, so the scan passes by no character position where one
    // matches.
    template <class F>
    int for_each_match(const TableRef<Direction::forward> &t, F action) {
        // An empty entry stands at every position, the end included.
        if (t.empty_index >= 0)
            return repeat([&]() -> int {
                int r = search(t);
                return r == 0 ? 0 : int(action(r));
            });
        for (;;) {
            const symbol *p = z->text;
            const int l = z->limit;
            const int c = t.next_start(p, z->cursor, l);
            if (c >= l) {
                z->cursor = z->slice_start = z->slice_end = l;
                return 1;
            }
            z->cursor = c;
            int r = search(t);
            if (r == 0) {
                z->cursor = c;
                if (!next()) return 1;
                continue;
            }
            r = int(action(r));
            if (r < 0) return r;
            if (r == 0) {
                z->cursor = c;
                return 1;
            }
        }
    }

    // Go to X: the first position (from the cursor on, in the mode's
    // direction) where X holds; the cursor stands there, before X.
    template <class F>
    VK_INLINE int go_to_step(F step) {
        return search_for(step, false);
    }

    // Go past X: as go to, but the cursor stays where X left it.
    template <class F>
    VK_INLINE int go_past_step(F step) {
        return search_for(step, true);
    }

    // Go to X (forward), where X can hold only at a member of the group
    // `preceding` that comes just before one of the letters that are the
    // entries of the forward table `letters` (X reads the character and then
    // the letter): as go_to_step(step), with the other positions passed over
    // without trying X.  The positions tried are those go_to_step visits,
    // also in malformed UTF-8.
    template <class P, class F>
    VK_INLINE int go_to_step_near(const TableRef<Direction::forward> &letters, const P &preceding, F step) {
        return go_to_step_near(letters, preceding, static_cast<const Group<1> *>(nullptr), step);
    }

    // The same, where X can also hold at one of those letters that is a
    // member of the group `at`.
    template <class P, class G, class F>
    int go_to_step_near(const TableRef<Direction::forward> &letters, const P &preceding, const G *at, F step) {
        const int start = z->cursor;
        int tried = start - 1;  // the last position tried
        auto attempt_at = [&](int position) -> int {
            tried = position;
            z->cursor = position;
            const int r = int(step());
            if (r > 0) z->cursor = position;
            return r < 0 ? r : r > 0;
        };
        for (int from = start;;) {
            const int l = z->limit;
            const symbol *p = z->text;
            const int q = letters.next_start(p, from, l);
            if (q >= l) {
                z->cursor = l;
                return 0;
            }
            // The positions go_to_step visits from which the character read
            // ends at the letter: in UTF-8 the start of the character before
            // it, and in malformed text possibly more than one.
            for (int back = E::utf8 ? 3 : 1; back >= 1; back--) {
                const int position = q - back;
                if (position <= tried || position < start || !reads_up_to(position, back, start)) continue;
                if (!starts_in(preceding, position)) continue;
                if (int r = attempt_at(position); r != 0) return r;
            }
            if (at != nullptr && starts_in(*at, q))
                if (int r = attempt_at(q); r != 0) return r;
            from = q + 1;
        }
    }

    // Go to X (forward), where X can hold only at a member of the group
    // `before` that comes just before one of the letters that are the
    // entries of the forward table `letters`, with a member of `after` just
    // after that letter (X reads the three characters): as
    // go_to_step_near(letters, before, step).  When each byte is a
    // character by itself (any byte in a single-byte encoding; in UTF-8,
    // when the word from the cursor is ASCII), both neighbours of each letter
    // are looked up together, and X is tried only where both are members.
    template <class B, class A, class F>
    int go_to_step_between(const TableRef<Direction::forward> &letters, const B &before, const A &after, F step) {
        const int start = z->cursor;
        if (backward || (E::utf8 && !ascii_from(start))) return go_to_step_near(letters, before, step);
        for (int from = start;;) {
            const int l = z->limit;
            const symbol *p = z->text;
            const int q = letters.next_start(p, from, l);
            if (q >= l) {
                z->cursor = l;
                return 0;
            }
            // Tested together, as the letter rarely has both: the bytes
            // around it are readable also at the word's ends (the buffer's
            // header before it, its tail after it).
            const bool both = (before.byte_member[p[q - 1]] & after.byte_member[p[q + 1]]) == 1;
            if (both & (q > start) & (q + 1 < l)) {
                z->cursor = q - 1;
                const int r = int(step());
                if (r < 0) return r;
                if (r > 0) {
                    z->cursor = q - 1;
                    return 1;
                }
            }
            from = q + 1;
        }
    }

    // In UTF-8, whether every byte from c up to the limit is below 0x80, so
    // that the word reads the same as single bytes (as_single_bytes); always
    // false in a single-byte encoding, where nothing would be gained.
    VK_INLINE bool ascii_utf8_from(int c) const {
        if constexpr (E::utf8)
            return ascii_from(c);
        else
            return false;
    }

    // The word read in a single-byte encoding.  In a word of ASCII bytes in
    // UTF-8 each byte is a character, so the single-byte forms of the tests
    // give the same answers (with groups that agree on ASCII bytes:
    // ascii_group), without looking for characters of two bytes.
    Word<encoding::ISO_8859_1> as_single_bytes() const { return Word<encoding::ISO_8859_1>(z); }

    // Every byte from c up to the limit is below 0x80; sixteen at a time
    // (a buffer has room for reading 16 bytes at any position up to its
    // capacity).
    VK_INLINE bool ascii_from(int c) const {
        const symbol *p = z->text;
        const int l = z->limit;
        for (; c < l; c += 16) {
#if defined(__SSE2__)
            unsigned high = unsigned(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + c))));
#else
            unsigned high = 0;
            for (int k = 0; k < 16; k++) high |= unsigned(p[c + k] >> 7) << k;
#endif
            // Bytes from l on may be flagged too.
            if (l - c < 16) high &= (1u << (l - c)) - 1;
            if (high != 0) return false;
        }
        return true;
    }

  private:
    // The group tests of engine/ops.h (grouping, grouping_b) with the same
    // results and cursor moves: -1 at the limit, the width of the character
    // that fails the test (the cursor before it), or 0 when the character
    // passed (Repeat: never, the test moves on over every character that
    // passes).  A byte that is a character by itself (any byte in a
    // single-byte encoding, an ASCII byte in UTF-8) is looked up in the
    // group's byte table, a two-byte UTF-8 character is decoded here, and
    // any other sequence out of line.
    template <bool In, bool Repeat, class G>
    VK_INLINE int group_test(const G &g) {
        const symbol *p = z->text;
        int c = z->cursor;
        int result;
        if (backward) {
            const int lb = z->limit_backward;
            for (;;) {
                if (c <= lb) {
                    result = -1;
                    break;
                }
                const symbol b = p[c - 1];
                const unsigned m = g.byte_member[b];
                if (m == unsigned(In)) {
                    c--;
                } else if (!E::utf8 || m < 2) {
                    result = 1;
                    break;
                } else [[unlikely]] {
                    bool member;
                    int w;
                    if (c - 1 > lb && p[c - 2] >= 0xC0) {
                        member = g.has_two_byte(p[c - 2], b);
                        w = 2;
                    } else {
                        w = utf8_member_backward(p, c, lb, g.bitmap.data(), g.min, g.max, &member);
                    }
                    if (member != In) {
                        result = w;
                        break;
                    }
                    c -= w;
                }
                if (!Repeat) {
                    result = 0;
                    break;
                }
            }
        } else {
            const int l = z->limit;
#if defined(__SSE2__)
            // A repeated test passes over 16 bytes at a time while each is a
            // character by itself that passes, and stops at the first one
            // that fails (as the loop below would) or that needs decoding
            // (in UTF-8, a byte of 0x80 or more), which the loop below then
            // takes on.  A buffer has room for reading 16 bytes at any
            // position up to its capacity.
            if (Repeat && g.byte_scan)
                while (c < l) {
                    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + c));
                    const unsigned members =
                        unsigned(_mm_movemask_epi8(bytes_among(x, g.member_bytes, g.member_byte_count)));
                    const unsigned multibyte = E::utf8 ? unsigned(_mm_movemask_epi8(x)) : 0;
                    const unsigned stops = ((In ? ~members : members) | multibyte) & 0xFFFF;
                    if (stops == 0) {
                        c = l - c > 16 ? c + 16 : l;
                        continue;
                    }
                    const int at = __builtin_ctz(stops);
                    if (at >= l - c) {
                        c = l;
                    } else {
                        c += at;
                        if ((multibyte >> at & 1) == 0) {
                            z->cursor = c;
                            return 1;
                        }
                    }
                    break;
                }
#endif
            for (;;) {
                if (c >= l) {
                    result = -1;
                    break;
                }
                const symbol b = p[c];
                const unsigned m = g.byte_member[b];
                if (m == unsigned(In)) {
                    c++;
                } else if (!E::utf8 || m < 2) {
                    result = 1;
                    break;
                } else [[unlikely]] {
                    bool member;
                    int w;
                    if (unsigned(b - 0xC0) < 0x20 && c + 1 < l) {
                        member = g.has_two_byte(b, p[c + 1]);
                        w = 2;
                        // In alphabets such as Cyrillic every letter is
                        // two bytes long: a repeated test goes on here over
                        // the two-byte characters that pass, each read as
                        // the loop would read it (a lead byte with a byte
                        // after it before the limit), and leaves any other
                        // character to the loop.
                        if constexpr (Repeat)
                            while (member == In && c + 3 < l && unsigned(p[c + 2] - 0xC0) < 0x20) {
                                c += 2;
                                member = g.has_two_byte(p[c], p[c + 1]);
                            }
                    } else {
                        w = utf8_member_forward(p, c, l, g.bitmap.data(), g.min, g.max, &member);
                    }
                    if (member != In) {
                        result = w;
                        break;
                    }
                    c += w;
                }
                if (!Repeat) {
                    result = 0;
                    break;
                }
            }
        }
        z->cursor = c;
        return result;
    }

    // The character at `position` (before the limit) is a member of g.
    template <class G>
    VK_INLINE bool starts_in(const G &g, int position) const {
        const symbol *p = z->text;
        const symbol b = p[position];
        if (!E::utf8 || b < 0x80) return g.byte_member[b] == 1;
        int v;
        vk::decode_forward(p, position, z->limit, &v);
        return vk::member(g.bitmap.data(), g.min, g.max, v);
    }

    // Whether a forward scan that steps with next() from `start` stops at
    // `position`, and the character it reads there is `width` bytes long
    // (with position + width before the limit).  In UTF-8 it stops at
    // every byte but a continuation byte that follows a lead byte, directly
    // or over other continuation bytes, and reads as decode_forward does.
    VK_INLINE bool reads_up_to(int position, int width, int start) const {
        const symbol *p = z->text;
        const symbol b = p[position];
        if constexpr (!E::utf8) {
            return true;
        } else {
            if (width == 3) return b >= 0xE0;
            if (width == 2) return b >= 0xC0 && b <= 0xDF;
            if (b < 0x80) return true;
            if (b >= 0xC0) return false;
            int k = position;
            while (k > start && p[k] >= 0x80 && p[k] <= 0xBF) k--;
            return p[k] < 0xC0;
        }
    }

    // Completes a go-past search over a group: steps over the character found.
    VK_INLINE bool pass(int width) {
        if (width < 0) return false;
        z->cursor += backward ? -width : width;
        return true;
    }

    template <class F>
    VK_INLINE int attempt(int saved, F step) {
        restore(saved);
        return int(step());
    }

    template <class F>
    VK_INLINE int search_for(F step, bool past) {
        for (;;) {
            int m = save();
            int r = int(step());
            if (r < 0) return r;
            if (r > 0) {
                if (!past) restore(m);
                return 1;
            }
            restore(m);
            if (!next()) return 0;
        }
    }

    VK_INLINE static int edited(int engine_result) { return engine_result < 0 ? engine_result : 1; }

    VK_env *z;
    bool backward = false;
};

// A table entry's condition written once for every encoding as a test on
// the word, `bool Test(Word<E> &)`, turned into the plain routine the table
// search calls with the environment.  The search calls it in the middle of a
// backward search, at the start of the matched entry, and puts the cursor
// back afterwards.  Each encoding gets its own routine, so rows that use one
// are written as a variable template over E:
//
//     template <class E>
//     constexpr Row rows[] = {{"seen", -1, as_condition<E, after_long_vowel<E>>}, ...};
//     ... backward_table<E, rows<E>> ...
template <class E, bool (*Test)(Word<E> &)>
int as_condition(VK_env *env) {
    Word<E> w = Word<E>::in_backward_search(env);
    return Test(w) ? 1 : 0;
}

}  // namespace vk

#endif
