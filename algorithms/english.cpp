// English: whole-word exceptions first; then consonant y is marked as Y, two
// regions are found (region 1 after a fixed prefix where there is one), and
// a sequence of edits runs at the end of the word: apostrophes, plurals,
// -ed/-ing, final y, long and short suffixes, region-2 suffixes and a final
// e or l.  The markers are turned back into y at the end.
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row exception_words_rows[] = {
    {"andes", -1}, {"atlas", -1},  {"bias", -1},    {"cosmos", -1}, {"dying", 3},  {"early", 9},
    {"gently", 7}, {"howe", -1},   {"idly", 6},     {"lying", 4},   {"news", -1},  {"only", 10},
    {"singly", 11}, {"skies", 2},  {"skis", 1},     {"sky", -1},    {"tying", 5},  {"ugly", 8},
};

constexpr Row invariant_words_rows[] = {
    {"succeed", -1}, {"proceed", -1}, {"exceed", -1},  {"canning", -1},
    {"inning", -1},  {"earring", -1}, {"herring", -1}, {"outing", -1},
};

constexpr Row y_letter_rows[] = {{"y", 1}};

constexpr Row region_prefixes_rows[] = {
    {"arsen", -1}, {"commun", -1}, {"gener", -1},
};

constexpr Row apostrophe_endings_rows[] = {
    {"'", 1}, {"'s'", 1}, {"'s", 1},
};

constexpr Row plural_endings_rows[] = {
    {"ied", 2}, {"s", 3}, {"ies", 2}, {"sses", 1}, {"ss", -1}, {"us", -1},
};

constexpr Row ed_ing_endings_rows[] = {
    {"ed", 2}, {"eed", 1}, {"ing", 2}, {"edly", 2}, {"eedly", 1}, {"ingly", 2},
};

constexpr Row after_ed_ing_rows[] = {
    {"", 3},   {"bb", 2}, {"dd", 2}, {"ff", 2}, {"gg", 2}, {"bl", 1}, {"mm", 2},
    {"nn", 2}, {"pp", 2}, {"rr", 2}, {"at", 1}, {"tt", 2}, {"iz", 1},
};

constexpr Row long_suffixes_rows[] = {
    {"anci", 3},    {"enci", 2},     {"ogi", 13},     {"li", 16},       {"bli", 12},
    {"abli", 4},    {"alli", 8},     {"fulli", 14},   {"lessli", 15},   {"ousli", 10},
    {"entli", 5},   {"aliti", 8},    {"biliti", 12},  {"iviti", 11},    {"tional", 1},
    {"ational", 7}, {"alism", 8},    {"ation", 7},    {"ization", 6},   {"izer", 6},
    {"ator", 7},    {"iveness", 11}, {"fulness", 9},  {"ousness", 10},
};

constexpr Row short_suffixes_rows[] = {
    {"icate", 4}, {"ative", 6},   {"alize", 3}, {"iciti", 4}, {"ical", 4},
    {"tional", 1}, {"ational", 2}, {"ful", 5},  {"ness", 5},
};

constexpr Row region2_suffixes_rows[] = {
    {"ic", 1},  {"ance", 1}, {"ence", 1}, {"able", 1}, {"ible", 1}, {"ate", 1},
    {"ive", 1}, {"ize", 1},  {"iti", 1},  {"al", 1},   {"ism", 1},  {"ion", 2},
    {"er", 1},  {"ous", 1},  {"ant", 1},  {"ent", 1},  {"ment", 1}, {"ement", 1},
};

constexpr Row final_e_l_rows[] = {
    {"e", 1}, {"l", 2},
};

template <class E>
struct English {
    static constexpr int strings = 0, ints = 2, flags = 1;
    enum Slot { region1, region2 };
    enum Flag { y_marked };

    static constexpr auto &vowel = group<E, "aeiouy">;
    static constexpr auto &vowel_or_wxy = group<E, "Yaeiouwxy">;
    static constexpr auto &li_preceder = group<E, "cdeghkmnrt">;
    static constexpr auto exception_words = forward_table<E, exception_words_rows>;
    static constexpr auto invariant_words = backward_table<E, invariant_words_rows>;
    static constexpr auto region_prefixes = forward_table<E, region_prefixes_rows>;
    static constexpr auto y_letter = forward_table<E, y_letter_rows>;
    static constexpr auto apostrophe_endings = backward_table<E, apostrophe_endings_rows>;
    static constexpr auto plural_endings = backward_table<E, plural_endings_rows>;
    static constexpr auto ed_ing_endings = backward_table<E, ed_ing_endings_rows>;
    static constexpr auto after_ed_ing = backward_table<E, after_ed_ing_rows>;
    static constexpr auto long_suffixes = backward_table<E, long_suffixes_rows>;
    static constexpr auto short_suffixes = backward_table<E, short_suffixes_rows>;
    static constexpr auto region2_suffixes = backward_table<E, region2_suffixes_rows>;
    static constexpr auto final_e_l = backward_table<E, final_e_l_rows>;

