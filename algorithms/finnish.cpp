// Finnish: two regions are found at the front of the word; then, working
// backward from its end, six optional steps remove a clitic particle, a
// personal suffix, a case suffix and a suffix of region 2, then a final "i" or
// "j" (after a removed case suffix) or else a final "t", and finally shorten
// a long vowel, drop some final letters and undouble the last consonant.
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row long_vowels_rows[] = {
    {"aa", -1}, {"ee", -1}, {"ii", -1}, {"oo", -1}, {"uu", -1}, {"ää", -1}, {"öö", -1},
};

template <class E>
constexpr auto &vowel_without_y = group<E, "aeiouäö">;

// The conditions of some entries of case_suffixes.  The search runs them at
// the start of the matched entry, looking backward within the region it is
// restricted to; when one fails, the search falls back to a shorter entry.

// The entry follows a long vowel.
template <class E>
bool after_long_vowel(Word<E> &w) {
    return w.find(backward_table<E, long_vowels_rows>) != 0;
}

// The entry follows an "i" that follows a vowel other than "y".
template <class E>
bool after_vowel_i(Word<E> &w) {
    return w.eq("i"_s) && w.in(vowel_without_y<E>);
}

constexpr Row clitics_rows[] = {
    {"pa", 1}, {"kaan", 1}, {"han", 1}, {"kin", 1}, {"hän", 1},
    {"kään", 1}, {"ko", 1}, {"pä", 1}, {"kö", 1}, {"sti", 2},
};

constexpr Row personal_suffixes_rows[] = {
    {"nsa", 3}, {"mme", 3}, {"nne", 3}, {"ni", 2}, {"si", 1},
    {"an", 4},  {"en", 6},  {"än", 5},  {"nsä", 3},
};

constexpr Row a_case_endings_rows[] = {
    {"lla", -1}, {"na", -1}, {"ssa", -1}, {"ta", -1}, {"lta", -1}, {"sta", -1},
};

constexpr Row ae_case_endings_rows[] = {
    {"llä", -1}, {"nä", -1}, {"ssä", -1}, {"tä", -1}, {"ltä", -1}, {"stä", -1},
};

constexpr Row e_case_endings_rows[] = {
    {"lle", -1}, {"ine", -1},
};

template <class E>
constexpr Row case_suffixes_rows[] = {
    {"a", 8},
    {"lla", -1},
    {"na", -1},
    {"ssa", -1},
    {"ta", -1},
    {"lta", -1},
    {"sta", -1},
    {"tta", 9},
    {"lle", -1},
    {"ine", -1},
    {"ksi", -1},
    {"n", 7},
    {"han", 1},
    {"den", -1, as_condition<E, after_vowel_i<E>>},
    {"seen", -1, as_condition<E, after_long_vowel<E>>},
    {"hen", 2},
    {"tten", -1, as_condition<E, after_vowel_i<E>>},
    {"hin", 3},
    {"siin", -1, as_condition<E, after_vowel_i<E>>},
    {"hon", 4},
    {"hän", 5},
    {"hön", 6},
    {"ä", 8},
    {"llä", -1},
    {"nä", -1},
    {"ssä", -1},
    {"tä", -1},
    {"ltä", -1},
    {"stä", -1},
    {"ttä", 9},
};

constexpr Row region2_suffixes_rows[] = {
    {"eja", -1}, {"mma", 1}, {"imma", -1}, {"mpa", 1}, {"impa", -1},
    {"mmi", 1},  {"immi", -1}, {"mpi", 1}, {"impi", -1}, {"ejä", -1},
    {"mmä", 1},  {"immä", -1}, {"mpä", 1}, {"impä", -1},
};

constexpr Row final_i_j_rows[] = {
    {"i", -1}, {"j", -1},
};

constexpr Row mma_suffixes_rows[] = {
    {"mma", 1}, {"imma", -1},
};

template <class E>
struct Finnish {
    static constexpr int strings = 1, ints = 2, flags = 1;
    enum Slot { region1, region2 };
    enum FlagSlot { case_suffix_removed };
    enum StringSlot { last_consonant };

