// Porter: the classic five-stage suffix stripper for English.  A y that acts
// as a consonant is marked as Y first, two regions are found at the front of
// the word, then eight optional edits run at its end, each from the current
// end of the word; the markers turn back into y at the close.
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row plural_endings_rows[] = {
    {"s", 3}, {"ies", 2}, {"sses", 1}, {"ss", -1},
};

constexpr Row ed_ing_endings_rows[] = {
    {"ed", 2}, {"eed", 1}, {"ing", 2},
};

// The empty entry makes the search succeed on every word.
constexpr Row after_ed_ing_rows[] = {
    {"", 3},   {"bb", 2}, {"dd", 2}, {"ff", 2}, {"gg", 2}, {"bl", 1}, {"mm", 2},
    {"nn", 2}, {"pp", 2}, {"rr", 2}, {"at", 1}, {"tt", 2}, {"iz", 1},
};

constexpr Row long_suffixes_rows[] = {
    {"anci", 3},     {"enci", 2},     {"abli", 4},    {"eli", 6},      {"alli", 9},
    {"ousli", 12},   {"entli", 5},    {"aliti", 10},  {"biliti", 14},  {"iviti", 13},
    {"tional", 1},   {"ational", 8},  {"alism", 10},  {"ation", 8},    {"ization", 7},
    {"izer", 7},     {"ator", 8},     {"iveness", 13}, {"fulness", 11}, {"ousness", 12},
};

constexpr Row short_suffixes_rows[] = {
    {"icate", 2}, {"ative", 3}, {"alize", 1}, {"iciti", 2}, {"ical", 2}, {"ful", 3}, {"ness", 3},
};

constexpr Row region2_suffixes_rows[] = {
    {"ic", 1},  {"ance", 1}, {"ence", 1}, {"able", 1}, {"ible", 1}, {"ate", 1},   {"ive", 1},
    {"ize", 1}, {"iti", 1},  {"al", 1},   {"ism", 1},  {"ion", 2},  {"er", 1},    {"ous", 1},
    {"ant", 1}, {"ent", 1},  {"ment", 1}, {"ement", 1}, {"ou", 1},
};

constexpr Row y_letter_rows[] = {{"y", 1}};

template <class E>
struct Porter {
    static constexpr int strings = 0, ints = 2, flags = 1;
    enum Slot { region1, region2 };
    enum Flag { y_marked };

    static constexpr auto &vowel = group<E, "aeiouy">;
    static constexpr auto &vowel_or_wxy = group<E, "Yaeiouwxy">;
    static constexpr auto plural_endings = backward_table<E, plural_endings_rows>;
    static constexpr auto ed_ing_endings = backward_table<E, ed_ing_endings_rows>;
    static constexpr auto after_ed_ing = backward_table<E, after_ed_ing_rows>;
    static constexpr auto long_suffixes = backward_table<E, long_suffixes_rows>;
    static constexpr auto short_suffixes = backward_table<E, short_suffixes_rows>;
    static constexpr auto region2_suffixes = backward_table<E, region2_suffixes_rows>;
    static constexpr auto y_letter = forward_table<E, y_letter_rows>;

    // Replaces the slice (a y acting as a consonant) by the marker Y.
    static int mark_y(Word<E> &w) {
        VK_TRY(w.replace("Y"_s));
        w.flag(y_marked) = 1;
        return 1;
    }

    // A y at the word start or after a vowel is a consonant: mark it as Y so
    // that the vowel tests do not take it for a vowel.
    static int mark_y_consonants(Word<E> &w) {
        w.flag(y_marked) = 0;
        VK_TRY(w.isolated([&] {
            w.mark_slice_start();
            VK_REQUIRE(w.eq("y"_s));
            w.mark_slice_end();
            return mark_y(w);
        }));
        // Only the vowels before a y can match.
        return w.repeat([&] {
            VK_REQUIRE(w.go_to_step_near(y_letter, vowel, [&] {
                VK_REQUIRE(w.in(vowel));
                w.mark_slice_start();
                VK_REQUIRE(w.eq("y"_s));
                w.mark_slice_end();
                return 1;
            }));
            return mark_y(w);
        });
    }

    // Each region starts after the first non-vowel that follows a vowel,
    // region 2 counted from the start of region 1; both are found at once
    // (`limit` where the word ends first).
    static int find_regions(Word<E> &w) {
        const auto regions = w.vowel_regions(vowel);
        w.var(region1) = regions.first;
        w.var(region2) = regions.second;
        return 1;
    }

    // The text before the cursor ends in consonant, vowel, consonant, the
    // last consonant not being w, x or Y.  The cursor does not move.
    static int ends_in_cvc(Word<E> &w) {
        return w.lookahead([&] {
            VK_REQUIRE(w.not_in(vowel_or_wxy));
            VK_REQUIRE(w.in(vowel));
            VK_REQUIRE(w.not_in(vowel));
            return 1;
        });
    }

    static int strip_plural(Word<E> &w) {
        switch (w.search(plural_endings)) {
            case 0:
                return 0;
            case 1:
                return w.replace("ss"_s);
            case 2:
                return w.replace("i"_s);
            case 3:
                return w.del();
        }
        return 1;  // "ss": the word keeps it
    }

    // After "ed" or "ing" has gone (the cursor at the word end): give the
    // stem back an "e" or drop one letter of a final double consonant.
    static int tidy_after_ed_ing(Word<E> &w) {
        int r = w.lookahead([&] { return w.search(after_ed_ing); });
        switch (r) {
            case 1:
                return w.insert("e"_s);
            case 2:
                w.mark_slice_end();
                VK_REQUIRE(w.next());
                w.mark_slice_start();
                return w.del();
            case 3:
                if (w.cursor() != w.var(region1)) return 0;
                VK_REQUIRE(ends_in_cvc(w));
                return w.insert("e"_s);
        }
        return r;
    }

