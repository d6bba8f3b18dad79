// French: the letters u, i and y that stand as consonants are marked as "U",
// "I" and "Y"; a verb region and regions 1 and 2 are found at the front of
// the word.  At its end one derivational or adverbial suffix is removed or
// rewritten, or else one verb ending, or else a leftover ending; then a
// doubled final consonant loses its last letter, an "é" or "è" before the
// final consonants becomes "e", and the marks go back to lower case.
#include "engine/between.h"
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row main_suffixes_rows[] = {
    {"iqUe", 1},      {"atrice", 2},   {"ance", 1},     {"ence", 5},      {"logie", 3},
    {"able", 1},      {"isme", 1},     {"euse", 11},    {"iste", 1},      {"ive", 8},
    {"if", 8},        {"usion", 4},    {"ation", 2},    {"ution", 4},     {"ateur", 2},
    {"iqUes", 1},     {"atrices", 2},  {"ances", 1},    {"ences", 5},     {"logies", 3},
    {"ables", 1},     {"ismes", 1},    {"euses", 11},   {"istes", 1},     {"ives", 8},
    {"ifs", 8},       {"usions", 4},   {"ations", 2},   {"utions", 4},    {"ateurs", 2},
    {"ments", 15},    {"ements", 6},   {"issements", 12}, {"ités", 7},    {"ment", 15},
    {"ement", 6},     {"issement", 12}, {"amment", 13}, {"emment", 14},   {"aux", 10},
    {"eaux", 9},      {"eux", 1},      {"ité", 7},
};

constexpr Row after_ement_rows[] = {
    {"iqU", 3}, {"abl", 3}, {"Ièr", 4}, {"ièr", 4}, {"eus", 2}, {"iv", 1},
};

constexpr Row after_ite_rows[] = {
    {"ic", 2}, {"abil", 1}, {"iv", 3},
};

constexpr Row ir_verb_endings_rows[] = {
    {"ira", 1},     {"ie", 1},       {"isse", 1},    {"issante", 1}, {"i", 1},
    {"irai", 1},    {"ir", 1},       {"iras", 1},    {"ies", 1},     {"îmes", 1},
    {"isses", 1},   {"issantes", 1}, {"îtes", 1},    {"is", 1},      {"irais", 1},
    {"issais", 1},  {"irions", 1},   {"issions", 1}, {"irons", 1},   {"issons", 1},
    {"issants", 1}, {"it", 1},       {"irait", 1},   {"issait", 1},  {"issant", 1},
    {"iraIent", 1}, {"issaIent", 1}, {"irent", 1},   {"issent", 1},  {"iront", 1},
    {"ît", 1},      {"iriez", 1},    {"issiez", 1},  {"irez", 1},    {"issez", 1},
};

constexpr Row other_verb_endings_rows[] = {
    {"a", 3},      {"era", 2},     {"asse", 3},    {"ante", 3},    {"ée", 2},
    {"ai", 3},     {"erai", 2},    {"er", 2},      {"as", 3},      {"eras", 2},
    {"âmes", 3},   {"asses", 3},   {"antes", 3},   {"âtes", 3},    {"ées", 2},
    {"ais", 3},    {"erais", 2},   {"ions", 1},    {"erions", 2},  {"assions", 3},
    {"erons", 2},  {"ants", 3},    {"és", 2},      {"ait", 3},     {"erait", 2},
    {"ant", 3},    {"aIent", 3},   {"eraIent", 2}, {"èrent", 2},   {"assent", 3},
    {"eront", 2},  {"ât", 3},      {"ez", 2},      {"iez", 2},     {"eriez", 2},
    {"assiez", 3}, {"erez", 2},    {"é", 2},
};

constexpr Row leftover_endings_rows[] = {
    {"e", 3}, {"Ière", 2}, {"ière", 2}, {"ion", 1}, {"Ier", 2}, {"ier", 2}, {"ë", 4},
};

constexpr Row double_endings_rows[] = {
    {"ell", -1}, {"eill", -1}, {"enn", -1}, {"onn", -1}, {"ett", -1},
};

constexpr Row verb_region_prefixes_rows[] = {
    {"col", -1}, {"par", -1}, {"tap", -1},
};