    static constexpr auto &vowel = group<E, "aeiouyäö">;
    static constexpr auto &particle_preceder = group<E, "aeinotuyäö">;
    static constexpr auto &droppable_final_vowel = group<E, "aeiä">;
    static constexpr auto clitics = backward_table<E, clitics_rows>;
    static constexpr auto personal_suffixes = backward_table<E, personal_suffixes_rows>;
    static constexpr auto a_case_endings = backward_table<E, a_case_endings_rows>;
    static constexpr auto ae_case_endings = backward_table<E, ae_case_endings_rows>;
    static constexpr auto e_case_endings = backward_table<E, e_case_endings_rows>;
    static constexpr auto case_suffixes = backward_table<E, case_suffixes_rows<E>>;
    static constexpr auto long_vowels = backward_table<E, long_vowels_rows>;
    static constexpr auto region2_suffixes = backward_table<E, region2_suffixes_rows>;
    static constexpr auto final_i_j = backward_table<E, final_i_j_rows>;
    static constexpr auto mma_suffixes = backward_table<E, mma_suffixes_rows>;

    // Region 1 starts after the first consonant that follows a vowel, region
    // 2 after the next such pair; no minimum length.  Both are found
    // together by vowel_regions_by_bits, each at the limit when the word
    // ends first.
    static int compute_regions(Word<E> &w) {
        const auto regions = w.vowel_regions_by_bits(vowel);
        w.var(region1) = regions.first;
        w.var(region2) = regions.second;
        return 1;
    }

    // The tests after each search below see the whole word: the restricted
    // search puts the backward limit back to the word start.  Where the last
    // three bytes end no entry of a step's table (as in most words), its
    // search would find nothing and is left out.

    static int strip_clitic(Word<E> &w) {
        if (!entry_may_end_here<clitics_rows>(w)) return 0;
        switch (w.search_in_region(clitics, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                // The letter before the particle may lie before region 1.
                VK_REQUIRE(w.in(particle_preceder));
                return w.del();
            case 2:
                if (w.slice_start() < w.var(region2)) return 0;
                return w.del();
        }
        return 1;
    }

    // After "ni" is deleted: a final "kse" becomes "ksi".
    static int kse_to_ksi(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("kse"_s));
        w.mark_slice_start();
        return w.replace("ksi"_s);
    }

    // Deletes the slice (a possessive "an", "än" or "en") when a case ending
    // of `endings` stands before it.
    static int del_after(Word<E> &w, TableRef<Direction::backward> endings) {
        VK_REQUIRE(w.lookahead([&] { return w.find(endings); }));
        return w.del();
    }

    static int strip_personal_suffix(Word<E> &w) {
        if (!entry_may_end_here<personal_suffixes_rows>(w)) return 0;
        switch (w.search_in_region(personal_suffixes, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                VK_REQUIRE(w.unless([&] { return w.eq("k"_s); }));
                return w.del();
            case 2:
                VK_REQUIRE(w.del());
                return w.optional([&] { return kse_to_ksi(w); });
            case 3:
                return w.del();
            case 4:
                return del_after(w, a_case_endings);
            case 5:
                return del_after(w, ae_case_endings);
            case 6:
                return del_after(w, e_case_endings);
        }
        return 1;
    }

    // After a final "n": a long vowel or "ie" before it loses its last
    // letter with the "n", so the slice takes one character more.
    static int extend_over_long_vowel_or_ie(Word<E> &w) {
        VK_REQUIRE(w.lookahead([&] {
            return w.alternatives([&] { return w.find(long_vowels); }, [&] { return int(w.eq("ie"_s)); });
        }));
        VK_REQUIRE(w.next());
        w.mark_slice_start();
        return 1;
    }

    static int strip_case_suffix(Word<E> &w) {
        switch (w.search_in_region(case_suffixes, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                VK_REQUIRE(w.eq("a"_s));
                break;
            case 2:
                VK_REQUIRE(w.eq("e"_s));
                break;
            case 3:
                VK_REQUIRE(w.eq("i"_s));
                break;
            case 4:
                VK_REQUIRE(w.eq("o"_s));
                break;
            case 5:
                VK_REQUIRE(w.eq("ä"_s));
                break;
            case 6:
                VK_REQUIRE(w.eq("ö"_s));
                break;
            case 7:
                VK_TRY(w.optional([&] { return extend_over_long_vowel_or_ie(w); }));
                break;
            case 8:
                VK_REQUIRE(w.in(vowel));
                VK_REQUIRE(w.not_in(vowel));
                break;
            case 9:
                VK_REQUIRE(w.eq("e"_s));
                break;
        }
        VK_REQUIRE(w.del());
        w.flag(case_suffix_removed) = 1;
        return 1;
    }

    static int strip_region2_suffix(Word<E> &w) {
        if (!entry_may_end_here<region2_suffixes_rows>(w)) return 0;
        switch (w.search_in_region(region2_suffixes, w.var(region2))) {
            case 0:
                return 0;
            case 1:
                VK_REQUIRE(w.unless([&] { return w.eq("po"_s); }));
                return w.del();
        }
        return w.del();
    }

    static int strip_final_i_or_j(Word<E> &w) {
        VK_REQUIRE(w.search_in_region(final_i_j, w.var(region1)));
        return w.del();
    }

    // A final "t" after a vowel, both in region 1.  The vowel is only looked
    // at, so the cursor stays at the new end of the word for what follows.
    static int delete_t_after_vowel(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("t"_s));
        w.mark_slice_start();
        VK_REQUIRE(w.lookahead([&] { return w.in(vowel); }));
        return w.del();
    }

    // After the "t": an "mma" (not after "po") or "imma" in region 2.
    static int strip_mma(Word<E> &w) {
        switch (w.search_in_region(mma_suffixes, w.var(region2))) {
            case 0:
                return 0;
            case 1:
                VK_REQUIRE(w.unless([&] { return w.eq("po"_s); }));
                return w.del();
        }
        return w.del();
    }

    static int strip_final_t(Word<E> &w) {
        if (w.cursor() < w.var(region1)) return 0;
        VK_REQUIRE(w.restricted_to(w.var(region1), [&] { return delete_t_after_vowel(w); }));
        return w.optional([&] { return strip_mma(w); });
    }

    // A long vowel at the end becomes short.
    static int shorten_long_vowel(Word<E> &w) {
        VK_REQUIRE(w.lookahead([&] { return w.find(long_vowels); }));
        w.mark_slice_end();
        VK_REQUIRE(w.next());
        w.mark_slice_start();
        return w.del();
    }

    static int drop_vowel_after_consonant(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.in(droppable_final_vowel));
        w.mark_slice_start();
        VK_REQUIRE(w.not_in(vowel));
        return w.del();
    }

