// Romanian: each "u" and "i" between two vowels is marked in upper case (so
// that it counts as a consonant); three regions are found; at the end of the
// word an article ending is rewritten, combined suffixes are reduced again
// and again, one word-forming suffix or else one verb suffix is removed, and
// a final vowel goes; finally the marks go back to lower case.
//
// The tables know the letters ş and ţ with a cedilla only (ISO-8859-2 has no
// others).  The same letters with a comma below are, in UTF-8, plain
// consonants that no table entry matches.
#include "engine/between.h"
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

constexpr Row article_endings_rows[] = {
    {"ului", 1}, {"ul", 1},
    {"aua", 2},
    {"ea", 3},   {"ele", 3},  {"elor", 3},
    {"iua", 4},  {"iile", 4}, {"iei", 4},  {"ii", 4}, {"ilor", 4}, {"iilor", 4},
    {"ile", 5},
    {"atei", 6},
    {"aţia", 7}, {"aţie", 7},
};

constexpr Row combined_suffixes_rows[] = {
    {"abilitate", 1}, {"abilitati", 1}, {"abilităi", 1}, {"abilităţi", 1},
    {"ibilitate", 2},
    {"ivitate", 3},   {"ivitati", 3},   {"ivităi", 3},   {"ivităţi", 3},
    {"icala", 4},     {"iciva", 4},     {"icale", 4},    {"icitate", 4},  {"icive", 4},
    {"icali", 4},     {"icatori", 4},   {"icitati", 4},  {"icivi", 4},    {"icităi", 4},
    {"icităţi", 4},   {"ical", 4},      {"icator", 4},   {"iciv", 4},     {"icală", 4},
    {"icivă", 4},
    {"ativa", 5},     {"aţiune", 5},    {"atoare", 5},   {"ătoare", 5},   {"ative", 5},
    {"atori", 5},     {"ători", 5},     {"ativi", 5},    {"ator", 5},     {"ător", 5},
    {"ativ", 5},      {"ativă", 5},
    {"itiva", 6},     {"iţiune", 6},    {"itoare", 6},   {"itive", 6},    {"itori", 6},
    {"itivi", 6},     {"itor", 6},      {"itiv", 6},     {"itivă", 6},
};

constexpr Row word_forming_suffixes_rows[] = {
    {"ica", 1},   {"abila", 1}, {"ibila", 1}, {"oasa", 1}, {"ata", 1},   {"ita", 1},
    {"anta", 1},  {"uta", 1},   {"iva", 1},   {"ic", 1},   {"ice", 1},   {"abile", 1},
    {"ibile", 1}, {"oase", 1},  {"ate", 1},   {"itate", 1}, {"ite", 1},  {"ante", 1},
    {"ute", 1},   {"ive", 1},   {"ici", 1},   {"abili", 1}, {"ibili", 1}, {"atori", 1},
    {"osi", 1},   {"ati", 1},   {"itati", 1}, {"iti", 1},  {"anti", 1},  {"uti", 1},
    {"ivi", 1},   {"ităi", 1},  {"oşi", 1},   {"ităţi", 1}, {"abil", 1}, {"ibil", 1},
    {"ator", 1},  {"os", 1},    {"at", 1},    {"it", 1},   {"ant", 1},   {"ut", 1},
    {"iv", 1},    {"ică", 1},   {"abilă", 1}, {"ibilă", 1}, {"oasă", 1}, {"ată", 1},
    {"ită", 1},   {"antă", 1},  {"ută", 1},   {"ivă", 1},
    {"iune", 2},  {"iuni", 2},
    {"ista", 3},  {"isme", 3},  {"iste", 3},  {"isti", 3}, {"işti", 3},  {"ism", 3},
    {"ist", 3},   {"istă", 3},
};