constexpr Row u_i_y_rows[] = {{"u", 1}, {"i", 1}, {"y", 1}};

constexpr Row marker_letters_rows[] = {
    {"I", 1}, {"U", 2}, {"Y", 3},
};

template <class E>
struct French {
    static constexpr int strings = 0, ints = 3, flags = 0;
    enum Slot { verb_region, region1, region2 };

    static constexpr FixedString vowels = "aeiouyàâèéêëîïôùû";
    static constexpr auto &vowel = group<E, vowels>;
    static constexpr auto &s_blocker = group<E, "aiosuè">;
    static constexpr auto &vowel_or_q = group<E, "aeiouyàâèéêëîïôùûq">;
    static constexpr auto main_suffixes = backward_table<E, main_suffixes_rows>;
    static constexpr auto after_ement = backward_table<E, after_ement_rows>;
    static constexpr auto after_ite = backward_table<E, after_ite_rows>;
    static constexpr auto ir_verb_endings = backward_table<E, ir_verb_endings_rows>;
    static constexpr auto other_verb_endings = backward_table<E, other_verb_endings_rows>;
    static constexpr auto leftover_endings = backward_table<E, leftover_endings_rows>;
    static constexpr auto double_endings = backward_table<E, double_endings_rows>;
    static constexpr auto verb_region_prefixes = forward_table<E, verb_region_prefixes_rows>;
    static constexpr auto u_i_y = forward_table<E, u_i_y_rows>;
    static constexpr auto marker_letters = forward_table<E, marker_letters_rows>;

    // The slice found by the last search or literal test starts in the region.
    static bool slice_in(Word<E> &w, Slot region) { return w.slice_start() >= w.var(region); }

    // Marks the slice around `letter` ending at the cursor; false when the
    // word does not end (at the cursor) with it.
    template <class Letter>
    static bool ends_with(Word<E> &w, Letter letter) {
        w.mark_slice_end();
        if (!w.eq(letter)) return false;
        w.mark_slice_start();
        return true;
    }

    // --- forward phase ----------------------------------------------------------

    // The letter at the cursor is `letter`: writes `mark` over it.  With
    // `before_vowel`, a vowel must follow the letter.
    template <class Letter, class Mark>
    static int mark_letter(Word<E> &w, Letter letter, Mark mark, bool before_vowel) {
        w.mark_slice_start();
        VK_REQUIRE(w.eq(letter));
        w.mark_slice_end();
        if (before_vowel) VK_REQUIRE(w.in(vowel));
        return w.replace(mark);
    }

    // Every "u" after a "q" is marked.  A "q" is a character by itself, so
    // each one is a position the marking scan tries; going past each "q" in
    // turn finds them all by their byte.
    static int mark_u_after_q(Word<E> &w) {
        while (w.go_past("q"_s)) VK_TRY(mark_letter(w, "u"_s, "U"_s, false));
        return 1;
    }

    // One mark at the cursor: after a vowel, a "u" or "i" before a vowel, or
    // any "y"; a "y" before a vowel; the "u" after a "q".
    static int mark_at_cursor(Word<E> &w) {
        return w.alternatives(
            [&]() -> int {
                VK_REQUIRE(w.in(vowel));
                return w.alternatives([&] { return mark_letter(w, "u"_s, "U"_s, true); },
                                      [&] { return mark_letter(w, "i"_s, "I"_s, true); },
                                      [&] { return mark_letter(w, "y"_s, "Y"_s, false); });
            },
            [&] { return mark_letter(w, "y"_s, "Y"_s, true); },
            [&]() -> int {
                VK_REQUIRE(w.eq("q"_s));
                return mark_letter(w, "u"_s, "U"_s, false);
            });
    }

    // The patterns are tried again at the position of a mark before the
    // scan moves on, but none can apply there any more: a mark is no vowel
    // and none of "u", "i", "y", so the letter after a vowel or "q" is no
    // longer one to mark, and a marked "y" no longer starts a pattern.  So
    // the step reports failure after its mark, and one go-to search runs to
    // the end of the word, trying each position once.  Only a vowel or "q"
    // before a "u", "i" or "y", and a "y" itself, can match.  In a word
    // without a "y" and without a "u" or "i" between vowels, only the "u"
    // after a "q" can: the step then marks each of those and nothing else,
    // and has nothing to do in a word without a "q" either.
    static int mark_consonant_vowels(Word<E> &w) {
        const unsigned standing = letters_standing<"yq">(w);
        if ((standing & 1) == 0 && !letter_may_stand_between_leads<"ui", vowels>(w))
            return (standing & 2) != 0 ? mark_u_after_q(w) : 1;
        VK_TRY(w.go_to_step_near(u_i_y, vowel_or_q, &group<E, "y">, [&]() -> int {
            VK_TRY(mark_at_cursor(w));
            return 0;
        }));
        return 1;
    }

