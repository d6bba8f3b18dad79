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
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <vuverev/api.h>
#include "engine/encoding.h"
#ifdef VUVEREV_COLLECT_STRINGS
#include "engine/collect.h"
#endif

namespace vk {

// ---------------------------------------------------------------------------
// Character groups

template <std::size_t Bytes>
struct Group {
    int min;
    int max;
    std::array<unsigned char, Bytes> bitmap;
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
        for (std::size_t i = 0; i < Members.size;) {
            int v = group_value<E>(next_code_point(Members.chars, i)) - min;
            g.bitmap[std::size_t(v >> 3)] |= static_cast<unsigned char>(1 << (v & 7));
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
};

enum class Direction { forward, backward };

template <std::size_t N, std::size_t Pool>
struct TableData {
    std::array<symbol, Pool> pool{};
    std::array<int, N> offset{};
    std::array<int, N> length{};
    std::array<int, N> shorter{};
    std::array<int, N> result{};
    std::array<int (*)(VK_env *), N> condition{};
    // For the quick pre-test: the length of the shortest non-empty entry (0:
    // no pre-test), the set of bytes that those entries have at the place
    // each of them has one (the last byte of a backward entry, byte
    // min_length - 1 of a forward one), and the result of the empty entry
    // (0 when there is none).
    int min_length = 0;
    std::array<std::uint32_t, 8> edge_bytes{};
    int empty_result = 0;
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

    static constexpr TableData<n, pool_size()> build() {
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
        TableData<n, pool_size()> t{};
        int pos = 0;
        for (std::size_t i = 0; i < n; i++) {
            std::size_t r = order[i];
            t.offset[i] = pos;
            t.length[i] = length[r];
            for (int k = 0; k < length[r]; k++) t.pool[std::size_t(pos + k)] = scratch[std::size_t(offset[r] + k)];
            pos += length[r];
            t.result[i] = Rows[r].result;
            t.condition[i] = Rows[r].condition;
            if (Rows[r].result == 0) throw "a table result is never 0";
        }
        // An empty entry with a condition would have to be tried: no pre-test then.
        bool conditional_empty = false;
        for (std::size_t i = 0; i < n; i++) {
            if (t.length[i] > 0 && (t.min_length == 0 || t.length[i] < t.min_length))
                t.min_length = t.length[i];
            if (t.length[i] == 0) {
                t.empty_result = t.result[i];
                conditional_empty = t.condition[i] != nullptr;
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
        return t;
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

    // The quick pre-test: false when no non-empty entry can match at the
    // cursor, so that the search may be skipped: it would return
    // `empty_result` (0 without an empty entry) and leave the cursor.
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
};

template <class E, const auto &Rows>
inline constexpr TableRef<Direction::backward> backward_table{
    TableBuilder<E, Rows, Direction::backward>::entries.data(), int(std::size(Rows)),
    TableBuilder<E, Rows, Direction::backward>::data.min_length,
    TableBuilder<E, Rows, Direction::backward>::data.edge_bytes.data(),
    TableBuilder<E, Rows, Direction::backward>::data.empty_result};

template <class E, const auto &Rows>
inline constexpr TableRef<Direction::forward> forward_table{
    TableBuilder<E, Rows, Direction::forward>::entries.data(), int(std::size(Rows)),
    TableBuilder<E, Rows, Direction::forward>::data.min_length,
    TableBuilder<E, Rows, Direction::forward>::data.edge_bytes.data(),
    TableBuilder<E, Rows, Direction::forward>::data.empty_result};

}  // namespace vk

#endif
