// Swedish: one region at the front of the word, then three optional edits at
// its end, each confined to region 1: strip an ending, shorten a final
// consonant pair, strip or rewrite a secondary ending.
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row endings_rows[] = {
    {"a", 1},     {"arna", 1},  {"erna", 1},  {"heterna", 1}, {"orna", 1},  {"ad", 1},
    {"e", 1},     {"ade", 1},   {"ande", 1},  {"arne", 1},    {"are", 1},   {"aste", 1},
    {"en", 1},    {"anden", 1}, {"aren", 1},  {"heten", 1},   {"ern", 1},   {"ar", 1},
    {"er", 1},    {"heter", 1}, {"or", 1},    {"as", 1},      {"arnas", 1}, {"ernas", 1},
    {"ornas", 1}, {"es", 1},    {"ades", 1},  {"andes", 1},   {"ens", 1},   {"arens", 1},
    {"hetens", 1}, {"erns", 1}, {"at", 1},    {"andet", 1},   {"het", 1},   {"ast", 1},
    {"s", 2},
};

constexpr Row final_pairs_rows[] = {
    {"dd", -1}, {"gd", -1}, {"nn", -1}, {"dt", -1}, {"gt", -1}, {"kt", -1}, {"tt", -1},
};

constexpr Row secondary_endings_rows[] = {
    {"ig", 1}, {"lig", 1}, {"els", 1}, {"fullt", 3}, {"löst", 2},
};

template <class E>
struct Swedish {
    static constexpr int strings = 0, ints = 2, flags = 0;
    enum Slot { region1, region1_floor };

    static constexpr auto &vowel = group<E, "aeiouyäåö">;
    static constexpr auto &s_preceder = group<E, "bcdfghjklmnoprtvy">;
    static constexpr auto endings = backward_table<E, endings_rows>;
    static constexpr auto final_pairs = backward_table<E, final_pairs_rows>;
    static constexpr auto secondary_endings = backward_table<E, secondary_endings_rows>;

    // Region 1 starts after the first non-vowel that follows a vowel, but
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

    static int strip_ending(Word<E> &w) {
        switch (w.search_in_region(endings, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                return w.del();
            case 2:
                // The letter before the "s" may lie before region 1.
                VK_REQUIRE(w.lookahead([&] { return w.in(s_preceder); }));
                return w.del();
        }
        return 1;
    }

    // Removes the last letter of a listed final pair lying in region 1.  Most
    // words end in none: the search is left out where the last bytes end none.
    static int shorten_final_pair(Word<E> &w) {
        if (!entry_may_end_here<final_pairs_rows>(w)) return 0;
        VK_REQUIRE(w.lookahead([&] { return w.search_in_region(final_pairs, w.var(region1)); }));
        w.mark_slice_end();
        VK_REQUIRE(w.next());
        w.mark_slice_start();
        return w.del();
    }

    // Most words end in none of the five secondary endings: the search is
    // left out where the last three bytes end none.
    static int strip_secondary_ending(Word<E> &w) {
        if (!entry_may_end_here<secondary_endings_rows>(w)) return 0;
        switch (w.search_in_region(secondary_endings, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                return w.del();
            case 2:
                return w.replace("lös"_s);
            case 3:
                return w.replace("full"_s);
        }
        return 1;
    }

    static int stem(Word<E> &w) {
        VK_TRY(w.isolated([&] { return compute_region1(w); }));
        w.backward_mode();
        // Each step may fail, and each starts at the current end of the word,
        // whatever the step before it did.
        VK_TRY(w.isolated([&] { return strip_ending(w); }));
        VK_TRY(w.isolated([&] { return shorten_final_pair(w); }));
        VK_TRY(w.isolated([&] { return strip_secondary_ending(w); }));
        w.forward_mode();
        return 1;
    }
};

}  // namespace

VK_VARIANT(swedish, Swedish, ISO_8859_1)
VK_VARIANT(swedish, Swedish, UTF_8)
