// Quick tests before a table search, judged by the last three bytes (or
// four): whether an entry of a backward table may end at the cursor, and
// whether what is left of the word may be wholly an entry.  Where none may,
// the search would find nothing (or nothing that the step takes), and a step
// may leave it out.
#ifndef VUVEREV_ENGINE_ENDINGS_H
#define VUVEREV_ENGINE_ENDINGS_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/routine.h"
#include "engine/table.h"

namespace vk {

// The slots of an ending map (TableEndings below): for each pair of a last
// byte and the byte before it, one bit per value of the low five bits of
// the byte before those.
using EndingSlots = std::array<std::uint32_t, 32 * 32>;

constexpr std::size_t ending_slot(symbol last, symbol second) {
    return std::size_t(last & 31) << 5 | std::size_t(second & 31);
}

// Marks in `slots` the ending of the n bytes before `end`, as an entry of
// n bytes marks its table's slots (TableEndings).
constexpr void mark_ending(EndingSlots &slots, const symbol *end, int n) {
    constexpr std::uint32_t all = ~std::uint32_t(0);
    if (n == 0) {
        for (std::uint32_t &bits : slots) bits = all;
    } else if (n == 1) {
        for (int second = 0; second < 32; second++) slots[ending_slot(end[-1], symbol(second))] = all;
    } else if (n == 2) {
        slots[ending_slot(end[-1], end[-2])] = all;
    } else {
        slots[ending_slot(end[-1], end[-2])] |= std::uint32_t(1) << (end[-3] & 31);
    }
}

// Whether `slots` hold the ending of the three bytes before `end`: 1 or 0.
constexpr unsigned ending_marked(const EndingSlots &slots, const symbol *end) {
    return slots[ending_slot(end[-1], end[-2])] >> (end[-3] & 31) & 1;
}

// Calls mark(bytes, n) with each row of `Rows` encoded in E.
template <class E, const auto &Rows, class Mark>
constexpr void for_each_encoded_row(Mark mark) {
    for (const Row &row : Rows) {
        const std::size_t size = text_size(row.text);
        std::array<symbol, 64> bytes{};
        if (encoded_size<E>(row.text, size) > 64) throw "an entry of at most 64 bytes";
        mark(bytes.data(), encode<E>(row.text, size, bytes.data()));
    }
}

// The bytes that end the entries of a backward table written as `Rows`,
// in encoding E.  A pair of a last byte and the byte before it is a slot
// of their low five bits (the lower-case ASCII letters have distinct ones);
// each slot holds the bytes that the entries of three bytes or more ending
// with such a pair have before it, one bit per value of their low five
// bits.  An entry of two bytes sets every bit of its slot; one of a single
// byte, every bit of each slot of its last byte; the empty entry, every
// bit.  Bytes that share a slot or a bit share the answer, which lets more
// places pass the test, never fewer.
template <class E, const auto &Rows>
struct TableEndings {
    static constexpr EndingSlots build() {
        EndingSlots before{};
        for_each_encoded_row<E, Rows>([&](const symbol *bytes, int n) { mark_ending(before, bytes + n, n); });
        return before;
    }

    static constexpr EndingSlots before = build();
};

// Whether an entry of the backward table written as `Rows` may end at the
// cursor: false only when the cursor has three bytes or more before it
// down to the backward limit and the last three of them end no entry, so
// that a search of the table there finds nothing (also with the backward
// limit raised, and whatever the entries' conditions).  A coverage build
// says yes, so that every search such a test leaves out is made.
template <const auto &Rows, class E>
bool entry_may_end_here(const Word<E> &w) {
#ifdef VUVEREV_TABLE_COVERAGE
    return true;
#endif
    using T = TableEndings<E, Rows>;
    const int c = w.cursor();
    if (c - w.limit_backward() < 3) return true;
    return ending_marked(T::before, w.text() + c) != 0;
}

// Whether what is left of the word in the mode's direction (forward: from
// the cursor to the limit; backward: from the backward limit to the cursor)
// may be wholly an entry of the table written as `Rows`: false only when it
// has three bytes or more and its last three end no entry, so that a search
// for an entry that covers all of it finds none.  A coverage build says
// yes, so that every search such a test leaves out is made.
template <const auto &Rows, class E>
bool rest_may_be_entry(const Word<E> &w) {
#ifdef VUVEREV_TABLE_COVERAGE
    return true;
#endif
    using T = TableEndings<E, Rows>;
    const bool backward = w.in_backward_mode();
    const int from = backward ? w.limit_backward() : w.cursor();
    const int to = backward ? w.cursor() : w.limit();
    if (to - from < 3) return true;
    return ending_marked(T::before, w.text() + to) != 0;
}

// The bytes that end the entries of a backward table written as `Rows`,
// in encoding E, looked at four bytes deep.  The entries of three bytes or
// fewer fill `short_end` as TableEndings fills its slots; each entry of
// four bytes or more sets a bit in `long_end` as an entry of three bytes
// would (its last three bytes), and one in `long_before` for the three
// bytes before its last one (the slot of its second and third bytes from
// the end, the bit of its fourth).
template <class E, const auto &Rows>
struct TableEndings4 {
    struct Maps {
        EndingSlots short_end{}, long_end{}, long_before{};
    };

    static constexpr Maps build() {
        Maps m{};
        for_each_encoded_row<E, Rows>([&](const symbol *bytes, int n) {
            if (n <= 3) {
                mark_ending(m.short_end, bytes + n, n);
            } else {
                mark_ending(m.long_end, bytes + n, 3);
                mark_ending(m.long_before, bytes + n - 1, 3);
            }
        });
        return m;
    }

    static constexpr Maps maps = build();
};

// Whether an entry of the backward table written as `Rows` may end at the
// cursor, as entry_may_end_here says, more sharply where the cursor has
// four bytes or more before it down to the backward limit: false there
// unless an entry of three bytes or fewer may end at the cursor (judged by
// the last three bytes), or one of four bytes or more may, judged by the
// last three bytes and again by the three before the last one.  So it says
// no wherever entry_may_end_here does, and also where the last three bytes
// end only longer entries and the byte before them is none of theirs (the
// "mos" of "amos" against an entry "ismos", say); the search it leaves out
// would find nothing, also with the backward limit raised.  A coverage
// build says yes.
template <const auto &Rows, class E>
bool entry_may_end_here4(const Word<E> &w) {
#ifdef VUVEREV_TABLE_COVERAGE
    return true;
#endif
    using T = TableEndings4<E, Rows>;
    const int c = w.cursor();
    if (c - w.limit_backward() < 4) return entry_may_end_here<Rows>(w);
    const symbol *end = w.text() + c;
    // The three are looked up without a branch between them: which of them
    // holds is hard to foresee.
    return (ending_marked(T::maps.short_end, end) |
            (ending_marked(T::maps.long_end, end) & ending_marked(T::maps.long_before, end - 1))) != 0;
}

}  // namespace vk

#endif
