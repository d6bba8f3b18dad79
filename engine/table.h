// Character groups and prefix/suffix tables, built at compile time from the
// UTF-8 text of an algorithm's source for each encoding variant.
//
// A table is written once, in any order, as rows of (string, result[,
// condition]).  For each encoding the compiler encodes the strings, sorts the
// rows as the search needs (by bytes for a forward table, by reversed bytes
// for a backward one), derives the `shorter` links and rejects duplicates:
// a table that cannot be searched does not build.
#ifndef VUVEREV_ENGINE_TABLE_H
#define VUVEREV_ENGINE_TABLE_H

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <vuverev/api.h>
#include "engine/encoding.h"
#ifdef VUVEREV_COLLECT_STRINGS
#include "engine/collect.h"
#endif
#ifdef VUVEREV_TABLE_COVERAGE
#include "engine/table_coverage.h"
#endif

namespace vk {

#if defined(__SSE2__)
// The bytes of x that are one of the first n of `bytes` (an array or a
// pointer to bytes), each as 0xFF, the others 0.
template <class Bytes>
[[gnu::always_inline]] inline __m128i bytes_among(__m128i x, const Bytes &bytes, int n) {
    __m128i hits = _mm_setzero_si128();
    for (int k = 0; k < n; k++)
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(x, _mm_set1_epi8(char(bytes[std::size_t(k)]))));
    return hits;
}
#endif

// ---------------------------------------------------------------------------
// Character groups

// A group of more one-byte members than this is scanned a character at a
// time: comparing 16 bytes with each member would cost more than it saves.
constexpr int kMaxScannedMembers = 8;

// The region searches class a word's first 16 bytes once, as members or
// not: comparing them with each of up to this many one-byte members costs
// less than looking each byte up (French's vowels in ISO-8859-1 are 17).
constexpr int kMaxMaskedMembers = 20;

template <std::size_t Bytes>
struct Group {
    int min;
    int max;
    std::array<unsigned char, Bytes> bitmap;
    // What a group test learns from a byte alone: 1 for a member, 0 for a
    // non-member, so that it needs no decoding (every byte of a single-byte
    // encoding, the ASCII bytes in UTF-8); 2 for a byte of 0x80 or more in
    // UTF-8, where the character is decoded.
    std::array<unsigned char, 256> byte_member{};
    // In UTF-8, the members among the values a two-byte sequence can have
    // (0 to 2047), one bit each, so that such a character is tested without
    // a range check: one word per value of the lead byte's low five bits,
    // one bit in it per value of the continuation byte's low six.
    std::array<std::uint64_t, 32> two_byte_member{};
    // The members that are one byte (those with byte_member 1), for the group
    // scans that test 16 bytes at a time; `byte_scan` when there are some,
    // and few enough of them for that to pay; `byte_mask` when there are
    // some and at most kMaxMaskedMembers, for the region searches, which
    // compare 16 bytes with each of them once.  `member_byte_count` is
    // their number, 0 when there are more.
    std::array<unsigned char, kMaxMaskedMembers> member_bytes{};
    int member_byte_count = 0;
    bool byte_scan = false;
    bool byte_mask = false;
    // In UTF-8, the members of two bytes (0x80 to 0x7FF) as their lead and
    // continuation bytes, for scans that compare 16 bytes at a time with
    // each pair; `pair_scan` when there are few enough of them for that to
    // pay (none at all counts).
    std::array<unsigned char, kMaxScannedMembers> pair_leads{};
    std::array<unsigned char, kMaxScannedMembers> pair_nexts{};
    int pair_count = 0;
    bool pair_scan = false;

    // The two-byte character of lead byte `lead` and continuation byte
    // `next` (as decode_forward reads them: the lead's low five bits, the
    // other's low six) is a member.
    bool has_two_byte(symbol lead, symbol next) const {
        return (two_byte_member[std::size_t(lead & 0x1F)] >> (next & 0x3F) & 1) != 0;
    }
};

