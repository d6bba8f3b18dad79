// Portuguese: the nasal vowels "ã" and "õ" are written "a~" and "o~"; the
// verb region and regions 1 and 2 are found; then, working backward from the
// end of the word, one derivational or adverbial suffix or else one verb
// ending goes (and after either an "i" after "c"), or, when neither did, a
// final vowel; then a final "e" goes (or a final "ç" becomes "c"); finally
// "a~" and "o~" are written back as "ã" and "õ".
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row nasal_vowels_rows[] = {
    {"ã", 1}, {"õ", 2},
};

constexpr Row main_suffixes_rows[] = {
    {"ica", 1},     {"ância", 1},  {"ência", 4},  {"ira", 9},     {"adora", 1},   {"osa", 1},
    {"ista", 1},    {"iva", 8},    {"eza", 1},    {"logía", 2},   {"idade", 7},   {"ante", 1},
    {"mente", 6},   {"amente", 5}, {"ável", 1},   {"ível", 1},    {"ución", 3},   {"ico", 1},
    {"ismo", 1},    {"oso", 1},    {"amento", 1}, {"imento", 1},  {"ivo", 8},     {"aça~o", 1},
    {"ador", 1},    {"icas", 1},   {"ências", 4}, {"iras", 9},    {"adoras", 1},  {"osas", 1},
    {"istas", 1},   {"ivas", 8},   {"ezas", 1},   {"logías", 2},  {"idades", 7},  {"uciones", 3},
    {"adores", 1},  {"antes", 1},  {"aço~es", 1}, {"icos", 1},    {"ismos", 1},   {"osos", 1},
    {"amentos", 1}, {"imentos", 1}, {"ivos", 8},
};

constexpr Row after_amente_rows[] = {
    {"ic", -1}, {"ad", -1}, {"os", -1}, {"iv", 1},
};

constexpr Row after_mente_rows[] = {
    {"ante", 1}, {"avel", 1}, {"ível", 1},
};

constexpr Row after_idade_rows[] = {
    {"ic", 1}, {"abil", 1}, {"iv", 1},
};

constexpr Row verb_endings_rows[] = {
    {"ada", 1},     {"ida", 1},     {"ia", 1},      {"aria", 1},    {"eria", 1},
    {"iria", 1},    {"ara", 1},     {"era", 1},     {"ira", 1},     {"ava", 1},
    {"asse", 1},    {"esse", 1},    {"isse", 1},    {"aste", 1},    {"este", 1},
    {"iste", 1},    {"ei", 1},      {"arei", 1},    {"erei", 1},    {"irei", 1},
    {"am", 1},      {"iam", 1},     {"ariam", 1},   {"eriam", 1},   {"iriam", 1},
    {"aram", 1},    {"eram", 1},    {"iram", 1},    {"avam", 1},    {"em", 1},
    {"arem", 1},    {"erem", 1},    {"irem", 1},    {"assem", 1},   {"essem", 1},
    {"issem", 1},   {"ado", 1},     {"ido", 1},     {"ando", 1},    {"endo", 1},
    {"indo", 1},    {"ara~o", 1},   {"era~o", 1},   {"ira~o", 1},   {"ar", 1},
    {"er", 1},      {"ir", 1},      {"as", 1},      {"adas", 1},    {"idas", 1},
    {"ias", 1},     {"arias", 1},   {"erias", 1},   {"irias", 1},   {"aras", 1},
    {"eras", 1},    {"iras", 1},    {"avas", 1},    {"es", 1},      {"ardes", 1},
    {"erdes", 1},   {"irdes", 1},   {"ares", 1},    {"eres", 1},    {"ires", 1},
    {"asses", 1},   {"esses", 1},   {"isses", 1},   {"astes", 1},   {"estes", 1},
    {"istes", 1},   {"is", 1},      {"ais", 1},     {"eis", 1},     {"areis", 1},
    {"ereis", 1},   {"ireis", 1},   {"áreis", 1},   {"éreis", 1},   {"íreis", 1},
    {"ásseis", 1},  {"ésseis", 1},  {"ísseis", 1},  {"áveis", 1},   {"íeis", 1},
    {"aríeis", 1},  {"eríeis", 1},  {"iríeis", 1},  {"ados", 1},    {"idos", 1},
    {"amos", 1},    {"áramos", 1},  {"éramos", 1},  {"íramos", 1},  {"ávamos", 1},
    {"íamos", 1},   {"aríamos", 1}, {"eríamos", 1}, {"iríamos", 1}, {"emos", 1},
    {"aremos", 1},  {"eremos", 1},  {"iremos", 1},  {"ássemos", 1}, {"êssemos", 1},
    {"íssemos", 1}, {"imos", 1},    {"armos", 1},   {"ermos", 1},   {"irmos", 1},
    {"ámos", 1},    {"arás", 1},    {"erás", 1},    {"irás", 1},    {"eu", 1},
    {"iu", 1},      {"ou", 1},      {"ará", 1},     {"erá", 1},     {"irá", 1},
};