    // Here and in the suffix steps below, the search is left out where the
    // last three bytes end no entry of its table (as in most words): it
    // would find nothing, and the step would fail.  The suffix steps make
    // that test before the one of their region, which more words pass.
    static int strip_ed_ing(Word<E> &w) {
        if (!entry_may_end_here<ed_ing_endings_rows>(w)) return 0;
        switch (w.search(ed_ing_endings)) {
            case 0:
                return 0;
            case 1:
                if (w.slice_start() < w.var(region1)) return 0;
                return w.replace("ee"_s);
            case 2:
                // A vowel must stand somewhere before the ending.
                VK_REQUIRE(w.lookahead([&] { return w.go_to(vowel); }));
                VK_REQUIRE(w.del());
                return tidy_after_ed_ing(w);
        }
        return 1;
    }

    // A final y or Y with a vowel somewhere before it becomes i.
    static int replace_final_y(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.alternatives([&] { return w.eq("y"_s); }, [&] { return w.eq("Y"_s); }));
        w.mark_slice_start();
        VK_REQUIRE(w.go_past(vowel));
        return w.replace("i"_s);
    }

    static int rewrite_long_suffix(Word<E> &w) {
        if (!entry_may_end_here<long_suffixes_rows>(w)) return 0;
        if (!w.region_may_hold(long_suffixes, w.var(region1))) return 0;
        switch (w.search_found_in_region(long_suffixes, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                return w.replace("tion"_s);
            case 2:
                return w.replace("ence"_s);
            case 3:
                return w.replace("ance"_s);
            case 4:
                return w.replace("able"_s);
            case 5:
                return w.replace("ent"_s);
            case 6:
                return w.replace("e"_s);
            case 7:
                return w.replace("ize"_s);
            case 8:
                return w.replace("ate"_s);
            case 9:
            case 10:
                return w.replace("al"_s);
            case 11:
                return w.replace("ful"_s);
            case 12:
                return w.replace("ous"_s);
            case 13:
                return w.replace("ive"_s);
            case 14:
                return w.replace("ble"_s);
        }
        return 1;
    }

    static int rewrite_short_suffix(Word<E> &w) {
        if (!entry_may_end_here<short_suffixes_rows>(w)) return 0;
        if (!w.region_may_hold(short_suffixes, w.var(region1))) return 0;
        switch (w.search_found_in_region(short_suffixes, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                return w.replace("al"_s);
            case 2:
                return w.replace("ic"_s);
            case 3:
                return w.del();
        }
        return 1;
    }

    static int strip_region2_suffix(Word<E> &w) {
        if (!entry_may_end_here<region2_suffixes_rows>(w)) return 0;
        if (!w.region_may_hold(region2_suffixes, w.var(region2))) return 0;
        switch (w.search_found_in_region(region2_suffixes, w.var(region2))) {
            case 0:
                return 0;
            case 1:
                return w.del();
            case 2:
                // "ion" goes only after an s or a t.
                VK_REQUIRE(w.alternatives([&] { return w.eq("s"_s); }, [&] { return w.eq("t"_s); }));
                return w.del();
        }
        return 1;
    }

    // A final e in region 2 goes; in region 1 it goes unless the text
    // before it ends in consonant, vowel, consonant.
    static int strip_final_e(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("e"_s));
        w.mark_slice_start();
        if (w.slice_start() >= w.var(region2)) return w.del();
        if (w.slice_start() < w.var(region1)) return 0;
        if (ends_in_cvc(w)) return 0;
        return w.del();
    }

    // A final "ll" in region 2 loses one l.
    static int reduce_final_ll(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("l"_s));
        w.mark_slice_start();
        if (w.slice_start() < w.var(region2)) return 0;
        VK_REQUIRE(w.eq("l"_s));
        return w.del();
    }

    // Turns every Y of the word back into y.
    static int restore_y(Word<E> &w) {
        return w.repeat([&] {
            VK_REQUIRE(w.go_to_step([&] {
                w.mark_slice_start();
                VK_REQUIRE(w.eq("Y"_s));
                w.mark_slice_end();
                return 1;
            }));
            return w.replace("y"_s);
        });
    }

    static int stem(Word<E> &w) {
        VK_TRY(w.isolated([&] { return mark_y_consonants(w); }));
        VK_TRY(w.isolated([&] { return find_regions(w); }));
        w.backward_mode();
        // Each step may fail, and each starts at the current end of the word,
        // whatever the step before it did.
        VK_TRY(w.isolated([&] { return strip_plural(w); }));
        VK_TRY(w.isolated([&] { return strip_ed_ing(w); }));
        VK_TRY(w.isolated([&] { return replace_final_y(w); }));
        VK_TRY(w.isolated([&] { return rewrite_long_suffix(w); }));
        VK_TRY(w.isolated([&] { return rewrite_short_suffix(w); }));
        VK_TRY(w.isolated([&] { return strip_region2_suffix(w); }));
        VK_TRY(w.isolated([&] { return strip_final_e(w); }));
        VK_TRY(w.isolated([&] { return reduce_final_ll(w); }));
        w.forward_mode();
        // Without markers, a Y of the input stays as it is.
        if (w.flag(y_marked)) VK_TRY(restore_y(w));
        return 1;
    }
};

}  // namespace

VK_VARIANT(porter, Porter, ISO_8859_1)
VK_VARIANT(porter, Porter, UTF_8)