template <class E, FixedString Members>
struct GroupBuilder {
    static constexpr std::pair<int, int> range() {
        int lo = 0x7FFFFFFF, hi = -1;
        for (std::size_t i = 0; i < Members.size;) {
            int v = group_value<E>(next_code_point(Members.chars, i));
            if (v < lo) lo = v;
            if (v > hi) hi = v;
        }
        if (hi < 0) throw "a group needs at least one member";
        if (hi >= 1104) throw "group members must lie below 1104";
        return {lo, hi};
    }
    static constexpr int min = range().first;
    static constexpr int max = range().second;
    static constexpr Group<std::size_t((max - min) / 8 + 1)> build() {
        Group<std::size_t((max - min) / 8 + 1)> g{min, max, {}};
        if constexpr (E::utf8)
            for (int b = 0x80; b < 0x100; b++) g.byte_member[std::size_t(b)] = 2;
        for (std::size_t i = 0; i < Members.size;) {
            int v = group_value<E>(next_code_point(Members.chars, i));
            if (v < (E::utf8 ? 0x80 : 0x100)) g.byte_member[std::size_t(v)] = 1;
            if (E::utf8 && v < 2048) g.two_byte_member[std::size_t(v >> 6)] |= std::uint64_t(1) << (v & 0x3F);
            v -= min;
            g.bitmap[std::size_t(v >> 3)] |= static_cast<unsigned char>(1 << (v & 7));
        }
        int count = 0;
        for (int b = 0; b < 0x100; b++)
            if (g.byte_member[std::size_t(b)] == 1) {
                if (count < kMaxMaskedMembers) g.member_bytes[std::size_t(count)] = static_cast<unsigned char>(b);
                count++;
            }
        g.byte_scan = count > 0 && count <= kMaxScannedMembers;
        g.byte_mask = count > 0 && count <= kMaxMaskedMembers;
        g.member_byte_count = g.byte_mask ? count : 0;
        if constexpr (E::utf8) {
            int pairs = 0;
            // Members of three bytes or more are no pairs (they end the
            // scans that compare pairs).
            for (int v = min < 0x80 ? 0x80 : min; v <= max && v < 0x800; v++)
                if ((g.bitmap[std::size_t((v - min) >> 3)] >> ((v - min) & 7) & 1) != 0) {
                    if (pairs < kMaxScannedMembers) {
                        g.pair_leads[std::size_t(pairs)] = static_cast<unsigned char>(0xC0 | v >> 6);
                        g.pair_nexts[std::size_t(pairs)] = static_cast<unsigned char>(0x80 | (v & 0x3F));
                    }
                    pairs++;
                }
            g.pair_scan = pairs <= kMaxScannedMembers;
            g.pair_count = g.pair_scan ? pairs : 0;
        }
        return g;
    }
#ifdef VUVEREV_COLLECT_STRINGS
    static inline const Group<std::size_t((max - min) / 8 + 1)> group = collect::noted_group<E>(build());
#else
    static constexpr Group<std::size_t((max - min) / 8 + 1)> group = build();
#endif
};

// `group<E, "aeiouyäåö">`: the group of these characters in encoding E.
template <class E, FixedString Members>
inline constexpr const auto &group = GroupBuilder<E, Members>::group;

// ---------------------------------------------------------------------------
// Tables

struct Row {
    const char *text;  // UTF-8
    int result;
    int (*condition)(VK_env *) = nullptr;
    // Whether the row was given a condition.  Kept apart because a function's
    // address cannot be compared with null at compile time in every build
    // (the sanitizers' builds do not take it for non-null).
    bool conditional = false;

    constexpr Row(const char *t, int r) : text(t), result(r) {}
    constexpr Row(const char *t, int r, int (*c)(VK_env *))
        : text(t), result(r), condition(c), conditional(true) {}
};

enum class Direction { forward, backward };

// One non-empty entry as the search tests it.  Its key holds its bytes
// from the cursor on (forward: from its first byte; backward: from its
// last byte down), the byte next to the cursor highest, as the search's
// `key_at` holds the text's; `mask` has ones over the entry's bytes (up to
// 8: longer entries compare the rest byte by byte).  Entries of at most 8
// bytes without zero bytes then sort by key as the search orders them.
struct Probe {
    std::uint64_t key;
    std::uint64_t mask;
    int length;
    int index;    // the entry's place in search order
    int shorter;  // the probe of the longest shorter entry that matches where this one does, or -1
    int result;   // the entry's result
};

// The 8 bytes from p as one number whose lowest byte is the one at the
// lowest address, whatever the machine's byte order.
inline std::uint64_t read8(const symbol *p) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
    return x;
}

// The 8 bytes of the text next to the cursor c as a key (see Probe): for a
// forward search the bytes from c on, for a backward one those before c,
// the nearest byte highest.  Bytes beyond the limit are taken as they are
// (text, or the buffer's header or tail); the search checks an entry's
// length against the bytes available.
template <Direction D>
inline std::uint64_t key_at(const symbol *p, int c) {
    if constexpr (D == Direction::backward)
        return read8(p + c - 8);
    else
        return __builtin_bswap64(read8(p + c));
}