constexpr Row final_vowels_rows[] = {
    {"a", 1}, {"i", 1}, {"o", 1}, {"os", 1}, {"á", 1}, {"í", 1}, {"ó", 1},
};

constexpr Row final_e_endings_rows[] = {
    {"e", 1}, {"ç", 2}, {"é", 1}, {"ê", 1},
};

constexpr Row nasal_markers_rows[] = {
    {"a~", 1}, {"o~", 2},
};

template <class E>
struct Portuguese {
    static constexpr int strings = 0, ints = 3, flags = 0;
    enum Slot { verb_region, region1, region2 };

    static constexpr FixedString vowels = "aeiouáâéêíóôú";
    static constexpr auto &vowel = group<E, vowels>;
    // A word of ASCII bytes reads the same in UTF-8 as in a single-byte
    // encoding: each byte is a character, and the vowels among them are
    // those of ascii_vowel.
    static constexpr auto &ascii_vowel = ascii_group<E, vowels, "aeiou">;
    static constexpr auto nasal_vowels = forward_table<E, nasal_vowels_rows>;
    static constexpr auto main_suffixes = backward_table<E, main_suffixes_rows>;
    static constexpr auto after_amente = backward_table<E, after_amente_rows>;
    static constexpr auto after_mente = backward_table<E, after_mente_rows>;
    static constexpr auto after_idade = backward_table<E, after_idade_rows>;
    static constexpr auto verb_endings = backward_table<E, verb_endings_rows>;
    static constexpr auto final_vowels = backward_table<E, final_vowels_rows>;
    static constexpr auto final_e_endings = backward_table<E, final_e_endings_rows>;
    static constexpr auto nasal_markers = forward_table<E, nasal_markers_rows>;

    // The slice found by the last search or literal starts in the region.
    static bool slice_in(Word<E> &w, Slot region) { return w.slice_start() >= w.var(region); }

    // --- forward phase ----------------------------------------------------------

    // Writes each "ã" as "a~" and each "õ" as "o~", scanning the whole word,
    // so that the vowel counts as a vowel and the "~" as a non-vowel.  In a
    // single-byte encoding the word grows by one byte per nasal vowel.
    static int mark_nasal_vowels(Word<E> &w) {
        return w.for_each_match(nasal_vowels, [&](int found) {
            switch (found) {
                case 1:
                    return w.replace("a~"_s);
                case 2:
                    return w.replace("o~"_s);
            }
            return 0;
        });
    }

    // The verb region has the Romance form; region 1 starts after the first
    // non-vowel that follows a vowel, region 2 after the next such pair.  A
    // region that is not found stays empty (at the word end).  An ASCII word
    // in UTF-8 is read as single bytes.
    static int find_regions(Word<E> &w, bool ascii) {
        const RomanceRegions regions =
            ascii ? w.as_single_bytes().romance_regions(ascii_vowel) : w.romance_regions(vowel);
        w.var(verb_region) = regions.verb;
        w.var(region1) = regions.first;
        w.var(region2) = regions.second;
        return 1;
    }