    // A word that is wholly one of the exceptions is kept or given its fixed
    // stem; returns 1 then, and 0 otherwise.  Either way the cursor goes back
    // to the word start.
    static int exception(Word<E> &w) {
        // A word whose last three bytes end no exception cannot be one.
        if (!rest_may_be_entry<exception_words_rows>(w)) return 0;
        int start = w.save();
        int r = w.search(exception_words);
        if (r == 0 || !w.at_end()) {
            w.restore(start);
            return 0;
        }
        switch (r) {
            case 1: VK_TRY(w.replace("ski"_s)); break;
            case 2: VK_TRY(w.replace("sky"_s)); break;
            case 3: VK_TRY(w.replace("die"_s)); break;
            case 4: VK_TRY(w.replace("lie"_s)); break;
            case 5: VK_TRY(w.replace("tie"_s)); break;
            case 6: VK_TRY(w.replace("idl"_s)); break;
            case 7: VK_TRY(w.replace("gentl"_s)); break;
            case 8: VK_TRY(w.replace("ugli"_s)); break;
            case 9: VK_TRY(w.replace("earli"_s)); break;
            case 10: VK_TRY(w.replace("onli"_s)); break;
            case 11: VK_TRY(w.replace("singl"_s)); break;
        }
        w.restore(start);
        return 1;
    }

    // Drops a leading apostrophe and turns every y that acts as a consonant
    // (at the word start, or after a vowel) into the marker Y.
    static int mark_y_consonants(Word<E> &w) {
        w.flag(y_marked) = false;
        VK_TRY(w.isolated([&] {
            w.mark_slice_start();
            VK_REQUIRE(w.eq("'"_s));
            w.mark_slice_end();
            return w.del();
        }));
        VK_TRY(w.isolated([&] {
            w.mark_slice_start();
            VK_REQUIRE(w.eq("y"_s));
            w.mark_slice_end();
            VK_REQUIRE(w.replace("Y"_s));
            w.flag(y_marked) = true;
            return 1;
        }));
        // Only the vowels before a y can match.
        return w.repeat([&] {
            VK_REQUIRE(w.go_to_step_near(y_letter, vowel, [&] {
                if (!w.in(vowel)) return false;
                w.mark_slice_start();
                if (!w.eq("y"_s)) return false;
                w.mark_slice_end();
                return true;
            }));
            VK_REQUIRE(w.replace("Y"_s));
            w.flag(y_marked) = true;
            return 1;
        });
    }

    // Region 1 starts after a listed prefix, or else after the first
    // non-vowel that follows a vowel; region 2 likewise after region 1.
    static int find_regions(Word<E> &w) {
        w.var(region1) = w.limit();
        w.var(region2) = w.limit();
        if (w.find(region_prefixes) == 0) {
            // Without a prefix both starts come from going past a vowel and
            // a non-vowel, once and twice (`limit` where the word ends first).
            const auto regions = w.vowel_regions(vowel);
            w.var(region1) = regions.first;
            w.var(region2) = regions.second;
            return 1;
        }
        w.var(region1) = w.cursor();
        VK_REQUIRE(w.go_past_vowel_and_non_vowel(vowel));
        w.var(region2) = w.cursor();
        return 1;
    }

    // A test at the cursor, moving it only while testing: a non-vowel (not
    // w, x or Y) after a vowel after a non-vowel, or a non-vowel after a
    // vowel that begins the word.
    static int ends_in_short_syllable(Word<E> &w) {
        return w.lookahead([&] {
            return w.alternatives(
                [&] { return w.not_in(vowel_or_wxy) && w.in(vowel) && w.not_in(vowel); },
                [&] { return w.not_in(vowel) && w.in(vowel) && w.at_start(); });
        });
    }

    static int strip_apostrophe_s(Word<E> &w) {
        VK_REQUIRE(w.search(apostrophe_endings));
        return w.del();
    }

    static int strip_plural(Word<E> &w) {
        switch (w.search(plural_endings)) {
            case 0:
                return 0;
            case 1:
                return w.replace("ss"_s);
            case 2:
                // "ied" and "ies" keep their e after a single letter.
                return w.hop(2) ? w.replace("i"_s) : w.replace("ie"_s);
            case 3:
                // The "s" goes when a vowel stands before the letter preceding it.
                VK_REQUIRE(w.next());
                VK_REQUIRE(w.go_past(vowel));
                return w.del();
        }
        return 1;
    }