    static int drop_j_after_o_or_u(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("j"_s));
        w.mark_slice_start();
        VK_REQUIRE(w.alternatives([&] { return int(w.eq("o"_s)); }, [&] { return int(w.eq("u"_s)); }));
        return w.del();
    }

    static int drop_o_after_j(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("o"_s));
        w.mark_slice_start();
        VK_REQUIRE(w.eq("j"_s));
        return w.del();
    }

    // The last consonant of the word, wherever it stands, goes when the
    // letter before it is the same; the vowels after it stay.
    static int undouble_last_consonant(Word<E> &w) {
        VK_REQUIRE(w.go_to_non(vowel));
        w.mark_slice_end();
        VK_REQUIRE(w.next());
        w.mark_slice_start();
        VK_REQUIRE(w.copy_slice_to(last_consonant));
        VK_REQUIRE(w.eq_string(last_consonant));
        return w.del();
    }

    static int clean_word_end(Word<E> &w) {
        // Only after "n" took a letter from in front of region 1 can the word
        // end there; the routine then leaves the word alone.
        if (w.cursor() < w.var(region1)) return 0;
        VK_TRY(w.restricted_to(w.var(region1), [&]() -> int {
            VK_TRY(w.isolated([&] { return shorten_long_vowel(w); }));
            VK_TRY(w.isolated([&] { return drop_vowel_after_consonant(w); }));
            VK_TRY(w.isolated([&] { return drop_j_after_o_or_u(w); }));
            VK_TRY(w.isolated([&] { return drop_o_after_j(w); }));
            return 1;
        }));
        return undouble_last_consonant(w);
    }

    static int stem(Word<E> &w) {
        VK_TRY(w.isolated([&] { return compute_regions(w); }));
        w.flag(case_suffix_removed) = 0;
        w.backward_mode();
        // Each step may fail, and each starts at the current end of the word,
        // whatever the step before it did.
        VK_TRY(w.isolated([&] { return strip_clitic(w); }));
        VK_TRY(w.isolated([&] { return strip_personal_suffix(w); }));
        VK_TRY(w.isolated([&] { return strip_case_suffix(w); }));
        VK_TRY(w.isolated([&] { return strip_region2_suffix(w); }));
        if (w.flag(case_suffix_removed)) {
            VK_TRY(w.isolated([&] { return strip_final_i_or_j(w); }));
        } else {
            VK_TRY(w.isolated([&] { return strip_final_t(w); }));
        }
        VK_TRY(w.isolated([&] { return clean_word_end(w); }));
        w.forward_mode();
        return 1;
    }
};

}  // namespace

VK_VARIANT(finnish, Finnish, ISO_8859_1)
VK_VARIANT(finnish, Finnish, UTF_8)