    // --- backward phase ---------------------------------------------------------

    // A final literal in `region` goes.  The slice is marked around the
    // literal itself, so that the deletion takes exactly those letters.
    template <class S>
    static int drop_in(Word<E> &w, S literal, Slot region) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq(literal));
        w.mark_slice_start();
        if (!slice_in(w, region)) return 0;
        return w.del();
    }

    // After "amente": an entry of after_amente in region 2, and after "iv"
    // also an "at" in region 2 before it.
    static int after_adverb(Word<E> &w) {
        int r = w.search_found_in_region(after_amente, w.var(region2));
        VK_REQUIRE(r);
        VK_REQUIRE(w.del());
        if (r == 1) return w.optional([&] { return drop_in(w, "at"_s, region2); });
        return 1;
    }

    // After "mente": an entry of after_mente in region 2.
    static int after_mente_adverb(Word<E> &w) {
        VK_REQUIRE(w.search_found_in_region(after_mente, w.var(region2)));
        return w.del();
    }

    // After "idade" and "idades": an entry of after_idade in region 2.
    static int after_ity(Word<E> &w) {
        VK_REQUIRE(w.search_found_in_region(after_idade, w.var(region2)));
        return w.del();
    }

    // After "iva", "ivo" and their plurals: an "at" in region 2.
    static int after_ive(Word<E> &w) { return drop_in(w, "at"_s, region2); }

    // The longest suffix of main_suffixes, when it passes the test its result
    // names, is deleted or rewritten; otherwise the step fails and no shorter
    // suffix is tried.  A follow-up edit at the new end of the word may fail
    // without failing the step.  Where the last four bytes end no entry
    // (as in most words), the search is left out.
    static int strip_main_suffix(Word<E> &w) {
        if (!entry_may_end_here4<main_suffixes_rows>(w)) return 0;
        switch (w.search(main_suffixes)) {
            case 0:
                return 0;
            case 1:
                if (!slice_in(w, region2)) return 0;
                return w.del();
            case 2:
                if (!slice_in(w, region2)) return 0;
                return w.replace("log"_s);
            case 3:
                if (!slice_in(w, region2)) return 0;
                return w.replace("u"_s);
            case 4:
                if (!slice_in(w, region2)) return 0;
                return w.replace("ente"_s);
            case 5:
                // "amente" needs only region 1.
                if (!slice_in(w, region1)) return 0;
                VK_REQUIRE(w.del());
                return w.optional([&] { return after_adverb(w); });
            case 6:
                if (!slice_in(w, region2)) return 0;
                VK_REQUIRE(w.del());
                return w.optional([&] { return after_mente_adverb(w); });
            case 7:
                if (!slice_in(w, region2)) return 0;
                VK_REQUIRE(w.del());
                return w.optional([&] { return after_ity(w); });
            case 8:
                if (!slice_in(w, region2)) return 0;
                VK_REQUIRE(w.del());
                return w.optional([&] { return after_ive(w); });
            case 9:
                // "ira", "iras" after an "e": "eira" becomes "eir".
                if (!slice_in(w, verb_region)) return 0;
                VK_REQUIRE(w.lookahead([&] { return w.eq("e"_s); }));
                return w.replace("ir"_s);
        }
        return 0;
    }

    // The longest verb ending that fits inside the verb region goes.  Where
    // the last three bytes end no entry, the search is left out.
    static int strip_verb_ending(Word<E> &w) {
        if (!entry_may_end_here<verb_endings_rows>(w)) return 0;
        VK_REQUIRE(w.search_in_region(verb_endings, w.var(verb_region)));
        return w.del();
    }

    // A final "i" in the verb region goes after a "c".
    static int drop_i_after_c(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("i"_s));
        w.mark_slice_start();
        VK_REQUIRE(w.lookahead([&] { return w.eq("c"_s); }));
        if (!slice_in(w, verb_region)) return 0;
        return w.del();
    }

    // A final vowel of final_vowels in the verb region goes.
    static int strip_final_vowel(Word<E> &w) {
        VK_REQUIRE(w.search_found_in_region(final_vowels, w.var(verb_region)));
        return w.del();
    }

    // After a final "e": a "u" after "g" in the verb region goes, or else an
    // "i" after "c" in the verb region.  A "u" after "g" that lies before the
    // verb region stops the step: the "i" test is not made.
    static int drop_u_after_g_or_i_after_c(Word<E> &w) {
        w.mark_slice_end();
        return w.alternatives(
            [&] {
                VK_REQUIRE(w.eq("u"_s));
                w.mark_slice_start();
                VK_REQUIRE(w.lookahead([&] { return w.eq("g"_s); }));
                if (!slice_in(w, verb_region)) return 1;
                return w.del();
            },
            [&] {
                VK_REQUIRE(w.eq("i"_s));
                w.mark_slice_start();
                VK_REQUIRE(w.lookahead([&] { return w.eq("c"_s); }));
                if (!slice_in(w, verb_region)) return 0;
                return w.del();
            });
    }

    // A final "e", "é" or "ê" in the verb region goes, and then possibly the
    // "u" or "i" before it; a final "ç" becomes "c" wherever it stands.
    static int strip_final_e(Word<E> &w) {
        switch (w.search(final_e_endings)) {
            case 0:
                return 0;
            case 1:
                if (!slice_in(w, verb_region)) return 0;
                VK_REQUIRE(w.del());
                return w.optional([&] { return drop_u_after_g_or_i_after_c(w); });
            case 2:
                return w.replace("c"_s);
        }
        return 0;
    }

    static int strip_suffix_or_verb_ending(Word<E> &w) {
        return w.alternatives([&] { return strip_main_suffix(w); },
                              [&] { return strip_verb_ending(w); });
    }

    // Each step starts at the current end of the word, whatever the step
    // before it did.  Whether a suffix or verb ending went decides the next
    // step: then an "i" after "c" may go, otherwise a final vowel.
    static int strip_suffixes(Word<E> &w) {
        const int end = w.save();
        const int stripped = strip_suffix_or_verb_ending(w);
        if (stripped < 0) return stripped;
        w.restore(end);
        if (stripped > 0) {
            VK_TRY(w.isolated([&] { return drop_i_after_c(w); }));
        } else {
            VK_TRY(w.isolated([&] { return strip_final_vowel(w); }));
        }
        VK_TRY(w.isolated([&] { return strip_final_e(w); }));
        return 1;
    }

    // --- final pass -------------------------------------------------------------

    // Writes every "a~" and "o~" back as "ã" and "õ", also those the input
    // held; any other "~" stays.
    static int restore_nasal_vowels(Word<E> &w) {
        return w.for_each_match(nasal_markers, [&](int found) {
            switch (found) {
                case 1:
                    return w.replace("ã"_s);
                case 2:
                    return w.replace("õ"_s);
            }
            return 0;
        });
    }

    // An ASCII word in UTF-8 (most words are) holds no "ã" or "õ", so the
    // first pass, which would find nothing to rewrite, is left out; its
    // regions are found reading it as single bytes.
    static int stem(Word<E> &w) {
        const bool ascii = w.ascii_utf8_from(w.cursor());
        if (!ascii) VK_TRY(w.isolated([&] { return mark_nasal_vowels(w); }));
        VK_TRY(w.isolated([&] { return find_regions(w, ascii); }));
        w.backward_mode();
        VK_TRY(strip_suffixes(w));
        w.forward_mode();
        VK_TRY(w.isolated([&] { return restore_nasal_vowels(w); }));
        return 1;
    }
};

}  // namespace

VK_VARIANT(portuguese, Portuguese, ISO_8859_1)
VK_VARIANT(portuguese, Portuguese, UTF_8)