template <std::size_t N, std::size_t Pool, std::size_t Edges>
struct TableData {
    std::array<symbol, Pool> pool{};
    std::array<int, N> offset{};
    std::array<int, N> length{};
    std::array<int, N> shorter{};
    std::array<int, N> result{};
    std::array<int (*)(VK_env *), N> condition{};
    std::array<bool, N> has_condition{};
    // For the quick pre-test: the length of the shortest non-empty entry (0:
    // no pre-test), the set of bytes that those entries have at the place
    // each of them has one (the last byte of a backward entry, byte
    // min_length - 1 of a forward one), and the result of the empty entry
    // (0 when there is none).
    int min_length = 0;
    std::array<std::uint32_t, 8> edge_bytes{};
    int empty_result = 0;
    // For the search: the entries of 1 to 8 bytes as probes in search order,
    // which is the order of their keys, so that those of edge byte b (the
    // byte next to the cursor: the first of a forward entry, the last of a
    // backward one) are probe[edge_start[b - edge_min]] up to
    // probe[edge_start[b - edge_min + 1]]; the longer entries as probes
    // longest first; the empty entry is no probe.  After the probes come
    // stand-ins up to the farthest place a bisection of `steps` halvings
    // from a bucket's start reaches: they sort last and match nothing, and
    // lead on to the last probe.
    std::array<Probe, 2 * N> probe{};
    int steps = 0;
    std::array<Probe, N> long_probe{};
    int long_count = 0;
    int edge_min = 0;
    std::array<std::uint16_t, Edges + 1> edge_start{};
    // For each bucket, the bytes that its entries of `next_at` bytes or more
    // have at byte `next_at` from the cursor (the second, or in UTF-8 the
    // third when every entry has a lead byte second), as bit (byte % 64) of
    // a word; and the one entry of the bucket that is shorter (its probe),
    // or -1.  When the text's byte there has no bit, only that entry can
    // match.  A bucket with two shorter entries has every bit.  `next_test`:
    // whether the search makes the test.
    std::array<std::uint64_t, Edges> edge_next{};
    std::array<int, Edges> edge_short{};
    int next_at = 2;
    bool next_test = false;
    std::array<std::uint32_t, 8> edge_set{};  // the edge bytes of the non-empty entries
    // The same as one byte per value (1: an edge byte), so that the search
    // tests the byte next to the cursor with one load and no shift.
    std::array<unsigned char, 256> edge_map{};
    // For scanning a text for the places where an entry may begin (forward
    // tables without an empty entry): the column, a byte position that every
    // entry has, chosen to hold few lower-case ASCII letters (the bytes most
    // text is made of); its bytes; and for reading 8 bytes at a time, up to
    // three of them looked for exactly, and whether any byte of 0x80 or
    // more may be one (scan_usable: the column's bytes are covered so).
    int scan_column = 0;
    std::array<std::uint32_t, 8> column_set{};
    std::array<symbol, 3> scan_byte{};
    int scan_count = 0;
    bool scan_high = false;
    bool scan_usable = false;
    int empty_index = -1;  // -1: no empty entry
    bool conditional = false;  // some entry has a condition
};

constexpr std::size_t text_size(const char *s) { return std::string_view(s).size(); }

// Compares encoded strings a and b as the search orders them: byte by byte
// from the front (forward) or from the back (backward), unsigned, a string
// that is a prefix (suffix) of the other coming first.
template <Direction D>
constexpr int compare(const symbol *a, int na, const symbol *b, int nb) {
    for (int k = 0; k < na && k < nb; k++) {
        int x = D == Direction::forward ? a[k] : a[na - 1 - k];
        int y = D == Direction::forward ? b[k] : b[nb - 1 - k];
        if (x != y) return x - y;
    }
    return na - nb;
}

// True when b is a proper prefix (forward) or proper suffix (backward) of a.
template <Direction D>
constexpr bool contains_at_edge(const symbol *a, int na, const symbol *b, int nb) {
    if (nb >= na) return false;
    const symbol *edge = D == Direction::forward ? a : a + (na - nb);
    for (int k = 0; k < nb; k++)
        if (edge[k] != b[k]) return false;
    return true;
}

template <class E, const auto &Rows, Direction D>
struct TableBuilder {
    static constexpr std::size_t n = std::size(Rows);
    static_assert(n > 0, "a table needs at least one entry");

    static constexpr std::size_t pool_size() {
        std::size_t total = 1;
        for (const Row &r : Rows) total += std::size_t(encoded_size<E>(r.text, text_size(r.text)));
        return total;
    }

