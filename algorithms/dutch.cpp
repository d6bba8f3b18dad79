// Dutch: accented vowels become plain ones and the letters i and y that act
// as consonants are marked as "I" and "Y"; two regions are found at the front
// of the word; five optional edits work backward from its end; finally the
// marks turn back into lower-case letters.
#include "engine/between.h"
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row accented_vowels_rows[] = {
    {"á", 1}, {"ä", 1}, {"é", 2}, {"ë", 2}, {"í", 3},
    {"ï", 3}, {"ó", 4}, {"ö", 4}, {"ú", 5}, {"ü", 5},
};

constexpr Row step1_suffixes_rows[] = {
    {"ene", 2}, {"se", 3}, {"en", 2}, {"heden", 1}, {"s", 3},
};

constexpr Row step4_suffixes_rows[] = {
    {"end", 1}, {"ig", 2}, {"ing", 1}, {"lijk", 3}, {"baar", 4}, {"bar", 5},
};

constexpr Row double_consonants_rows[] = {
    {"dd", -1}, {"kk", -1}, {"tt", -1},
};

constexpr Row double_vowels_rows[] = {
    {"aa", -1}, {"ee", -1}, {"oo", -1}, {"uu", -1},
};

constexpr Row i_and_y_rows[] = {{"i", 1}, {"y", 1}};

constexpr Row unmark_table_rows[] = {
    {"I", 2}, {"Y", 1},
};

template <class E>
struct Dutch {
    static constexpr int strings = 0, ints = 2, flags = 1;
    enum Slot { region1, region2 };
    enum FlagSlot { e_removed };

    // Region 1 never starts before this byte offset.  Positions are bytes in
    // every encoding, so a two-byte UTF-8 letter near the word start counts
    // twice here, and the two variants may place region 1 differently.
    static constexpr int region1_floor = 3;

    static constexpr FixedString vowels = "aeiouyè";
    static constexpr auto &vowel = group<E, vowels>;
    static constexpr auto &vowel_or_I = group<E, "aeiouyèI">;
    static constexpr auto &vowel_or_j = group<E, "aeiouyèj">;
    static constexpr auto accented_vowels = forward_table<E, accented_vowels_rows>;
    static constexpr auto step1_suffixes = backward_table<E, step1_suffixes_rows>;
    static constexpr auto step4_suffixes = backward_table<E, step4_suffixes_rows>;
    static constexpr auto double_consonants = backward_table<E, double_consonants_rows>;
    static constexpr auto double_vowels = backward_table<E, double_vowels_rows>;
    static constexpr auto i_and_y = forward_table<E, i_and_y_rows>;
    static constexpr auto unmark_table = forward_table<E, unmark_table_rows>;

    // The slice found by the last search starts in the region.
    static bool slice_in(Word<E> &w, Slot region) { return w.slice_start() >= w.var(region); }

    // --- forward phase ----------------------------------------------------------

    // Replaces the accented vowel found by its plain vowel.
    static int strip_accent(Word<E> &w, int found) {
        switch (found) {
            case 1:
                return w.replace("a"_s);
            case 2:
                return w.replace("e"_s);
            case 3:
                return w.replace("i"_s);
            case 4:
                return w.replace("o"_s);
            case 5:
                return w.replace("u"_s);
        }
        return 0;
    }

    // Replaces each accented vowel by its plain vowel, scanning the whole word.
    static int strip_accents(Word<E> &w) {
        return w.for_each_match(accented_vowels, [&](int found) { return strip_accent(w, found); });
    }

    static int mark_initial_y(Word<E> &w) {
        w.mark_slice_start();
        VK_REQUIRE(w.eq("y"_s));
        w.mark_slice_end();
        return w.replace("Y"_s);
    }

    // At a vowel: marks an "i" that stands between it and another vowel, or
    // else a "y" that follows it.
    static int mark_after_vowel(Word<E> &w) {
        VK_REQUIRE(w.in(vowel));
        w.mark_slice_start();
        return w.alternatives(
            [&]() -> int {
                VK_REQUIRE(w.eq("i"_s));
                w.mark_slice_end();
                VK_REQUIRE(w.in(vowel));
                return w.replace("I"_s);
            },
            [&]() -> int {
                VK_REQUIRE(w.eq("y"_s));
                w.mark_slice_end();
                return w.replace("Y"_s);
            });
    }

