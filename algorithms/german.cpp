// German: "ß" is rewritten as "ss" and each u or y between two vowels is
// marked in upper case (so that it counts as a consonant); two regions are
// found; three optional steps strip endings at the end of the word; finally
// the marks go back to lower case and "ä", "ö", "ü" become "a", "o", "u".
#include "engine/between.h"
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row step1_suffixes_rows[] = {
    {"em", 1}, {"ern", 1}, {"er", 1}, {"e", 2}, {"en", 2}, {"es", 2}, {"s", 3},
};

constexpr Row step2_suffixes_rows[] = {
    {"en", 1}, {"er", 1}, {"est", 1}, {"st", 2},
};

constexpr Row step3_suffixes_rows[] = {
    {"end", 1}, {"ig", 2}, {"ung", 1}, {"lich", 3}, {"isch", 2}, {"ik", 2}, {"heit", 3}, {"keit", 4},
};

constexpr Row keit_followers_rows[] = {
    {"ig", 1}, {"lich", 1},
};

constexpr Row sharp_s_rows[] = {{"ß", 1}};

constexpr Row u_and_y_rows[] = {{"u", 1}, {"y", 1}};

constexpr Row normalize_table_rows[] = {
    {"U", 2}, {"Y", 1}, {"ä", 3}, {"ö", 4}, {"ü", 5},
};

template <class E>
struct German {
    static constexpr int strings = 0, ints = 3, flags = 0;
    enum Slot { region1, region2, region1_floor };

    static constexpr auto &vowel = group<E, "aeiouyäöü">;
    static constexpr auto &s_preceder = group<E, "bdfghklmnrt">;
    static constexpr auto &st_preceder = group<E, "bdfghklmnt">;
    static constexpr auto step1_suffixes = backward_table<E, step1_suffixes_rows>;
    static constexpr auto step2_suffixes = backward_table<E, step2_suffixes_rows>;
    static constexpr auto step3_suffixes = backward_table<E, step3_suffixes_rows>;
    static constexpr auto keit_followers = backward_table<E, keit_followers_rows>;
    static constexpr auto sharp_s = forward_table<E, sharp_s_rows>;
    static constexpr auto u_and_y = forward_table<E, u_and_y_rows>;
    static constexpr auto normalize_table = forward_table<E, normalize_table_rows>;

    // Rewrites every "ß" as "ss", scanning on after the "ss".  In UTF-8 a
    // word of ASCII bytes (most words) holds no "ß", which is two bytes of
    // 0x80 or more, and the scan is left out.
    static int expand_sharp_s(Word<E> &w) {
        if (w.ascii_utf8_from(w.cursor())) return 1;
        return w.for_each_match(sharp_s, [&](int) { return w.replace("ss"_s); });
    }

    // At a vowel followed by `letter` and another vowel: writes `mark` over
    // the letter.
    template <class Letter, class Mark>
    static int mark_between_vowels(Word<E> &w, Letter letter, Mark mark) {
        VK_REQUIRE(w.in(vowel));
        w.mark_slice_start();
        VK_REQUIRE(w.eq(letter));
        w.mark_slice_end();
        VK_REQUIRE(w.in(vowel));
        return w.replace(mark);
    }

    // Marks each u and y that stands between two vowels as "U" and "Y".  The
    // position of a successful mark is tested again; it fails there now, as
    // the mark is no vowel.  Only the vowels before a u or y can match, and
    // most words have no u or y between bytes a vowel can end and begin with.
    static int mark_intervocalic_u_y(Word<E> &w) {
        if (!letter_may_stand_between<"uy", "aeiouyäöü">(w)) return 1;
        return w.repeat([&] {
            return w.go_to_step_near(u_and_y, vowel, [&] {
                return w.alternatives([&] { return mark_between_vowels(w, "u"_s, "U"_s); },
                                      [&] { return mark_between_vowels(w, "y"_s, "Y"_s); });
            });
        });
    }

    // Region 1 starts after the first non-vowel that follows a vowel, but
    // never before the fourth character; region 2 after the next such pair,
    // searched on from the end of the first one (not from the floor).  Both
    // pairs are found together by vowel_regions_by_bits; a region not found
    // starts at the limit, as it stays when the search for it fails.
    static int compute_regions(Word<E> &w) {
        w.var(region1) = w.limit();
        w.var(region2) = w.limit();
        const int start = w.cursor();
        VK_REQUIRE(w.hop(3));
        w.var(region1_floor) = w.cursor();
        w.set_cursor(start);
        const auto regions = w.vowel_regions_by_bits(vowel);
        w.var(region1) = regions.first < w.var(region1_floor) ? w.var(region1_floor) : regions.first;
        w.var(region2) = regions.second;
        return 1;
    }