    // The verb region starts after the third letter of a word that begins
    // with two vowels, or after one of the listed prefixes, or else after the
    // first vowel that is not the first letter.  The prefixes begin with a
    // non-vowel, so a word that begins with one does not begin with two
    // vowels, and the prefix decides.  Region 1 starts after the first
    // non-vowel that follows a vowel, region 2 likewise after region 1; each
    // is `limit` when the word ends first.  One look at the word's vowels
    // serves all three.
    static int find_regions(Word<E> &w) {
        const RomanceRegions regions = w.later_vowel_regions(vowel);
        w.var(verb_region) = w.find(verb_region_prefixes) != 0 ? w.cursor() : regions.verb;
        w.var(region1) = regions.first;
        w.var(region2) = regions.second;
        return 1;
    }

    // --- suffixes ---------------------------------------------------------------

    // After "ation" and its kin: a final "ic" goes in region 2 and is
    // rewritten as "iqU" before it.
    static int strip_ic(Word<E> &w) {
        VK_REQUIRE(ends_with(w, "ic"_s));
        return slice_in(w, region2) ? w.del() : w.replace("iqU"_s);
    }

    // After "ive" and "if": an "at" in region 2, and then an "ic" before it.
    static int strip_at_ic(Word<E> &w) {
        VK_REQUIRE(ends_with(w, "at"_s));
        VK_REQUIRE(slice_in(w, region2));
        VK_REQUIRE(w.del());
        return strip_ic(w);
    }

    // After "ement": the endings of `after_ement`.
    static int strip_after_ement(Word<E> &w) {
        switch (w.search(after_ement)) {
            case 0:
                return 0;
            case 1:
                // "iv", then an "at" before it, each in region 2.
                VK_REQUIRE(slice_in(w, region2));
                VK_REQUIRE(w.del());
                VK_REQUIRE(ends_with(w, "at"_s));
                VK_REQUIRE(slice_in(w, region2));
                return w.del();
            case 2:
                if (slice_in(w, region2)) return w.del();
                VK_REQUIRE(slice_in(w, region1));
                return w.replace("eux"_s);
            case 3:
                VK_REQUIRE(slice_in(w, region2));
                return w.del();
            case 4:
                VK_REQUIRE(slice_in(w, verb_region));
                return w.replace("i"_s);
        }
        return 1;
    }

    // After "ité": the endings of `after_ite`.
    static int strip_after_ite(Word<E> &w) {
        switch (w.search(after_ite)) {
            case 0:
                return 0;
            case 1:
                return slice_in(w, region2) ? w.del() : w.replace("abl"_s);
            case 2:
                return slice_in(w, region2) ? w.del() : w.replace("iqU"_s);
            case 3:
                VK_REQUIRE(slice_in(w, region2));
                return w.del();
        }
        return 1;
    }

    // Deletes the suffix found when it lies in `region`; otherwise fails.
    static int delete_in(Word<E> &w, Slot region) {
        VK_REQUIRE(slice_in(w, region));
        return w.del();
    }