    // A go-to search returns to the vowel after each mark, so the same vowel
    // is tested again before the scan moves on.  Only the vowels before an
    // "i" or "y" can match, and most words have neither an "i" between bytes
    // a vowel can end and begin with nor a "y" after a byte a vowel can end
    // with.  (A mark makes no new vowel, so that holds on after each mark.)
    // In a word whose bytes are characters (most words in UTF-8 are ASCII)
    // both letters are looked for at once, next to bytes that are vowels.
    static int mark_consonantal_i_y(Word<E> &w) {
        VK_TRY(w.optional([&] { return mark_initial_y(w); }));
        if (!letter_may_stand_between_or_follow_characters<"i", "y", vowels>(w)) return 1;
        return w.repeat([&] { return w.go_to_step_near(i_and_y, vowel, [&] { return mark_after_vowel(w); }); });
    }

    // Region 1 starts after the first non-vowel that follows a vowel, but
    // never before the floor; region 2 after the next such pair, searched on
    // from the end of the first one (not from the floor).  Both pairs are
    // found together by vowel_regions_by_bits, each at the limit when the
    // word ends first.  No check against the word length: in a short word
    // region 1 may lie beyond its end, and then no position is in it (so a
    // region 1 not found, at the limit, may be raised to the floor too).
    static int compute_regions(Word<E> &w) {
        const auto regions = w.vowel_regions_by_bits(vowel);
        w.var(region1) = regions.first < region1_floor ? region1_floor : regions.first;
        w.var(region2) = regions.second;
        return 1;
    }

    // --- backward phase ---------------------------------------------------------

    // Deletes the last letter of a final "dd", "kk" or "tt".
    static int trim_double_consonant(Word<E> &w) {
        w.set_cursor(w.limit());
        // Where the bytes before the end end no pair, the search would find
        // none.
        if (!entry_may_end_here<double_consonants_rows>(w)) return 0;
        VK_REQUIRE(w.lookahead([&] { return w.find(double_consonants); }));
        w.mark_slice_end();
        VK_REQUIRE(w.next());
        w.mark_slice_start();
        return w.del();
    }

    // Deletes the slice found by the caller when it lies in region 1 after a
    // consonant that does not end "gem"; then trims a double consonant.
    static int remove_en(Word<E> &w) {
        if (!slice_in(w, region1)) return 0;
        VK_REQUIRE(w.lookahead([&] { return w.not_in(vowel); }));
        VK_REQUIRE(w.unless([&] { return w.eq("gem"_s); }));
        VK_REQUIRE(w.del());
        VK_TRY(trim_double_consonant(w));
        return 1;
    }

    // Where the three bytes before the cursor end no suffix, the search
    // would find none: that settles the many words that end in "e" or "n"
    // without one of the suffixes.
    static int step1(Word<E> &w) {
        if (!entry_may_end_here<step1_suffixes_rows>(w)) return 0;
        switch (w.search(step1_suffixes)) {
            case 0:
                return 0;
            case 1:
                if (!slice_in(w, region1)) return 0;
                return w.replace("heid"_s);
            case 2:
                return remove_en(w);
            case 3:
                if (!slice_in(w, region1)) return 0;
                VK_REQUIRE(w.not_in(vowel_or_j));
                return w.del();
        }
        return 1;
    }

    // Deletes a final "e" in region 1 after a consonant; records whether it did.
    static int remove_e(Word<E> &w) {
        w.flag(e_removed) = 0;
        w.mark_slice_end();
        VK_REQUIRE(w.eq("e"_s));
        w.mark_slice_start();
        if (!slice_in(w, region1)) return 0;
        VK_REQUIRE(w.lookahead([&] { return w.not_in(vowel); }));
        VK_REQUIRE(w.del());
        w.flag(e_removed) = 1;
        VK_TRY(trim_double_consonant(w));
        return 1;
    }