    // After "e", "en" or "es": a final "s" that follows "nis" goes too.
    static int drop_s_after_nis(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("s"_s));
        w.mark_slice_start();
        VK_REQUIRE(w.lookahead([&] { return w.eq("nis"_s); }));
        return w.del();
    }

    static int step1(Word<E> &w) {
        switch (w.search_found_in_region(step1_suffixes, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                return w.del();
            case 2:
                VK_REQUIRE(w.del());
                return w.optional([&] { return drop_s_after_nis(w); });
            case 3:
                // The letter before the "s" may lie before region 1.
                VK_REQUIRE(w.lookahead([&] { return w.in(s_preceder); }));
                return w.del();
        }
        return 1;
    }

    // Where region 1 is too short for an entry, or the last three bytes end
    // none (as "t" after a letter other than "s" does), the search would
    // find nothing in the region and is left out.  As in step 3, both tests
    // are made and decide together, in one branch.
    static int step2(Word<E> &w) {
        const int room = w.region_may_hold(step2_suffixes, w.var(region1));
        if ((room & int(entry_may_end_here<step2_suffixes_rows>(w))) == 0) return 0;
        switch (w.search_found_in_region(step2_suffixes, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                return w.del();
            case 2:
                // At least three characters must precede the letter before "st".
                VK_REQUIRE(w.in(st_preceder));
                VK_REQUIRE(w.hop(3));
                return w.del();
        }
        return 1;
    }

    // After "end" or "ung": an "ig" in region 2 that does not follow "e".
    static int drop_ig(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("ig"_s));
        w.mark_slice_start();
        VK_REQUIRE(w.unless([&] { return w.eq("e"_s); }));
        if (w.slice_start() < w.var(region2)) return 0;
        return w.del();
    }

    // After "lich" or "heit": an "er" or "en" in region 1.
    static int drop_er_en(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.alternatives([&] { return w.eq("er"_s); }, [&] { return w.eq("en"_s); }));
        w.mark_slice_start();
        if (w.slice_start() < w.var(region1)) return 0;
        return w.del();
    }

    // After "keit": an entry of keit_followers in region 2.
    static int drop_keit_follower(Word<E> &w) {
        VK_REQUIRE(w.search_found_in_region(keit_followers, w.var(region2)));
        return w.del();
    }

    // As in step 2, the search is left out where region 2 is too short for
    // an entry or the last three bytes end none (most words ending in "t",
    // "d" or "g").
    static int step3(Word<E> &w) {
        // Both tests are made and decide together, in one branch: neither
        // alone fails rarely enough (or often enough) to be guessed well.
        const int room = w.region_may_hold(step3_suffixes, w.var(region2));
        if ((room & int(entry_may_end_here<step3_suffixes_rows>(w))) == 0) return 0;
        switch (w.search_found_in_region(step3_suffixes, w.var(region2))) {
            case 0:
                return 0;
            case 1:
                VK_REQUIRE(w.del());
                return w.optional([&] { return drop_ig(w); });
            case 2:
                VK_REQUIRE(w.unless([&] { return w.eq("e"_s); }));
                return w.del();
            case 3:
                VK_REQUIRE(w.del());
                return w.optional([&] { return drop_er_en(w); });
            case 4:
                VK_REQUIRE(w.del());
                return w.optional([&] { return drop_keit_follower(w); });
        }
        return 1;
    }

    // Each step may fail, and each starts at the current end of the word,
    // whatever the step before it did.
    static int strip_suffixes(Word<E> &w) {
        VK_TRY(w.isolated([&] { return step1(w); }));
        VK_TRY(w.isolated([&] { return step2(w); }));
        VK_TRY(w.isolated([&] { return step3(w); }));
        return 1;
    }

    // Turns the marks "U" and "Y" into "u" and "y" (also upper-case U and Y
    // of the input) and "ä", "ö", "ü" into "a", "o", "u".  The letter each
    // result of normalize_table (1 to 5) turns into is one ASCII byte in
    // every encoding; it is looked up by the result rather than branched to,
    // as which of them a word holds is hard to foresee.
    static int normalize_letters(Word<E> &w) {
        static constexpr char plain_letter[] = {0, 'y', 'u', 'a', 'o', 'u'};
        return w.for_each_match(normalize_table, [&](int found) { return w.replace_by_ascii(plain_letter[found]); });
    }

    static int stem(Word<E> &w) {
        VK_TRY(w.isolated([&] { return expand_sharp_s(w); }));
        VK_TRY(w.isolated([&] { return mark_intervocalic_u_y(w); }));
        VK_TRY(w.isolated([&] { return compute_regions(w); }));
        w.backward_mode();
        VK_TRY(strip_suffixes(w));
        w.forward_mode();
        VK_TRY(w.isolated([&] { return normalize_letters(w); }));
        return 1;
    }
};

}  // namespace

VK_VARIANT(german, German, ISO_8859_1)
VK_VARIANT(german, German, UTF_8)