constexpr Row verb_suffixes_rows[] = {
    // Removed only after a non-vowel or "u".
    {"ea", 1},      {"ia", 1},      {"esc", 1},     {"ăsc", 1},     {"ind", 1},
    {"ând", 1},     {"are", 1},     {"ere", 1},     {"ire", 1},     {"âre", 1},
    {"ase", 1},     {"ise", 1},     {"use", 1},     {"âse", 1},     {"eşte", 1},
    {"ăşte", 1},    {"eze", 1},     {"ai", 1},      {"eai", 1},     {"iai", 1},
    {"eşti", 1},    {"ăşti", 1},    {"ui", 1},      {"ezi", 1},     {"aşi", 1},
    {"aseşi", 1},   {"iseşi", 1},   {"useşi", 1},   {"âseşi", 1},   {"işi", 1},
    {"uşi", 1},     {"âşi", 1},     {"âi", 1},      {"eaţi", 1},    {"iaţi", 1},
    {"arăţi", 1},   {"aserăţi", 1}, {"iserăţi", 1}, {"userăţi", 1}, {"âserăţi", 1},
    {"irăţi", 1},   {"urăţi", 1},   {"ârăţi", 1},   {"am", 1},      {"eam", 1},
    {"iam", 1},     {"asem", 1},    {"isem", 1},    {"usem", 1},    {"âsem", 1},
    {"arăm", 1},    {"aserăm", 1},  {"iserăm", 1},  {"userăm", 1},  {"âserăm", 1},
    {"irăm", 1},    {"urăm", 1},    {"ârăm", 1},    {"au", 1},      {"eau", 1},
    {"iau", 1},     {"indu", 1},    {"ându", 1},    {"ez", 1},      {"ească", 1},
    {"ară", 1},     {"aseră", 1},   {"iseră", 1},   {"useră", 1},   {"âseră", 1},
    {"iră", 1},     {"ură", 1},     {"âră", 1},     {"ează", 1},
    // Removed wherever they are found.
    {"se", 2},      {"sese", 2},    {"sei", 2},     {"seşi", 2},    {"seseşi", 2},
    {"aţi", 2},     {"eţi", 2},     {"iţi", 2},     {"serăţi", 2},  {"seserăţi", 2},
    {"âţi", 2},     {"em", 2},      {"sesem", 2},   {"im", 2},      {"ăm", 2},
    {"serăm", 2},   {"seserăm", 2}, {"âm", 2},      {"seră", 2},    {"seseră", 2},
};

constexpr Row final_vowels_rows[] = {
    {"a", 1}, {"e", 1}, {"ie", 1}, {"i", 1}, {"ă", 1},
};

constexpr Row u_and_i_rows[] = {{"u", 1}, {"i", 1}};

constexpr Row glide_markers_rows[] = {
    {"I", 1}, {"U", 2},
};

template <class E>
struct Romanian {
    static constexpr int strings = 0, ints = 3, flags = 1;
    enum Slot { verb_region, region1, region2 };
    enum FlagSlot { suffix_removed };

    // The marks "U" and "I" are no members: they count as consonants.
    static constexpr FixedString vowels = "aeiouâîă";
    static constexpr auto &romanian_vowels = group<E, vowels>;
    static constexpr auto article_endings = backward_table<E, article_endings_rows>;
    static constexpr auto combined_suffixes = backward_table<E, combined_suffixes_rows>;
    static constexpr auto word_forming_suffixes = backward_table<E, word_forming_suffixes_rows>;
    static constexpr auto verb_suffixes = backward_table<E, verb_suffixes_rows>;
    static constexpr auto final_vowels = backward_table<E, final_vowels_rows>;
    static constexpr auto u_and_i = forward_table<E, u_and_i_rows>;
    static constexpr auto glide_markers = forward_table<E, glide_markers_rows>;

    // After a vowel: writes `mark` over `letter` when another vowel follows it.
    template <class Letter, class Mark>
    static int mark_before_vowel(Word<E> &w, Letter letter, Mark mark) {
        w.mark_slice_start();
        VK_REQUIRE(w.eq(letter));
        w.mark_slice_end();
        VK_REQUIRE(w.in(romanian_vowels));
        return w.replace(mark);
    }

    // Whether a "u" or "i" may stand between two vowels: most words have no
    // "u" or "i" between bytes that vowels can end and begin with, and then
    // uppercase_glides has nothing to mark.
    static bool may_mark(Word<E> &w) { return letter_may_stand_between_leads<"ui", vowels>(w); }

    // Marks each "u" and "i" that stands between two vowels as "U" and "I".
    // The position of a successful mark is tested again; it fails there now,
    // as the mark is no vowel.  Only the vowels before a "u" or "i" can
    // match.
    static int uppercase_glides(Word<E> &w) {
        return w.repeat([&] {
            return w.go_to_step_near(u_and_i, romanian_vowels, [&] {
                VK_REQUIRE(w.in(romanian_vowels));
                return w.alternatives([&] { return mark_before_vowel(w, "u"_s, "U"_s); },
                                      [&] { return mark_before_vowel(w, "i"_s, "I"_s); });
            });
        });
    }

    // The verb region, then region 1 and region 2, each after a vowel and the
    // non-vowel that follows it, the second searched on from the first (from
    // the end of the word when region 1 was not found, so it is not found
    // either).
    static int find_regions(Word<E> &w) {
        const auto regions = w.romance_regions(romanian_vowels);  // `limit` when not found
        w.var(verb_region) = regions.verb;
        w.var(region1) = regions.first;
        w.var(region2) = regions.second;
        return 1;
    }