    // The smallest and the largest edge byte of the non-empty entries (0 and
    // 0 when there are none).
    static constexpr std::pair<int, int> edge_range() {
        int lo = 256, hi = -1;
        for (const Row &r : Rows) {
            std::array<symbol, pool_size()> bytes{};
            int len = encode<E>(r.text, text_size(r.text), bytes.data());
            if (len == 0) continue;
            int b = D == Direction::forward ? bytes[0] : bytes[std::size_t(len - 1)];
            if (b < lo) lo = b;
            if (b > hi) hi = b;
        }
        return hi < 0 ? std::pair<int, int>{0, 0} : std::pair<int, int>{lo, hi};
    }
    static constexpr std::size_t edges = std::size_t(edge_range().second - edge_range().first + 1);

    static constexpr TableData<n, pool_size(), edges> build() {
        // Encode every row in the order written.
        std::array<symbol, pool_size()> scratch{};
        std::array<int, n> offset{}, length{};
        int used = 0;
        for (std::size_t i = 0; i < n; i++) {
            offset[i] = used;
            length[i] = encode<E>(Rows[i].text, text_size(Rows[i].text), scratch.data() + used);
            used += length[i];
        }
        // Sort row indices into search order (insertion sort: tables are small).
        std::array<std::size_t, n> order{};
        for (std::size_t i = 0; i < n; i++) order[i] = i;
        for (std::size_t i = 1; i < n; i++) {
            for (std::size_t k = i; k > 0; k--) {
                std::size_t a = order[k - 1], b = order[k];
                int c = compare<D>(scratch.data() + offset[a], length[a], scratch.data() + offset[b],
                                   length[b]);
                if (c == 0) throw "duplicate table entry";
                if (c < 0) break;
                order[k - 1] = b;
                order[k] = a;
            }
        }
        TableData<n, pool_size(), edges> t{};
        int pos = 0;
        for (std::size_t i = 0; i < n; i++) {
            std::size_t r = order[i];
            t.offset[i] = pos;
            t.length[i] = length[r];
            for (int k = 0; k < length[r]; k++) t.pool[std::size_t(pos + k)] = scratch[std::size_t(offset[r] + k)];
            pos += length[r];
            t.result[i] = Rows[r].result;
            t.condition[i] = Rows[r].condition;
            t.has_condition[i] = Rows[r].conditional;
            if (Rows[r].result == 0) throw "a table result is never 0";
        }
        // An empty entry with a condition would have to be tried: no pre-test then.
        bool conditional_empty = false;
        for (std::size_t i = 0; i < n; i++) {
            if (t.length[i] > 0 && (t.min_length == 0 || t.length[i] < t.min_length))
                t.min_length = t.length[i];
            if (t.length[i] == 0) {
                t.empty_result = t.result[i];
                conditional_empty = t.has_condition[i];
            }
        }
        for (std::size_t i = 0; i < n; i++) {
            if (t.length[i] == 0) continue;
            int at = D == Direction::backward ? t.length[i] - 1 : t.min_length - 1;
            symbol b = t.pool[std::size_t(t.offset[i] + at)];
            t.edge_bytes[b >> 5] |= std::uint32_t(1) << (b & 31);
        }
        if (conditional_empty) t.min_length = 0;
        // The longest other entry that is a proper prefix (suffix) stands
        // before it in search order.
        for (std::size_t i = 0; i < n; i++) {
            t.shorter[i] = -1;
            for (std::size_t j = i; j-- > 0;) {
                if (contains_at_edge<D>(t.pool.data() + t.offset[i], t.length[i],
                                        t.pool.data() + t.offset[j], t.length[j]) &&
                    (t.shorter[i] < 0 || t.length[j] > t.length[std::size_t(t.shorter[i])]))
                    t.shorter[i] = int(j);
            }
        }
        build_probes(t);
        return t;
    }

