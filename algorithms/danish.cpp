// Danish: one region at the front of the word, then backward edits at its end:
// strip an ending, shorten a final consonant pair, drop "st" after "ig" and
// strip or rewrite a secondary ending, and reduce a doubled final consonant.
// All but the "st" rule are confined to region 1.
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row endings_rows[] = {
    {"hed", 1},    {"ethed", 1}, {"ered", 1},    {"e", 1},      {"erede", 1},   {"ende", 1},
    {"erende", 1}, {"ene", 1},   {"erne", 1},    {"ere", 1},    {"en", 1},      {"heden", 1},
    {"eren", 1},   {"er", 1},    {"heder", 1},   {"erer", 1},   {"s", 2},       {"heds", 1},
    {"es", 1},     {"endes", 1}, {"erendes", 1}, {"enes", 1},   {"ernes", 1},   {"eres", 1},
    {"ens", 1},    {"hedens", 1}, {"erens", 1},  {"ers", 1},    {"ets", 1},     {"erets", 1},
    {"et", 1},     {"eret", 1},
};

constexpr Row final_pairs_rows[] = {
    {"gd", -1}, {"dt", -1}, {"gt", -1}, {"kt", -1},
};

constexpr Row secondary_endings_rows[] = {
    {"ig", 1}, {"lig", 1}, {"elig", 1}, {"els", 1}, {"løst", 2},
};

template <class E>
struct Danish {
    static constexpr int strings = 1, ints = 2, flags = 0;
    enum Slot { region1, region1_floor };
    enum String { last_consonant };

    static constexpr auto &vowel = group<E, "aeiouyåæø">;
    static constexpr auto &s_preceder = group<E, "abcdfghjklmnoprtvyzå">;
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

    // Removes the last letter of a listed final pair whose two letters lie in
    // region 1.
    static int shorten_final_pair(Word<E> &w) {
        if (!entry_may_end_here<final_pairs_rows>(w)) return 0;
        VK_REQUIRE(w.lookahead([&] { return w.search_in_region(final_pairs, w.var(region1)); }));
        w.mark_slice_end();
        VK_REQUIRE(w.next());
        w.mark_slice_start();
        return w.del();
    }

    // A final "st" after "ig" goes, wherever it lies in the word.
    static int strip_st_after_ig(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("st"_s));
        w.mark_slice_start();
        VK_REQUIRE(w.eq("ig"_s));
        return w.del();
    }

    static int strip_secondary_ending(Word<E> &w) {
        // The next search starts at the end of the word as this rule left it.
        VK_TRY(w.isolated([&] { return strip_st_after_ig(w); }));
        // Most words end in none of the five endings: the search is left out
        // where the last three bytes end none.
        if (!entry_may_end_here<secondary_endings_rows>(w)) return 0;
        switch (w.search_in_region(secondary_endings, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                VK_TRY(w.del());
                return w.optional([&] { return shorten_final_pair(w); });
            case 2:
                return w.replace("løs"_s);
        }
        return 1;
    }

    // Whether the word may end with one character written twice, judged by
    // its last two bytes: a character that ends in an ASCII byte is that one
    // byte, so the two must be equal; one that ends in another byte may be a
    // longer UTF-8 sequence and is always let through.  Where it says no,
    // reduce_final_double would copy the last character and not find it
    // again before it.
    static bool may_end_with_double(const Word<E> &w) {
        const int c = w.cursor();
        if (c - w.limit_backward() < 2) return true;
        const symbol last = w.text()[c - 1];
        if (E::utf8 && last >= 0x80) return true;
        return w.text()[c - 2] == last;
    }

    // Deletes the last letter when it is a consonant in region 1 and the
    // letter before it (anywhere in the word) is the same.
    static int reduce_final_double(Word<E> &w) {
        if (w.cursor() < w.var(region1)) return 0;
        if (!may_end_with_double(w)) return 0;
        int r = w.restricted_to(w.var(region1), [&] {
            w.mark_slice_end();
            VK_REQUIRE(w.not_in(vowel));
            w.mark_slice_start();
            return w.copy_slice_to(last_consonant);
        });
        if (r <= 0) return r;
        VK_REQUIRE(w.eq_string(last_consonant));
        return w.del();
    }

    static int stem(Word<E> &w) {
        VK_TRY(w.isolated([&] { return compute_region1(w); }));
        w.backward_mode();
        // Each step may fail, and each starts at the current end of the word,
        // whatever the step before it did (the "løst" rewrite leaves the
        // cursor three letters short of it).
        VK_TRY(w.isolated([&] { return strip_ending(w); }));
        VK_TRY(w.isolated([&] { return shorten_final_pair(w); }));
        VK_TRY(w.isolated([&] { return strip_secondary_ending(w); }));
        VK_TRY(w.isolated([&] { return reduce_final_double(w); }));
        w.forward_mode();
        return 1;
    }
};

}  // namespace

VK_VARIANT(danish, Danish, ISO_8859_1)
VK_VARIANT(danish, Danish, UTF_8)
