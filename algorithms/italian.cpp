// Italian: acute accents become grave ones and "qu" is written "qU"; a "u"
// or "i" between two vowels is marked in upper case (so that it counts as a
// consonant); the verb region and regions 1 and 2 are found; then, working
// backward from the end of the word, an attached pronoun goes, then one
// derivational or adverbial suffix or else one verb ending, then a final
// vowel (and an "h" after "c" or "g"); finally the marks go back to lower
// case.
#include <algorithm>
#include <string_view>

#include "engine/between.h"
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row accents_and_qu_rows[] = {
    {"qu", 6}, {"á", 1}, {"é", 2}, {"í", 3}, {"ó", 4}, {"ú", 5},
};

constexpr Row enclitic_pronouns_rows[] = {
    {"la", -1},     {"cela", -1},   {"gliela", -1}, {"mela", -1},   {"tela", -1},   {"vela", -1},
    {"le", -1},     {"cele", -1},   {"gliele", -1}, {"mele", -1},   {"tele", -1},   {"vele", -1},
    {"ne", -1},     {"cene", -1},   {"gliene", -1}, {"mene", -1},   {"sene", -1},   {"tene", -1},
    {"vene", -1},   {"ci", -1},     {"li", -1},     {"celi", -1},   {"glieli", -1}, {"meli", -1},
    {"teli", -1},   {"veli", -1},   {"gli", -1},    {"mi", -1},     {"si", -1},     {"ti", -1},
    {"vi", -1},     {"lo", -1},     {"celo", -1},   {"glielo", -1}, {"melo", -1},   {"telo", -1},
    {"velo", -1},
};

constexpr Row pronoun_verb_endings_rows[] = {
    {"ando", 1}, {"endo", 1}, {"ar", 2}, {"er", 2}, {"ir", 2},
};

// Each of these endings ends with "r", or with "d" and one more letter,
// which the test before the pronoun's search relies on.
static_assert([] {
    for (const Row &row : pronoun_verb_endings_rows) {
        const std::string_view ending(row.text);
        if (!ending.ends_with('r') && !(ending.size() >= 2 && ending[ending.size() - 2] == 'd')) return false;
    }
    return true;
}());

constexpr Row main_suffixes_rows[] = {
    {"ica", 1},    {"logia", 3},  {"osa", 1},    {"ista", 1},   {"iva", 9},    {"anza", 1},
    {"enza", 5},   {"ice", 1},    {"atrice", 1}, {"iche", 1},   {"logie", 3},  {"abile", 1},
    {"ibile", 1},  {"usione", 4}, {"azione", 2}, {"uzione", 4}, {"atore", 2},  {"ose", 1},
    {"ante", 1},   {"mente", 1},  {"amente", 7}, {"iste", 1},   {"ive", 9},    {"anze", 1},
    {"enze", 5},   {"ici", 1},    {"atrici", 1}, {"ichi", 1},   {"abili", 1},  {"ibili", 1},
    {"ismi", 1},   {"usioni", 4}, {"azioni", 2}, {"uzioni", 4}, {"atori", 2},  {"osi", 1},
    {"anti", 1},   {"amenti", 6}, {"imenti", 6}, {"isti", 1},   {"ivi", 9},    {"ico", 1},
    {"ismo", 1},   {"oso", 1},    {"amento", 6}, {"imento", 6}, {"ivo", 9},    {"ità", 8},
    {"istà", 1},   {"istè", 1},   {"istì", 1},
};

constexpr Row after_amente_rows[] = {
    {"ic", -1}, {"abil", -1}, {"os", -1}, {"iv", 1},
};

constexpr Row after_ita_rows[] = {
    {"ic", 1}, {"abil", 1}, {"iv", 1},
};