    // Rewrites an article ending that lies in region 1.  Here and in the
    // suffix steps below, the search is left out where the last three bytes
    // end no entry of its table (as in most words): it would find nothing.
    static int strip_article_endings(Word<E> &w) {
        if (!entry_may_end_here<article_endings_rows>(w)) return 0;
        switch (w.search_found_in_region(article_endings, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                return w.del();
            case 2:
                return w.replace("a"_s);
            case 3:
                return w.replace("e"_s);
            case 4:
                return w.replace("i"_s);
            case 5:
                // "ile" stays after "ab".
                VK_REQUIRE(w.unless([&] { return w.eq("ab"_s); }));
                return w.replace("i"_s);
            case 6:
                return w.replace("at"_s);
            case 7:
                return w.replace("aţi"_s);
        }
        return 1;
    }

    // Rewrites one combined suffix in region 1 as the simpler suffix it ends in.
    static int reduce_combined_suffix(Word<E> &w) {
        if (!entry_may_end_here<combined_suffixes_rows>(w)) return 0;
        switch (w.search_found_in_region(combined_suffixes, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                VK_REQUIRE(w.replace("abil"_s));
                break;
            case 2:
                VK_REQUIRE(w.replace("ibil"_s));
                break;
            case 3:
                VK_REQUIRE(w.replace("iv"_s));
                break;
            case 4:
                VK_REQUIRE(w.replace("ic"_s));
                break;
            case 5:
                VK_REQUIRE(w.replace("at"_s));
                break;
            case 6:
                VK_REQUIRE(w.replace("it"_s));
                break;
        }
        w.flag(suffix_removed) = 1;
        return 1;
    }

    // Each pass starts at the end of the word as the pass before left it, so
    // that a rewritten suffix can be reduced further.
    static int reduce_combined_suffixes(Word<E> &w) {
        return w.repeat([&] {
            w.set_cursor(w.limit());
            return reduce_combined_suffix(w);
        });
    }

    // Removes or rewrites one word-forming suffix in region 2; records an edit.
    static int strip_word_forming_suffix(Word<E> &w) {
        if (!entry_may_end_here<word_forming_suffixes_rows>(w)) return 0;
        switch (w.search_found_in_region(word_forming_suffixes, w.var(region2))) {
            case 0:
                return 0;
            case 1:
                VK_REQUIRE(w.del());
                break;
            case 2:
                // "ţiune" and "ţiuni" become "t".
                VK_REQUIRE(w.eq("ţ"_s));
                w.mark_slice_start();
                VK_REQUIRE(w.replace("t"_s));
                break;
            case 3:
                VK_REQUIRE(w.replace("ist"_s));
                break;
        }
        w.flag(suffix_removed) = 1;
        return 1;
    }

    // Removes a verb suffix.  The backward limit stays at the verb region
    // start for the whole step, so the letter tested in front of the suffix
    // must lie in the verb region too.
    static int strip_verb_suffix(Word<E> &w) {
        if (w.cursor() < w.var(verb_region)) return 0;
        return w.restricted_to(w.var(verb_region), [&] {
            if (!entry_may_end_here<verb_suffixes_rows>(w)) return 0;
            switch (w.search(verb_suffixes)) {
                case 0:
                    return 0;
                case 1:
                    VK_REQUIRE(w.alternatives([&] { return int(w.not_in(romanian_vowels)); },
                                              [&] { return int(w.eq("u"_s)); }));
                    return w.del();
                case 2:
                    return w.del();
            }
            return 1;
        });
    }

    static int strip_final_vowel(Word<E> &w) {
        VK_REQUIRE(w.search_found_in_region(final_vowels, w.var(verb_region)));
        return w.del();
    }

    // Turns the marks "U" and "I" (also those of the input) into "u" and "i".
    static int lowercase_glides(Word<E> &w) {
        return w.for_each_match(glide_markers, [&](int found) {
            switch (found) {
                case 1:
                    return w.replace("i"_s);
                case 2:
                    return w.replace("u"_s);
            }
            return 0;
        });
    }

    // Whether the word holds an "I" or a "U" before any marking, as few
    // words do.  Where it holds none and nothing is marked, no "I" or "U"
    // stands at the end (the steps in between write only lower-case
    // letters), and the last pass, which has nothing to lower, is left out.
    static bool holds_marks(Word<E> &w) { return letter_stands<"IU">(w); }

    static int stem(Word<E> &w) {
        const bool marking = may_mark(w);
        const bool marks = marking || holds_marks(w);
        if (marking) VK_TRY(w.isolated([&] { return uppercase_glides(w); }));
        VK_TRY(w.isolated([&] { return find_regions(w); }));
        w.backward_mode();
        // Each step may fail, and each starts at the current end of the word,
        // whatever the step before it did.
        VK_TRY(w.isolated([&] { return strip_article_endings(w); }));
        w.flag(suffix_removed) = 0;
        VK_TRY(w.isolated([&] { return reduce_combined_suffixes(w); }));
        VK_TRY(w.isolated([&] { return strip_word_forming_suffix(w); }));
        if (!w.flag(suffix_removed)) VK_TRY(w.isolated([&] { return strip_verb_suffix(w); }));
        VK_TRY(w.isolated([&] { return strip_final_vowel(w); }));
        w.forward_mode();
        if (marks) VK_TRY(w.isolated([&] { return lowercase_glides(w); }));
        return 1;
    }
};

}  // namespace

VK_VARIANT(romanian, Romanian, ISO_8859_2)
VK_VARIANT(romanian, Romanian, UTF_8)