    // True when what is left of the word (before the cursor) is wholly one of
    // the invariant words; the cursor stays.
    static int invariant_word(Word<E> &w) {
        // What is left is longer than every invariant word.
        if (!w.rest_fits(longest_entry<E>(invariant_words_rows))) return 0;
        return w.lookahead([&] { return w.search(invariant_words) != 0 && w.at_start(); });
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
                if (w.slice_start() < w.var(region1)) return 1;
                return w.replace("ee"_s);
            case 2:
                VK_REQUIRE(w.lookahead([&] { return w.go_to(vowel); }));
                VK_TRY(w.del());
                return tidy_after_ed_ing(w);
        }
        return 1;
    }

    // After -ed or -ing went: restore an e, undouble a final consonant, or
    // give a short stem its e back.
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
                if (w.cursor() != w.var(region1)) return 1;
                VK_REQUIRE(ends_in_short_syllable(w));
                return w.insert("e"_s);
        }
        return r;
    }

    // A final y (or Y) after a non-vowel that is not the first letter becomes i.
    static int replace_final_y(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.alternatives([&] { return w.eq("y"_s); }, [&] { return w.eq("Y"_s); }));
        w.mark_slice_start();
        VK_REQUIRE(w.not_in(vowel));
        VK_REQUIRE(!w.at_start());
        return w.replace("i"_s);
    }

    static int rewrite_long_suffix(Word<E> &w) {
        if (!entry_may_end_here<long_suffixes_rows>(w)) return 0;
        if (!w.region_may_hold(long_suffixes, w.var(region1))) return 0;
        switch (w.search_found_in_region(long_suffixes, w.var(region1))) {
            case 0:
                return 0;
            case 1: return w.replace("tion"_s);
            case 2: return w.replace("ence"_s);
            case 3: return w.replace("ance"_s);
            case 4: return w.replace("able"_s);
            case 5: return w.replace("ent"_s);
            case 6: return w.replace("ize"_s);
            case 7: return w.replace("ate"_s);
            case 8: return w.replace("al"_s);
            case 9: return w.replace("ful"_s);
            case 10: return w.replace("ous"_s);
            case 11: return w.replace("ive"_s);
            case 12: return w.replace("ble"_s);
            case 13:
                VK_REQUIRE(w.eq("l"_s));
                return w.replace("og"_s);
            case 14: return w.replace("ful"_s);
            case 15: return w.replace("less"_s);
            case 16:
                VK_REQUIRE(w.in(li_preceder));
                return w.del();
        }
        return 1;
    }

    static int rewrite_short_suffix(Word<E> &w) {
        if (!entry_may_end_here<short_suffixes_rows>(w)) return 0;
        if (!w.region_may_hold(short_suffixes, w.var(region1))) return 0;
        switch (w.search_found_in_region(short_suffixes, w.var(region1))) {
            case 0:
                return 0;
            case 1: return w.replace("tion"_s);
            case 2: return w.replace("ate"_s);
            case 3: return w.replace("al"_s);
            case 4: return w.replace("ic"_s);
            case 5: return w.del();
            case 6:
                if (w.slice_start() < w.var(region2)) return 1;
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
                // "ion" goes only after s or t.
                VK_REQUIRE(
                    w.alternatives([&] { return w.eq("s"_s); }, [&] { return w.eq("t"_s); }));
                return w.del();
        }
        return 1;
    }

    static int strip_final_e_l(Word<E> &w) {
        switch (w.search(final_e_l)) {
            case 0:
                return 0;
            case 1:
                if (w.slice_start() >= w.var(region2)) return w.del();
                VK_REQUIRE(w.slice_start() >= w.var(region1));
                VK_REQUIRE(w.unless([&] { return ends_in_short_syllable(w); }));
                return w.del();
            case 2:
                VK_REQUIRE(w.slice_start() >= w.var(region2));
                VK_REQUIRE(w.eq("l"_s));
                return w.del();
        }
        return 1;
    }

    // Turns every marker Y back into y.
    static int restore_y(Word<E> &w) {
        return w.repeat([&] {
            VK_REQUIRE(w.go_to_step([&] {
                w.mark_slice_start();
                if (!w.eq("Y"_s)) return false;
                w.mark_slice_end();
                return true;
            }));
            return w.replace("y"_s);
        });
    }

    static int stem(Word<E> &w) {
        if (int r = exception(w); r != 0) return r;
        // Words of fewer than three characters stay as they are.
        if (!w.lookahead([&] { return w.hop(3); })) return 1;
        VK_TRY(w.isolated([&] { return mark_y_consonants(w); }));
        VK_TRY(w.isolated([&] { return find_regions(w); }));
        w.backward_mode();
        // Each step starts at the current end of the word, whether the step
        // before it succeeded or not.
        VK_TRY(w.isolated([&] { return strip_apostrophe_s(w); }));
        VK_TRY(w.isolated([&] { return strip_plural(w); }));
        int invariant = invariant_word(w);
        if (invariant < 0) return invariant;
        if (invariant == 0) {
            VK_TRY(w.isolated([&] { return strip_ed_ing(w); }));
            VK_TRY(w.isolated([&] { return replace_final_y(w); }));
            VK_TRY(w.isolated([&] { return rewrite_long_suffix(w); }));
            VK_TRY(w.isolated([&] { return rewrite_short_suffix(w); }));
            VK_TRY(w.isolated([&] { return strip_region2_suffix(w); }));
            VK_TRY(w.isolated([&] { return strip_final_e_l(w); }));
        }
        w.forward_mode();
        // The stem function hands the word back with the cursor at its start.
        if (w.flag(y_marked)) VK_TRY(w.isolated([&] { return restore_y(w); }));
        return 1;
    }
};

}  // namespace

VK_VARIANT(english, English, ISO_8859_1)
VK_VARIANT(english, English, UTF_8)