    template <class Data>
    static constexpr void build_probes(Data &t) {
        t.edge_min = edge_range().first;
        std::array<int, n> probe_of{};  // entry -> its short probe, or -1
        std::size_t count = 0;
        auto make = [&](std::size_t i) {
            const int len = t.length[i];
            const symbol *e = t.pool.data() + t.offset[i];
            Probe pr{0, 0, len, int(i), -1, t.result[i]};
            for (int j = 0; j < len && j < 8; j++) {
                const int byte = D == Direction::forward ? e[j] : e[len - 1 - j];
                pr.key |= std::uint64_t(byte) << (8 * (7 - j));
                pr.mask |= std::uint64_t(0xFF) << (8 * (7 - j));
            }
            return pr;
        };
        for (std::size_t i = 0; i < n; i++) {
            probe_of[i] = -1;
            if (t.has_condition[i]) t.conditional = true;
            const int len = t.length[i];
            if (len == 0) {
                t.empty_index = int(i);
                continue;
            }
            for (int k = 0; k < len; k++)
                if (t.pool[std::size_t(t.offset[i] + k)] == 0) throw "a table entry holds no zero byte";
            const symbol *e = t.pool.data() + t.offset[i];
            const symbol edge_byte = D == Direction::forward ? e[0] : e[len - 1];
            t.edge_set[edge_byte >> 5] |= std::uint32_t(1) << (edge_byte & 31);
            t.edge_map[edge_byte] = 1;
            if (len > 8) {
                // Longest first.
                int at = t.long_count++;
                for (; at > 0 && t.long_probe[std::size_t(at - 1)].length < len; at--)
                    t.long_probe[std::size_t(at)] = t.long_probe[std::size_t(at - 1)];
                t.long_probe[std::size_t(at)] = make(i);
                continue;
            }
            probe_of[i] = int(count);
            t.probe[count++] = make(i);
        }
        for (std::size_t k = 0; k < count; k++) {
            if (k > 0 && !(t.probe[k - 1].key < t.probe[k].key)) throw "short entries must sort by key";
            // The entry's `shorter` link is the longest other entry that is a
            // proper prefix (suffix) of it: a shorter one, so a short probe
            // or the empty entry.
            const int s_entry = t.shorter[std::size_t(t.probe[k].index)];
            t.probe[k].shorter = s_entry < 0 ? -1 : probe_of[std::size_t(s_entry)];
        }
        choose_scan_column(t);
        int distinct = 0, ascii = 0;
        for (int b = 0; b < 256; b++) {
            if ((t.column_set[std::size_t(b >> 5)] >> (b & 31) & 1) == 0) continue;
            distinct++;
            if (b < 0x80) ascii++;
        }
        t.scan_high = distinct > 3;
        t.scan_usable = t.scan_high ? ascii <= 3 : true;
        for (int b = 0; b < 256 && t.scan_usable; b++) {
            if ((t.column_set[std::size_t(b >> 5)] >> (b & 31) & 1) == 0 || (t.scan_high && b >= 0x80)) continue;
            t.scan_byte[std::size_t(t.scan_count++)] = symbol(b);
        }
        // edge_start[b - edge_min]: the first probe whose edge byte is b or more.
        std::size_t k = 0;
        for (std::size_t b = 0; b <= edges; b++) {
            while (k < count && std::size_t(int(t.probe[k].key >> 56) - t.edge_min) < b) k++;
            t.edge_start[b] = std::uint16_t(k);
        }
        if (count > 0xFFFF) throw "a table holds at most 65535 entries";
        // In UTF-8, a second byte that is a lead byte only tells which
        // alphabet the letter before belongs to, which is rarely enough to
        // pass over a search: when every entry has one there (or has one
        // byte), the byte after it is tested instead.
        t.next_at = 3;
        for (std::size_t j = 0; j < count; j++)
            if (t.probe[j].length >= 2 && (!E::utf8 || (t.probe[j].key >> 48 & 0xFF) < 0xC0)) t.next_at = 2;
        for (std::size_t b = 0; b < edges; b++) t.edge_short[b] = -1;
        std::array<int, edges> shorter_count{};
        for (std::size_t j = 0; j < count; j++) {
            const std::size_t b = std::size_t(int(t.probe[j].key >> 56) - t.edge_min);
            if (t.probe[j].length >= t.next_at) {
                const int byte = int(t.probe[j].key >> (64 - 8 * t.next_at) & 0xFF);
                t.edge_next[b] |= std::uint64_t(1) << (byte & 63);
            } else {
                t.edge_short[b] = int(j);
                shorter_count[b]++;
            }
        }
        for (std::size_t b = 0; b < edges; b++) {
            if (shorter_count[b] > 1) t.edge_next[b] = ~std::uint64_t(0);
            if (t.edge_next[b] != ~std::uint64_t(0)) t.next_test = true;
        }
        // The halvings that take a bisection over the largest bucket.
        std::size_t largest = 0;
        for (std::size_t b = 0; b < edges; b++)
            if (std::size_t(t.edge_start[b + 1] - t.edge_start[b]) > largest)
                largest = std::size_t(t.edge_start[b + 1] - t.edge_start[b]);
        while ((std::size_t(1) << t.steps) < largest) t.steps++;
        for (std::size_t i = count; i < 2 * n; i++)
            t.probe[i] = Probe{~std::uint64_t(0), 0, 0x7FFFFFFF, -1, int(count) - 1, 0};
    }