    // Removes or rewrites one derivational or adverbial suffix.  The
    // adverbial endings "amment", "emment" and "ment" make the step fail even
    // when they edit, so that the verb endings are tried next.  Where the
    // last three bytes end no suffix (as in most words), the search is left
    // out.
    static int strip_main_suffix(Word<E> &w) {
        if (!entry_may_end_here<main_suffixes_rows>(w)) return 0;
        switch (w.search(main_suffixes)) {
            case 0:
                return 0;
            case 1:
                return delete_in(w, region2);
            case 2:
                VK_REQUIRE(delete_in(w, region2));
                return w.optional([&] { return strip_ic(w); });
            case 3:
                VK_REQUIRE(slice_in(w, region2));
                return w.replace("log"_s);
            case 4:
                VK_REQUIRE(slice_in(w, region2));
                return w.replace("u"_s);
            case 5:
                VK_REQUIRE(slice_in(w, region2));
                return w.replace("ent"_s);
            case 6:
                VK_REQUIRE(delete_in(w, verb_region));
                return w.optional([&] { return strip_after_ement(w); });
            case 7:
                VK_REQUIRE(delete_in(w, region2));
                return w.optional([&] { return strip_after_ite(w); });
            case 8:
                VK_REQUIRE(delete_in(w, region2));
                return w.optional([&] { return strip_at_ic(w); });
            case 9:
                return w.replace("eau"_s);
            case 10:
                VK_REQUIRE(slice_in(w, region1));
                return w.replace("al"_s);
            case 11:
                if (slice_in(w, region2)) return w.del();
                VK_REQUIRE(slice_in(w, region1));
                return w.replace("eux"_s);
            case 12:
                // The region test is made on the suffix, before the test of
                // the letter before it moves the cursor.
                VK_REQUIRE(slice_in(w, region1));
                VK_REQUIRE(w.not_in(vowel));
                return w.del();
            case 13:
                if (slice_in(w, verb_region)) VK_TRY(w.replace("ant"_s));
                return 0;
            case 14:
                if (slice_in(w, verb_region)) VK_TRY(w.replace("ent"_s));
                return 0;
            case 15:
                // The vowel before "ment" must itself lie in the verb region.
                if (w.in(vowel) && w.cursor() >= w.var(verb_region)) VK_TRY(w.del());
                return 0;
        }
        return 1;
    }

    // --- verb endings -------------------------------------------------------------
    // These steps keep the backward limit at the start of the verb region
    // until they end, so the letters tested before an ending must lie in the
    // verb region too.  Each leaves its search out where the last three bytes
    // end none of its endings.

    // An ending of an -ir verb, after a non-vowel.
    static int strip_ir_verb_ending(Word<E> &w) {
        if (w.cursor() < w.var(verb_region)) return 0;
        if (!entry_may_end_here<ir_verb_endings_rows>(w)) return 0;
        return w.restricted_to(w.var(verb_region), [&]() -> int {
            VK_REQUIRE(w.search(ir_verb_endings));
            VK_REQUIRE(w.not_in(vowel));
            return w.del();
        });
    }

    static int strip_other_verb_ending(Word<E> &w) {
        if (w.cursor() < w.var(verb_region)) return 0;
        if (!entry_may_end_here<other_verb_endings_rows>(w)) return 0;
        return w.restricted_to(w.var(verb_region), [&]() -> int {
            switch (w.search(other_verb_endings)) {
                case 0:
                    return 0;
                case 1:
                    return delete_in(w, region2);
                case 2:
                    return w.del();
                case 3:
                    VK_REQUIRE(w.del());
                    return w.optional([&]() -> int {
                        VK_REQUIRE(ends_with(w, "e"_s));
                        return w.del();
                    });
            }
            return 1;
        });
    }

    // --- after a suffix or verb ending went ---------------------------------------

    // A final "Y" becomes "i", or else a final "ç" becomes "c".
    static int fix_final_letter(Word<E> &w) {
        return w.alternatives(
            [&]() -> int {
                VK_REQUIRE(ends_with(w, "Y"_s));
                return w.replace("i"_s);
            },
            [&]() -> int {
                VK_REQUIRE(ends_with(w, "ç"_s));
                return w.replace("c"_s);
            });
    }

    // --- when neither a suffix nor a verb ending went -----------------------------

    // A final "s" goes unless it follows a letter of `s_blocker` (or nothing).
    static int strip_final_s(Word<E> &w) {
        VK_REQUIRE(ends_with(w, "s"_s));
        VK_REQUIRE(w.lookahead([&] { return w.not_in(s_blocker); }));
        return w.del();
    }