    // Deletes a final "heid" in region 2 not after "c", then tries an "en"
    // before it.
    static int step3(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("heid"_s));
        w.mark_slice_start();
        if (!slice_in(w, region2)) return 0;
        VK_REQUIRE(w.unless([&] { return w.eq("c"_s); }));
        VK_REQUIRE(w.del());
        return w.optional([&]() -> int {
            w.mark_slice_end();
            VK_REQUIRE(w.eq("en"_s));
            w.mark_slice_start();
            return remove_en(w);
        });
    }

    // After "end" or "ing": a final "ig" in region 2 not after "e" goes.
    static int remove_ig(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("ig"_s));
        w.mark_slice_start();
        if (!slice_in(w, region2)) return 0;
        VK_REQUIRE(w.unless([&] { return w.eq("e"_s); }));
        return w.del();
    }

    // Few words end in a suffix: where the bytes before the cursor end
    // none, the search would find none.
    static int step4(Word<E> &w) {
        if (!entry_may_end_here<step4_suffixes_rows>(w)) return 0;
        switch (w.search_found_in_region(step4_suffixes, w.var(region2))) {
            case 0:
                return 0;
            case 1:
                VK_REQUIRE(w.del());
                return w.alternatives([&] { return remove_ig(w); },
                                      [&] { return trim_double_consonant(w); });
            case 2:
                VK_REQUIRE(w.unless([&] { return w.eq("e"_s); }));
                return w.del();
            case 3:
                VK_REQUIRE(w.del());
                VK_TRY(remove_e(w));
                return 1;
            case 4:
                return w.del();
            case 5:
                if (!w.flag(e_removed)) return 0;
                return w.del();
        }
        return 1;
    }

    // Drops the second vowel of a double vowel that stands between two
    // consonants at the end of the word.  The consonant before the pair must
    // exist: a pair at the word start stays.
    static int shorten_double_vowel(Word<E> &w) {
        VK_REQUIRE(w.not_in(vowel_or_I));
        VK_REQUIRE(w.lookahead([&]() -> int {
            // Few words have a double vowel there: where the bytes before
            // the cursor end no pair, the search would find none.
            if (!entry_may_end_here<double_vowels_rows>(w)) return 0;
            VK_REQUIRE(w.find(double_vowels));
            return w.not_in(vowel);
        }));
        w.mark_slice_end();
        VK_REQUIRE(w.next());
        w.mark_slice_start();
        return w.del();
    }

    // Each step may fail, and each starts at the current end of the word,
    // whatever the step before it did.
    static int strip_suffixes(Word<E> &w) {
        VK_TRY(w.isolated([&] { return step1(w); }));
        VK_TRY(w.isolated([&] { return remove_e(w); }));
        VK_TRY(w.isolated([&] { return step3(w); }));
        VK_TRY(w.isolated([&] { return step4(w); }));
        VK_TRY(w.isolated([&] { return shorten_double_vowel(w); }));
        return 1;
    }

    // --- final pass -------------------------------------------------------------

    static int unmark(Word<E> &w, int found) {
        switch (found) {
            case 1:
                return w.replace("y"_s);
            case 2:
                return w.replace("i"_s);
        }
        return 0;
    }

    // Turns every "I" and "Y" into lower case, also those of the input.
    static int unmark_i_y(Word<E> &w) {
        return w.for_each_match(unmark_table, [&](int found) { return unmark(w, found); });
    }

    static int stem(Word<E> &w) {
        VK_TRY(w.isolated([&] { return strip_accents(w); }));
        VK_TRY(w.isolated([&] { return mark_consonantal_i_y(w); }));
        VK_TRY(w.isolated([&] { return compute_regions(w); }));
        w.backward_mode();
        VK_TRY(strip_suffixes(w));
        w.forward_mode();
        VK_TRY(w.isolated([&] { return unmark_i_y(w); }));
        return 1;
    }
};

}  // namespace

VK_VARIANT(dutch, Dutch, ISO_8859_1)
VK_VARIANT(dutch, Dutch, UTF_8)