    // The scan column: the first byte of every entry (the edge byte), or,
    // forward and without an empty entry, a later byte position that every
    // entry has and whose bytes are rarer in text: fewer lower-case ASCII
    // letters (the bytes most text is made of), then at most three bytes
    // (looked for exactly, not as any byte of 0x80 or more), then fewer
    // UTF-8 lead bytes (which many letters share), then fewer bytes.
    template <class Data>
    static constexpr void choose_scan_column(Data &t) {
        int shortest = 0x7FFFFFFF;
        for (std::size_t i = 0; i < n; i++)
            if (t.length[i] < shortest) shortest = t.length[i];
        auto column = [&](int j) {
            std::array<std::uint32_t, 8> set{};
            for (std::size_t i = 0; i < n; i++) {
                const symbol b = t.pool[std::size_t(t.offset[i] + j)];
                set[b >> 5] |= std::uint32_t(1) << (b & 31);
            }
            return set;
        };
        auto cost = [](const std::array<std::uint32_t, 8> &set) {
            int letters = 0, leads = 0, bytes = 0;
            for (int b = 0; b < 256; b++) {
                if ((set[std::size_t(b >> 5)] >> (b & 31) & 1) == 0) continue;
                bytes++;
                if (b >= 'a' && b <= 'z') letters++;
                if (b >= 0xC0) leads++;
            }
            return letters * 10000 + (bytes > 3 ? 1000 : 0) + leads * 10 + bytes;
        };
        t.column_set = t.edge_set;
        if (D != Direction::forward || t.empty_index >= 0) return;
        for (int j = 1; j < shortest; j++) {
            const auto set = column(j);
            if (cost(set) < cost(t.column_set)) {
                t.scan_column = j;
                t.column_set = set;
            }
        }
    }

    static constexpr auto data = build();

    static constexpr std::array<among_entry, n> make_entries() {
        std::array<among_entry, n> e{};
        for (std::size_t i = 0; i < n; i++)
            e[i] = among_entry{data.length[i], data.pool.data() + data.offset[i], data.shorter[i],
                               data.result[i], data.condition[i]};
        return e;
    }
#ifdef VUVEREV_COLLECT_STRINGS
    static inline const std::array<among_entry, n> entries = collect::noted_table<E>(make_entries());
#else
    static constexpr std::array<among_entry, n> entries = make_entries();
#endif
};

// A table ready for the search in direction D, in encoding E.
template <Direction D>
struct TableRef {
    const among_entry *entries;
    int count;
    int min_length;
    const std::uint32_t *edge_bytes;
    int empty_result;
    const Probe *probes;
    int steps;
    const Probe *long_probes;
    int long_count;
    int edge_min;
    int edges;
    const std::uint16_t *edge_start;
    const std::uint64_t *edge_next;
    const int *edge_short;
    int next_at;
    bool next_test;
    const unsigned char *edge_map;
    int scan_column;
    const std::uint32_t *column_set;
    const symbol *scan_byte;
    int scan_count;
    bool scan_high;
    bool scan_usable;
    int empty_index;
    bool conditional;

    // Some non-empty entry has `b` as its edge byte (its first byte, forward;
    // its last, backward).
    bool is_edge(symbol b) const { return edge_map[b] != 0; }

    // The byte can stand at the scan column of an entry.
    bool in_column(symbol b) const { return (column_set[b >> 5] >> (b & 31) & 1) != 0; }