constexpr Row verb_endings_rows[] = {
    {"isca", 1},     {"enda", 1},     {"ata", 1},     {"ita", 1},     {"uta", 1},
    {"ava", 1},      {"eva", 1},      {"iva", 1},     {"erebbe", 1},  {"irebbe", 1},
    {"isce", 1},     {"ende", 1},     {"are", 1},     {"ere", 1},     {"ire", 1},
    {"asse", 1},     {"ate", 1},      {"avate", 1},   {"evate", 1},   {"ivate", 1},
    {"ete", 1},      {"erete", 1},    {"irete", 1},   {"ite", 1},     {"ereste", 1},
    {"ireste", 1},   {"ute", 1},      {"erai", 1},    {"irai", 1},    {"isci", 1},
    {"endi", 1},     {"erei", 1},     {"irei", 1},    {"assi", 1},    {"ati", 1},
    {"iti", 1},      {"eresti", 1},   {"iresti", 1},  {"uti", 1},     {"avi", 1},
    {"evi", 1},      {"ivi", 1},      {"isco", 1},    {"ando", 1},    {"endo", 1},
    {"Yamo", 1},     {"iamo", 1},     {"avamo", 1},   {"evamo", 1},   {"ivamo", 1},
    {"eremo", 1},    {"iremo", 1},    {"assimo", 1},  {"ammo", 1},    {"emmo", 1},
    {"eremmo", 1},   {"iremmo", 1},   {"immo", 1},    {"ano", 1},     {"iscano", 1},
    {"avano", 1},    {"evano", 1},    {"ivano", 1},   {"eranno", 1},  {"iranno", 1},
    {"ono", 1},      {"iscono", 1},   {"arono", 1},   {"erono", 1},   {"irono", 1},
    {"erebbero", 1}, {"irebbero", 1}, {"assero", 1},  {"essero", 1},  {"issero", 1},
    {"ato", 1},      {"ito", 1},      {"uto", 1},     {"avo", 1},     {"evo", 1},
    {"ivo", 1},      {"ar", 1},       {"ir", 1},      {"erà", 1},     {"irà", 1},
    {"erò", 1},      {"irò", 1},
};

constexpr Row u_and_i_rows[] = {{"u", 1}, {"i", 1}};

constexpr Row marker_letters_rows[] = {
    {"I", 1}, {"U", 2},
};

template <class E>
struct Italian {
    static constexpr int strings = 0, ints = 3, flags = 0;
    enum Slot { verb_region, region1, region2 };

    static constexpr FixedString vowels = "aeiouàèìòù";
    static constexpr auto &vowel = group<E, vowels>;
    static constexpr auto &removable_vowel = group<E, "aeioàèìò">;
    static constexpr auto &c_or_g = group<E, "cg">;
    // A word of ASCII bytes reads the same in UTF-8 as in a single-byte
    // encoding: each byte is a character, and the vowels among them are
    // those of ascii_vowel (in ISO-8859-1 too: its accented vowels are
    // bytes of 0x80 or more, which such a word lacks).
    static constexpr FixedString ascii_vowels = "aeiou";
    static constexpr auto &ascii_vowel = ascii_group<E, vowels, ascii_vowels>;
    static constexpr auto accents_and_qu = forward_table<E, accents_and_qu_rows>;
    static constexpr auto enclitic_pronouns = backward_table<E, enclitic_pronouns_rows>;
    static constexpr auto pronoun_verb_endings = backward_table<E, pronoun_verb_endings_rows>;
    static constexpr auto main_suffixes = backward_table<E, main_suffixes_rows>;
    static constexpr auto after_amente = backward_table<E, after_amente_rows>;
    static constexpr auto after_ita = backward_table<E, after_ita_rows>;
    static constexpr auto verb_endings = backward_table<E, verb_endings_rows>;
    static constexpr auto u_and_i = forward_table<E, u_and_i_rows>;
    static constexpr auto marker_letters = forward_table<E, marker_letters_rows>;

    // The slice found by the last search or literal starts in the region.
    static bool slice_in(Word<E> &w, Slot region) { return w.slice_start() >= w.var(region); }

    // --- forward phase ----------------------------------------------------------