    // A final "s" may go, and then one leftover ending in the verb region; the
    // search is left out where the last three bytes end none of them.
    static int strip_leftover_ending(Word<E> &w) {
        VK_TRY(w.isolated([&] { return strip_final_s(w); }));
        if (w.cursor() < w.var(verb_region)) return 0;
        if (!entry_may_end_here<leftover_endings_rows>(w)) return 0;
        return w.restricted_to(w.var(verb_region), [&]() -> int {
            switch (w.search(leftover_endings)) {
                case 0:
                    return 0;
                case 1:
                    // "ion" in region 2 after "s" or "t".
                    VK_REQUIRE(slice_in(w, region2));
                    VK_REQUIRE(w.alternatives([&] { return w.eq("s"_s); },
                                              [&] { return w.eq("t"_s); }));
                    return w.del();
                case 2:
                    return w.replace("i"_s);
                case 3:
                    return w.del();
                case 4:
                    // "ë" goes after "gu".
                    VK_REQUIRE(w.eq("gu"_s));
                    return w.del();
            }
            return 1;
        });
    }

    // --- final tidying --------------------------------------------------------------

    // Each entry of `double_endings` ends with a letter written twice, so a
    // word whose last two bytes differ ends with none of them.
    static bool ends_with_doubled_letter(const Word<E> &w) {
        const int c = w.cursor();
        return c - w.limit_backward() >= 2 && w.text()[c - 1] == w.text()[c - 2];
    }

    // A final "ell", "eill", "enn", "onn" or "ett" loses its last letter.
    static int reduce_double_consonant(Word<E> &w) {
        if (!ends_with_doubled_letter(w)) return 0;
        VK_REQUIRE(w.lookahead([&] { return w.find(double_endings); }));
        w.mark_slice_end();
        VK_REQUIRE(w.next());
        w.mark_slice_start();
        return w.del();
    }

    // An "é" or "è" followed only by non-vowels (at least one) becomes "e".
    // Most words hold neither letter, and then the step has nothing to find.
    static int replace_accented_e(Word<E> &w) {
        if (!letter_begins_before<"éè">(w)) return 0;
        VK_REQUIRE(w.not_in(vowel));
        VK_TRY(w.repeat([&] { return w.not_in(vowel); }));
        w.mark_slice_end();
        VK_REQUIRE(w.alternatives([&] { return w.eq("é"_s); }, [&] { return w.eq("è"_s); }));
        w.mark_slice_start();
        return w.replace("e"_s);
    }

    // Turns every "I", "U" and "Y" into lower case, also those of the input;
    // most words hold none.  The rewrite is inlined into the scan, which the
    // compiler would otherwise leave as a call that keeps the word in memory
    // through the whole stem function.
    static int restore_marked_vowels(Word<E> &w) {
        if (!letter_stands<"IUY">(w)) return 1;
        return w.for_each_match(marker_letters, [&](int found) __attribute__((always_inline)) {
            switch (found) {
                case 1:
                    return w.replace("i"_s);
                case 2:
                    return w.replace("u"_s);
                case 3:
                    return w.replace("y"_s);
            }
            return 0;
        });
    }

    // A suffix, else an ending of an -ir verb, else another verb ending.
    static int strip_suffix_or_verb_ending(Word<E> &w) {
        return w.alternatives([&] { return strip_main_suffix(w); },
                              [&] { return strip_ir_verb_ending(w); },
                              [&] { return strip_other_verb_ending(w); });
    }

    static int stem(Word<E> &w) {
        VK_TRY(w.isolated([&] { return mark_consonant_vowels(w); }));
        VK_TRY(w.isolated([&] { return find_regions(w); }));
        w.backward_mode();
        // Each step starts at the current end of the word, whether the step
        // before it succeeded or not.
        int stripped = 0;
        VK_TRY(w.isolated([&] { return stripped = strip_suffix_or_verb_ending(w); }));
        if (stripped > 0) {
            VK_TRY(w.isolated([&] { return fix_final_letter(w); }));
        } else {
            VK_TRY(w.isolated([&] { return strip_leftover_ending(w); }));
        }
        VK_TRY(w.isolated([&] { return reduce_double_consonant(w); }));
        VK_TRY(w.isolated([&] { return replace_accented_e(w); }));
        w.forward_mode();
        VK_TRY(w.isolated([&] { return restore_marked_vowels(w); }));
        return 1;
    }
};

}  // namespace

VK_VARIANT(french, French, ISO_8859_1)
VK_VARIANT(french, French, UTF_8)