    // The first position from c on (before l) where an entry may begin,
    // that is where the byte at the scan column (`scan_column` bytes on,
    // before l) is one of the column's, or l.  Sixteen (or eight) bytes at
    // a time are passed over when none of them can be; a buffer has room
    // for reading 16 bytes at any position up to its capacity
    // (engine/ops.h).
    [[gnu::always_inline]] int next_start(const symbol *p, int c, int l) const {
        c += scan_column;
        while (c < l) {
#if defined(__SSE2__)
            if (scan_usable) {
                // Bytes from l on may be flagged too: the scan then ends.
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + c));
                __m128i hits = scan_high ? x : _mm_setzero_si128();  // the high bit of a byte of 0x80 or more
                for (int k = 0; k < scan_count; k++)
                    hits = _mm_or_si128(hits, _mm_cmpeq_epi8(x, _mm_set1_epi8(char(scan_byte[k]))));
                const unsigned flags = unsigned(_mm_movemask_epi8(hits));
                if (flags == 0) {
                    c += 16;
                    continue;
                }
                c += __builtin_ctz(flags);
                if (c >= l) break;
            }
#else
            constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
            if (scan_usable) {
                // Bytes from l on may be flagged too: the scan then ends.
                const std::uint64_t x = read8(p + c);
                // A byte of each lane flagged where it may be a column byte;
                // the lowest flag always is a byte looked for.
                std::uint64_t flags = scan_high ? x & highs : 0;
                for (int k = 0; k < scan_count; k++) {
                    const std::uint64_t v = x ^ (ones * scan_byte[k]);
                    flags |= (v - ones) & ~v & highs;
                }
                if (flags == 0) {
                    c += 8;
                    continue;
                }
                c += __builtin_ctzll(flags) >> 3;
                if (c >= l) break;
            }
#endif
            if (in_column(p[c])) return c - scan_column;
            c++;
        }
        return l;
    }

    // The quick pre-test for a search of `entries` with find_among or
    // find_among_b: false when no non-empty entry can match at the cursor,
    // so that the search may be skipped: it would return `empty_result` (0
    // without an empty entry) and leave the cursor.  (`find` above makes
    // its own test of the byte next to the cursor.)
    bool may_match(const VK_env *z) const {
#ifdef VUVEREV_TABLE_COVERAGE
        return true;  // every search is made, so that coverage sees every table searched
#endif
        if (min_length == 0) return true;
        int at;
        if constexpr (D == Direction::backward) {
            if (z->cursor - z->limit_backward < min_length) return false;
            at = z->cursor - 1;
        } else {
            if (z->limit - z->cursor < min_length) return false;
            at = z->cursor + min_length - 1;
        }
        symbol b = z->text[at];
        return (edge_bytes[b >> 5] >> (b & 31) & 1) != 0;
    }

    // The table search: the longest entry that stands at the cursor (forward:
    // from it up to `limit`; backward: before it down to `limit_backward`)
    // and that its condition, if it has one, accepts.  Returns the entry's
    // result with the cursor at its far end, or 0.  Result and cursor are
    // those of find_among / find_among_b on `entries` in every case, also
    // when a condition rejects an entry (the cursor is then left at the far
    // end of the last entry tried, unless the empty entry is taken).
    //
    // The 8 bytes at the cursor are read once as a key; an entry matches
    // when its bytes agree with the key under its mask and it does not
    // cross the limit.  Entries longer than 8 bytes are tried first,
    // longest first.  Of the others, only those with the byte next to the
    // cursor are searched (a set of those bytes tells whether there are
    // any); when none of them of `next_at` bytes or more has the text's
    // byte at that place, only the shorter one can match; otherwise they
    // are searched by bisection for the last one whose key is not above
    // the text's, as find_among does; the entries that stand at the
    // cursor (also past the limit, the bytes there taken as they are) are
    // then on its chain of shorter entries, longest first, and the longest
    // that fits within the limit is the one sought.  Reading 8 bytes is safe at every position: a buffer has its
    // 8-byte header before the text and 8 bytes after its capacity
    // (engine/ops.h).
    [[gnu::always_inline]] int find(VK_env *z) const {
        const int c = z->cursor;
        const symbol *p = z->text;
        const int available = D == Direction::backward ? c - z->limit_backward : z->limit - c;
        if (available > 0) {
            const symbol edge = p[D == Direction::backward ? c - 1 : c];
            // Most searches end here: no entry has the byte next to the cursor.
            const bool bucket = is_edge(edge);
            if (long_count == 0 && !bucket) goto empty;
            const unsigned b = unsigned(edge - edge_min);
            const std::uint64_t t = key_at<D>(p, c);
            for (int k = 0; k < long_count; k++) {
                const Probe &pr = long_probes[k];
                if (((t ^ pr.key) & pr.mask) != 0 || !rest_matches(p, c, available, pr)) continue;
                if (int r = take(z, c, pr); r != 0) return r;
            }
            if (bucket) {
                // The same number of halvings for every bucket of the table,
                // so that the bisection has no branch: past a bucket's end
                // lie larger keys (those of the next buckets, then the
                // stand-ins), which it does not take.  In an empty bucket it
                // stays at the next bucket's first probe, which is too large.
                const Probe *base = probes + edge_start[b];
                int first;
                if (next_test && (edge_next[b] >> (t >> (64 - 8 * next_at) & 63) & 1) == 0) {
                    // No entry of next_at bytes or more has the text's byte
                    // there: only the shorter one, if any, can stand here.
                    first = edge_short[b];
                } else {
                    for (int step = (1 << steps) >> 1; step > 0; step >>= 1)
                        base = base[step].key <= t ? base + step : base;
                    first = base->key <= t ? int(base - probes) : -1;
                }
                for (int k = first; k >= 0; k = probes[k].shorter) {
                    const Probe &pr = probes[k];
                    if (((t ^ pr.key) & pr.mask) != 0) continue;
                    if (pr.length > available) continue;
                    if (int r = take(z, c, pr); r != 0) return r;
                }
            }
        }
    empty:
        if (empty_index >= 0) {
            const among_entry &e = entries[empty_index];
            z->cursor = c;
            if (!conditional || e.condition == nullptr) return chosen(empty_index, e.result);
            const int accepted = e.condition(z);
            z->cursor = c;
            if (accepted) return chosen(empty_index, e.result);
        }
        return chosen(-1, 0);
    }

  private:
    // A matching entry: the cursor goes to its far end, and its result is
    // returned unless its condition rejects it (0).
    [[gnu::always_inline]] int take(VK_env *z, int c, const Probe &pr) const {
        const int far_end = D == Direction::backward ? c - pr.length : c + pr.length;
        z->cursor = far_end;
        if (!conditional || entries[pr.index].condition == nullptr) return chosen(pr.index, pr.result);
        const int accepted = entries[pr.index].condition(z);
        z->cursor = far_end;
        return accepted ? chosen(pr.index, pr.result) : 0;
    }

    // The bytes of an entry longer than 8 beyond those the probe compared.
    bool rest_matches(const symbol *p, int c, int available, const Probe &pr) const {
        if (pr.length > available) return false;
        const symbol *chars = entries[pr.index].chars;
        return D == Direction::backward ? std::memcmp(p + c - pr.length, chars, std::size_t(pr.length - 8)) == 0
                                        : std::memcmp(p + c + 8, chars + 8, std::size_t(pr.length - 8)) == 0;
    }

    // A coverage build counts the entry each search chooses.
    int chosen([[maybe_unused]] int index, int result) const {
#ifdef VUVEREV_TABLE_COVERAGE
        table_coverage::searched(entries, count, index);
#endif
        return result;
    }
};