    // Writes each acute-accented vowel with a grave accent and each "qu" as
    // "qU", scanning the whole word.  Every replacement keeps the byte length.
    static int normalise_accents_and_qu(Word<E> &w) {
        return w.for_each_match(accents_and_qu, [&](int found) {
            switch (found) {
                case 1:
                    return w.replace("à"_s);
                case 2:
                    return w.replace("è"_s);
                case 3:
                    return w.replace("ì"_s);
                case 4:
                    return w.replace("ò"_s);
                case 5:
                    return w.replace("ù"_s);
                case 6:
                    return w.replace("qU"_s);
            }
            return 0;
        });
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

    // Whether the word is ASCII (most words are), as a plain word is: the
    // marking test and the regions, which only test characters, then read
    // it as single bytes with the five ASCII vowels, without looking for the
    // accented ones or for characters of two bytes.  A word that is not
    // plain is looked at again only in UTF-8 (in a single-byte encoding it
    // is taken as it is).  Marking keeps the answer: the marks are ASCII.
    static bool ascii_word(Word<E> &w, bool plain) { return plain || w.ascii_utf8_from(w.cursor()); }

    // Whether a "u" or "i" may stand between two vowels: where none does,
    // mark_consonant_vowels has nothing to mark.  A word that is not ASCII
    // is judged by the bytes its vowels can begin with.
    static bool may_mark(Word<E> &w, bool ascii) {
        if (ascii) return letter_may_stand_between_characters<"ui", ascii_vowels>(w.as_single_bytes());
        return letter_may_stand_between_leads<"ui", vowels>(w);
    }

    // Marks each "u" and "i" that stands between two vowels as "U" and "I".
    // The go-to search returns to the vowel after a mark, so that vowel is
    // tested again (and now fails, the mark being no vowel) before the scan
    // moves on.  Only a vowel before a "u" or "i" that has a vowel after it
    // can match.
    static int mark_consonant_vowels(Word<E> &w) {
        return w.repeat([&] {
            return w.go_to_step_between(u_and_i, vowel, vowel, [&] {
                return w.alternatives([&] { return mark_between_vowels(w, "u"_s, "U"_s); },
                                      [&] { return mark_between_vowels(w, "i"_s, "I"_s); });
            });
        });
    }

    // The verb region has the Romance form; region 1 starts after the first
    // non-vowel that follows a vowel, region 2 after the next such pair.  An
    // ASCII word is read as single bytes.
    static int find_regions(Word<E> &w, bool ascii) {
        const RomanceRegions regions =
            ascii ? w.as_single_bytes().romance_regions(ascii_vowel) : w.romance_regions(vowel);
        w.var(verb_region) = regions.verb;
        w.var(region1) = regions.first;
        w.var(region2) = regions.second;
        return 1;
    }

    // --- backward phase ---------------------------------------------------------

    // Whether a pronoun at the end of the word can follow one of
    // pronoun_verb_endings: each such ending ends with "r", or has a "d"
    // before its last letter, so with a pronoun of `shortest` to `longest`
    // bytes after it, an "r" stands from `longest` + 1 bytes before the end
    // up to `shortest` + 1 bytes before it, or a "d" from `longest` + 2 up
    // to `shortest` + 2.  Where neither does, the step below cannot edit,
    // and its two searches are left out.
    static bool pronoun_may_follow_verb_ending(Word<E> &w) {
        constexpr int shortest = enclitic_pronouns.min_length;
        constexpr int longest = longest_entry<E>(enclitic_pronouns_rows);
        const int end = w.cursor();
        const int start = w.limit_backward();
        return letter_stands_in<"r">(w, std::max(end - longest - 1, start), end - shortest) ||
               letter_stands_in<"d">(w, std::max(end - longest - 2, start), end - shortest - 1);
    }

    // A pronoun attached to a gerund ("ando", "endo") goes; one attached to
    // an infinitive stem ("ar", "er", "ir") becomes "e".  The verb ending is
    // only tested, and must start in the verb region: the slice stays on the
    // pronoun, and the ending itself stays.
    static int strip_enclitic_pronoun(Word<E> &w) {
        if (!pronoun_may_follow_verb_ending(w)) return 0;
        VK_REQUIRE(w.search(enclitic_pronouns));
        int r = w.find(pronoun_verb_endings);
        if (r == 0 || w.cursor() < w.var(verb_region)) return 0;
        switch (r) {
            case 1:
                return w.del();
            case 2:
                return w.replace("e"_s);
        }
        return 0;
    }

    // A final literal in `region` goes.
    template <class S>
    static int drop_in(Word<E> &w, S literal, Slot region) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq(literal));
        w.mark_slice_start();
        if (!slice_in(w, region)) return 0;
        return w.del();
    }

    // After "azione", "atore" and their plurals: an "ic" in region 2.
    static int after_ation(Word<E> &w) { return drop_in(w, "ic"_s, region2); }

    // After "amente": an entry of after_amente in region 2, and after "iv"
    // also an "at" in region 2 before it.
    static int after_adverb(Word<E> &w) {
        int r = w.search_found_in_region(after_amente, w.var(region2));
        VK_REQUIRE(r);
        VK_REQUIRE(w.del());
        if (r == 1) return drop_in(w, "at"_s, region2);
        return 1;
    }

    // After "ità": an entry of after_ita in region 2.
    static int after_ity(Word<E> &w) {
        VK_REQUIRE(w.search_found_in_region(after_ita, w.var(region2)));
        return w.del();
    }

    // After "iva", "ive", "ivi", "ivo": an "at" in region 2, and only when it
    // went, an "ic" in region 2 before it.
    static int after_ive(Word<E> &w) {
        VK_REQUIRE(drop_in(w, "at"_s, region2));
        return w.optional([&] { return drop_in(w, "ic"_s, region2); });
    }

    // The longest suffix of main_suffixes, when it lies in the region its
    // result names, is deleted or rewritten; otherwise the step fails and no
    // shorter suffix is tried.  A follow-up edit at the new end of the word
    // may fail without failing the step.  Where the last three bytes end no
    // entry (as in most words), the search is left out.
    static int strip_main_suffix(Word<E> &w) {
        if (!entry_may_end_here<main_suffixes_rows>(w)) return 0;
        switch (w.search(main_suffixes)) {
            case 0:
                return 0;
            case 1:
                if (!slice_in(w, region2)) return 0;
                return w.del();
            case 2:
                if (!slice_in(w, region2)) return 0;
                VK_REQUIRE(w.del());
                return w.optional([&] { return after_ation(w); });
            case 3:
                if (!slice_in(w, region2)) return 0;
                return w.replace("log"_s);
            case 4:
                if (!slice_in(w, region2)) return 0;
                return w.replace("u"_s);
            case 5:
                if (!slice_in(w, region2)) return 0;
                return w.replace("ente"_s);
            case 6:
                if (!slice_in(w, verb_region)) return 0;
                return w.del();
            case 7:
                if (!slice_in(w, region1)) return 0;
                VK_REQUIRE(w.del());
                return w.optional([&] { return after_adverb(w); });
            case 8:
                if (!slice_in(w, region2)) return 0;
                VK_REQUIRE(w.del());
                return w.optional([&] { return after_ity(w); });
            case 9:
                if (!slice_in(w, region2)) return 0;
                VK_REQUIRE(w.del());
                return w.optional([&] { return after_ive(w); });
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

    // A final vowel in the verb region goes, and then an "i" before it.
    static int drop_final_vowel(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.in(removable_vowel));
        w.mark_slice_start();
        if (!slice_in(w, verb_region)) return 0;
        VK_REQUIRE(w.del());
        return w.optional([&] { return drop_in(w, "i"_s, verb_region); });
    }

    // A final "h" goes after a "c" or "g" that lies in the verb region.
    static int drop_h_after_c_or_g(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("h"_s));
        w.mark_slice_start();
        VK_REQUIRE(w.in(c_or_g));
        if (w.cursor() < w.var(verb_region)) return 0;
        return w.del();
    }

    // Two parts, each optional, the second at the end the first left.
    static int strip_final_vowel(Word<E> &w) {
        VK_TRY(w.isolated([&] { return drop_final_vowel(w); }));
        VK_TRY(w.isolated([&] { return drop_h_after_c_or_g(w); }));
        return 1;
    }

    // Each step may fail, and each starts at the current end of the word,
    // whatever the step before it did.
    static int strip_suffixes(Word<E> &w) {
        VK_TRY(w.isolated([&] { return strip_enclitic_pronoun(w); }));
        VK_TRY(w.isolated([&] {
            return w.alternatives([&] { return strip_main_suffix(w); },
                                  [&] { return strip_verb_ending(w); });
        }));
        VK_TRY(w.isolated([&] { return strip_final_vowel(w); }));
        return 1;
    }

    // --- final pass -------------------------------------------------------------

    // Turns every "I" and "U" into lower case, also those of the input.
    static int restore_marked_vowels(Word<E> &w) {
        return w.for_each_match(marker_letters, [&](int found) {
            switch (found) {
                case 1:
                    return w.replace("i"_s);
                case 2:
                    return w.replace("u"_s);
            }
            return 0;
        });
    }

    // Whether the word holds no "q", "I" or "U" and only ASCII bytes, as
    // most words do.  Then the first pass has no "qu" and no acute accent
    // to rewrite, and the last pass no "I" or "U" to lower unless marking
    // writes one: the backward steps write only lower-case letters.
    static bool plain_word(Word<E> &w) { return !letter_or_high_byte_stands<"qIU">(w); }

    // The passes that have nothing to do are left out.
    static int stem(Word<E> &w) {
        const bool plain = plain_word(w);
        if (!plain) VK_TRY(w.isolated([&] { return normalise_accents_and_qu(w); }));
        const bool ascii = ascii_word(w, plain);
        const bool marking = may_mark(w, ascii);
        if (marking) VK_TRY(w.isolated([&] { return mark_consonant_vowels(w); }));
        VK_TRY(w.isolated([&] { return find_regions(w, ascii); }));
        w.backward_mode();
        VK_TRY(strip_suffixes(w));
        w.forward_mode();
        if (!plain || marking) VK_TRY(w.isolated([&] { return restore_marked_vowels(w); }));
        return 1;
    }
};

}  // namespace

VK_VARIANT(italian, Italian, ISO_8859_1)
VK_VARIANT(italian, Italian, UTF_8)
