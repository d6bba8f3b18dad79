// Norwegian: one region at the front of the word, then three optional edits at
// its end, each confined to region 1: strip or rewrite an ending, shorten a
// final "dt" or "vt", strip a secondary ending.
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row endings_rows[] = {
    {"a", 1},     {"e", 1},      {"ede", 1},   {"ande", 1},    {"ende", 1}, {"ane", 1},
    {"ene", 1},   {"hetene", 1}, {"erte", 3},  {"en", 1},      {"heten", 1}, {"ar", 1},
    {"er", 1},    {"heter", 1},  {"s", 2},     {"as", 1},      {"es", 1},   {"edes", 1},
    {"endes", 1}, {"enes", 1},   {"hetenes", 1}, {"ens", 1},   {"hetens", 1}, {"ers", 1},
    {"ets", 1},   {"et", 1},     {"het", 1},   {"ert", 3},     {"ast", 1},
};

constexpr Row final_pairs_rows[] = {
    {"dt", -1}, {"vt", -1},
};

constexpr Row secondary_endings_rows[] = {
    {"leg", 1}, {"eleg", 1}, {"ig", 1},  {"eig", 1},  {"lig", 1},     {"elig", 1},
    {"els", 1}, {"lov", 1},  {"elov", 1}, {"slov", 1}, {"hetslov", 1},
};

template <class E>
struct Norwegian {
    static constexpr int strings = 0, ints = 2, flags = 0;
    enum Slot { region1, region1_floor };

    static constexpr auto &vowel = group<E, "aeiouyåæø">;
    static constexpr auto &s_preceder = group<E, "bcdfghjlmnoprtvyz">;
    static constexpr auto endings = backward_table<E, endings_rows>;
    static constexpr auto final_pairs = backward_table<E, final_pairs_rows>;
    static constexpr auto secondary_endings = backward_table<E, secondary_endings_rows>;

    // Region 1 starts after the first consonant that follows a vowel, but
    // never before the fourth character.
    static int compute_region1(Word<E> &w) {
        w.var(region1) = w.limit();
        int start = w.cursor();
        VK_REQUIRE(w.hop(3));
        w.var(region1_floor) = w.cursor();
        w.set_cursor(start);
        VK_REQUIRE(w.go_to(vowel));
        VK_REQUIRE(w.go_past_non(vowel));
        w.var(region1) = w.cursor();
        if (w.var(region1) < w.var(region1_floor)) w.var(region1) = w.var(region1_floor);
        return 1;
    }

    // What may stand before a final "s" that goes on its own: a letter of
    // s_preceder, or a "k" after a consonant.  It may lie before region 1.
    static int s_may_go(Word<E> &w) {
        return w.alternatives([&] { return w.in(s_preceder); },
                              [&] { return w.eq("k"_s) && w.not_in(vowel); });
    }

    static int strip_ending(Word<E> &w) {
        switch (w.search_in_region(endings, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                return w.del();
            case 2:
                VK_REQUIRE(w.lookahead([&] { return s_may_go(w); }));
                return w.del();
            case 3:
                return w.replace("er"_s);
        }
        return 1;
    }

    // Removes the "t" of a final "dt" or "vt" whose two letters lie in region 1.
    // Most words end in neither: the search is left out where the last bytes
    // end neither.
    static int shorten_final_pair(Word<E> &w) {
        if (!entry_may_end_here<final_pairs_rows>(w)) return 0;
        VK_REQUIRE(w.lookahead([&] { return w.search_in_region(final_pairs, w.var(region1)); }));
        w.mark_slice_end();
        VK_REQUIRE(w.next());
        w.mark_slice_start();
        return w.del();
    }

    // Most words end in none of the secondary endings: the search is left
    // out where the last three bytes end none.
    static int strip_secondary_ending(Word<E> &w) {
        if (!entry_may_end_here<secondary_endings_rows>(w)) return 0;
        VK_REQUIRE(w.search_in_region(secondary_endings, w.var(region1)));
        return w.del();
    }

    static int stem(Word<E> &w) {
        VK_TRY(w.isolated([&] { return compute_region1(w); }));
        w.backward_mode();
        // Each step may fail, and each starts at the current end of the word,
        // whatever the step before it did (rewriting "erte" or "ert" as "er"
        // leaves the cursor two letters short of it).
        VK_TRY(w.isolated([&] { return strip_ending(w); }));
        VK_TRY(w.isolated([&] { return shorten_final_pair(w); }));
        VK_TRY(w.isolated([&] { return strip_secondary_ending(w); }));
        w.forward_mode();
        return 1;
    }
};

}  // namespace

VK_VARIANT(norwegian, Norwegian, ISO_8859_1)
VK_VARIANT(norwegian, Norwegian, UTF_8)