template <class E, const auto &Rows, Direction D>
inline constexpr TableRef<D> table_ref{
    TableBuilder<E, Rows, D>::entries.data(), int(std::size(Rows)),
    TableBuilder<E, Rows, D>::data.min_length,
    TableBuilder<E, Rows, D>::data.edge_bytes.data(),
    TableBuilder<E, Rows, D>::data.empty_result,
    TableBuilder<E, Rows, D>::data.probe.data(),
    TableBuilder<E, Rows, D>::data.steps,
    TableBuilder<E, Rows, D>::data.long_probe.data(),
    TableBuilder<E, Rows, D>::data.long_count,
    TableBuilder<E, Rows, D>::data.edge_min,
    int(TableBuilder<E, Rows, D>::edges),
    TableBuilder<E, Rows, D>::data.edge_start.data(),
    TableBuilder<E, Rows, D>::data.edge_next.data(),
    TableBuilder<E, Rows, D>::data.edge_short.data(),
    TableBuilder<E, Rows, D>::data.next_at,
    TableBuilder<E, Rows, D>::data.next_test,
    TableBuilder<E, Rows, D>::data.edge_map.data(),
    TableBuilder<E, Rows, D>::data.scan_column,
    TableBuilder<E, Rows, D>::data.column_set.data(),
    TableBuilder<E, Rows, D>::data.scan_byte.data(),
    TableBuilder<E, Rows, D>::data.scan_count,
    TableBuilder<E, Rows, D>::data.scan_high,
    TableBuilder<E, Rows, D>::data.scan_usable,
    TableBuilder<E, Rows, D>::data.empty_index,
    TableBuilder<E, Rows, D>::data.conditional};

// The length in bytes of the longest entry of `rows` in encoding E: a word
// (or the part of it a search may cover) that is longer cannot be wholly
// one of the entries.
template <class E, std::size_t N>
consteval int longest_entry(const Row (&rows)[N]) {
    int longest = 0;
    for (const Row &r : rows) {
        const int n = encoded_size<E>(r.text, text_size(r.text));
        if (n > longest) longest = n;
    }
    return longest;
}

template <class E, const auto &Rows>
inline constexpr TableRef<Direction::backward> backward_table = table_ref<E, Rows, Direction::backward>;

template <class E, const auto &Rows>
inline constexpr TableRef<Direction::forward> forward_table = table_ref<E, Rows, Direction::forward>;

}  // namespace vk

#endif
