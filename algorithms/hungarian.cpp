// Hungarian: one region at the front of the word, then nine optional steps at
// its end, each of which deletes an ending found in region 1, or replaces an
// ending that begins with a long "á" or "é" by the short "a" or "e".
//
// Where Hungarian writes ő and ű, which Latin-1 lacks, the group and the
// tables use "õ" and "û".  In the single-byte variant those are the bytes
// that stand for ő and ű in Latin-2, so that variant reads Latin-2 ő and ű as
// these letters too; in UTF-8, ő and ű are non-vowels and end no ending.
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

// Only a match matters in these two tables.
constexpr Row consonant_digraphs_rows[] = {
    {"cs", -1}, {"dzs", -1}, {"gy", -1}, {"ly", -1}, {"ny", -1}, {"sz", -1}, {"ty", -1}, {"zs", -1},
};

constexpr Row double_consonants_rows[] = {
    {"bb", -1},  {"cc", -1},  {"dd", -1},  {"ff", -1},  {"gg", -1},  {"jj", -1},
    {"kk", -1},  {"ll", -1},  {"mm", -1},  {"nn", -1},  {"pp", -1},  {"rr", -1},
    {"ccs", -1}, {"ss", -1},  {"zzs", -1}, {"tt", -1},  {"vv", -1},  {"ggy", -1},
    {"lly", -1}, {"nny", -1}, {"tty", -1}, {"ssz", -1}, {"zz", -1},
};

constexpr Row al_el_endings_rows[] = {
    {"al", 1}, {"el", 2},
};

// Every case ending found is deleted.
constexpr Row case_endings_rows[] = {
    {"ba", -1},     {"ra", -1},     {"be", -1},     {"re", -1},     {"ig", -1},
    {"nak", -1},    {"nek", -1},    {"val", -1},    {"vel", -1},    {"ul", -1},
    {"nál", -1},    {"nél", -1},    {"ból", -1},    {"ról", -1},    {"tól", -1},
    {"bõl", -1},    {"rõl", -1},    {"tõl", -1},    {"ül", -1},     {"n", -1},
    {"an", -1},     {"ban", -1},    {"en", -1},     {"ben", -1},    {"képpen", -1},
    {"on", -1},     {"ön", -1},     {"képp", -1},   {"kor", -1},    {"t", -1},
    {"at", -1},     {"et", -1},     {"ként", -1},   {"anként", -1}, {"enként", -1},
    {"onként", -1}, {"ot", -1},     {"ért", -1},    {"öt", -1},     {"hez", -1},
    {"hoz", -1},    {"höz", -1},    {"vá", -1},     {"vé", -1},
};

constexpr Row acute_vowels_rows[] = {
    {"á", 1}, {"é", 2},
};

constexpr Row en_an_endings_rows[] = {
    {"én", 1}, {"án", 2}, {"ánként", 3},
};

constexpr Row stul_endings_rows[] = {
    {"astul", 1}, {"estül", 1}, {"stul", 2}, {"stül", 2}, {"ástul", 3}, {"éstül", 4},
};

constexpr Row acute_endings_rows[] = {
    {"á", 1}, {"é", 2},
};

constexpr Row ke_endings_rows[] = {
    {"éi", 7},  {"áéi", 6}, {"ééi", 5}, {"é", 9},   {"ké", 4},  {"aké", 1},
    {"eké", 1}, {"oké", 1}, {"áké", 3}, {"éké", 2}, {"öké", 1}, {"éé", 8},
};

constexpr Row possessive_endings_rows[] = {
    {"a", 18},   {"ja", 17},  {"d", 16},   {"ad", 13},  {"ed", 13},   {"od", 13},
    {"ád", 14},  {"éd", 15},  {"öd", 13},  {"e", 18},   {"je", 17},   {"nk", 4},
    {"unk", 1},  {"ánk", 2},  {"énk", 3},  {"ünk", 1},  {"uk", 8},    {"juk", 7},
    {"ájuk", 5}, {"ük", 8},   {"jük", 7},  {"éjük", 6}, {"m", 12},    {"am", 9},
    {"em", 9},   {"om", 9},   {"ám", 10},  {"ém", 11},  {"o", 18},    {"á", 19},
    {"é", 20},
};

constexpr Row possessive_plural_endings_rows[] = {
    {"id", 10},    {"aid", 9},     {"jaid", 6},    {"eid", 9},    {"jeid", 6},   {"áid", 7},
    {"éid", 8},    {"i", 15},      {"ai", 14},     {"jai", 11},   {"ei", 14},    {"jei", 11},
    {"ái", 12},    {"éi", 13},     {"itek", 24},   {"eitek", 21}, {"jeitek", 20}, {"éitek", 23},
    {"ik", 29},    {"aik", 26},    {"jaik", 25},   {"eik", 26},   {"jeik", 25},  {"áik", 27},
    {"éik", 28},   {"ink", 20},    {"aink", 17},   {"jaink", 16}, {"eink", 17},  {"jeink", 16},
    {"áink", 18},  {"éink", 19},   {"aitok", 21},  {"jaitok", 20}, {"áitok", 22}, {"im", 5},
    {"aim", 4},    {"jaim", 1},    {"eim", 4},     {"jeim", 1},   {"áim", 2},    {"éim", 3},
};

constexpr Row k_endings_rows[] = {
    {"ák", 1}, {"ék", 2}, {"ök", 3}, {"ak", 4}, {"ok", 5}, {"ek", 6}, {"k", 7},
};

template <class E>
struct Hungarian {
    static constexpr int strings = 0, ints = 1, flags = 0;
    enum Slot { region1 };

    static constexpr auto &vowel = group<E, "aeiouáéíóõöúûü">;
    static constexpr auto consonant_digraphs = forward_table<E, consonant_digraphs_rows>;
    static constexpr auto double_consonants = backward_table<E, double_consonants_rows>;
    static constexpr auto al_el_endings = backward_table<E, al_el_endings_rows>;
    static constexpr auto case_endings = backward_table<E, case_endings_rows>;
    static constexpr auto acute_vowels = backward_table<E, acute_vowels_rows>;
    static constexpr auto en_an_endings = backward_table<E, en_an_endings_rows>;
    static constexpr auto stul_endings = backward_table<E, stul_endings_rows>;
    static constexpr auto acute_endings = backward_table<E, acute_endings_rows>;
    static constexpr auto ke_endings = backward_table<E, ke_endings_rows>;
    static constexpr auto possessive_endings = backward_table<E, possessive_endings_rows>;
    static constexpr auto possessive_plural_endings =
        backward_table<E, possessive_plural_endings_rows>;
    static constexpr auto k_endings = backward_table<E, k_endings_rows>;

    // Region 1: in a word that starts with a vowel, it starts after the first
    // non-vowel, taken together with the letters of a digraph ("sz", "dzs")
    // that starts there; in a word that starts with a non-vowel, after the
    // first vowel.  Empty when there is no such place.
    static int find_regions(Word<E> &w) {
        w.var(region1) = w.limit();
        VK_REQUIRE(w.alternatives(
            [&] {
                VK_REQUIRE(w.in(vowel));
                VK_REQUIRE(w.go_to_non(vowel));
                if (w.find(consonant_digraphs) == 0) VK_REQUIRE(w.next());
                return 1;
            },
            [&] { return int(w.not_in(vowel) && w.go_past(vowel)); }));
        w.var(region1) = w.cursor();
        return 1;
    }

    // A row of double_consonants ends at the cursor; the cursor stays.
    static int ends_in_double_consonant(Word<E> &w) {
        return w.lookahead([&] { return w.find(double_consonants); });
    }

    // Deletes the character before the last one ("zz" becomes "z", "ssz"
    // becomes "sz").
    static int drop_doubled_letter(Word<E> &w) {
        VK_REQUIRE(w.next());
        w.mark_slice_end();
        VK_REQUIRE(w.next());
        w.mark_slice_start();
        return w.del();
    }

    // "al" or "el" after a double consonant: the ending goes, and the
    // consonant is written once.
    static int strip_al_el(Word<E> &w) {
        VK_REQUIRE(w.search_found_in_region(al_el_endings, w.var(region1)));
        VK_REQUIRE(ends_in_double_consonant(w));
        VK_REQUIRE(w.del());
        return drop_doubled_letter(w);
    }

    // A case ending goes; a long "á" or "é" in region 1 that it leaves at the
    // end of the word becomes short.
    static int strip_case_ending(Word<E> &w) {
        VK_REQUIRE(w.search_found_in_region(case_endings, w.var(region1)));
        VK_REQUIRE(w.del());
        switch (w.search_found_in_region(acute_vowels, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                return w.replace("a"_s);
            case 2:
                return w.replace("e"_s);
        }
        return 1;
    }

    static int strip_en_an(Word<E> &w) {
        switch (w.search_found_in_region(en_an_endings, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                return w.replace("e"_s);
            case 2:
            case 3:
                return w.replace("a"_s);
        }
        return 1;
    }

    static int strip_stul(Word<E> &w) {
        switch (w.search_found_in_region(stul_endings, w.var(region1))) {
            case 0:
                return 0;
            case 1:
            case 2:
                return w.del();
            case 3:
                return w.replace("a"_s);
            case 4:
                return w.replace("e"_s);
        }
        return 1;
    }

    // A final "á" or "é" after a double consonant: the vowel goes, and the
    // consonant is written once.
    static int strip_acute_after_double(Word<E> &w) {
        VK_REQUIRE(w.search_found_in_region(acute_endings, w.var(region1)));
        VK_REQUIRE(ends_in_double_consonant(w));
        VK_REQUIRE(w.del());
        return drop_doubled_letter(w);
    }

    static int strip_ke_ending(Word<E> &w) {
        switch (w.search_found_in_region(ke_endings, w.var(region1))) {
            case 0:
                return 0;
            case 1:
            case 4:
            case 7:
            case 9:
                return w.del();
            case 2:
            case 5:
            case 8:
                return w.replace("e"_s);
            case 3:
            case 6:
                return w.replace("a"_s);
        }
        return 1;
    }

    static int strip_possessive(Word<E> &w) {
        switch (w.search_found_in_region(possessive_endings, w.var(region1))) {
            case 0:
                return 0;
            case 1:
            case 4:
            case 7:
            case 8:
            case 9:
            case 12:
            case 13:
            case 16:
            case 17:
            case 18:
                return w.del();
            case 2:
            case 5:
            case 10:
            case 14:
            case 19:
                return w.replace("a"_s);
            case 3:
            case 6:
            case 11:
            case 15:
            case 20:
                return w.replace("e"_s);
        }
        return 1;
    }

    static int strip_possessive_plural(Word<E> &w) {
        switch (w.search_found_in_region(possessive_plural_endings, w.var(region1))) {
            case 0:
                return 0;
            case 1:
            case 4:
            case 5:
            case 6:
            case 9:
            case 10:
            case 11:
            case 14:
            case 15:
            case 16:
            case 17:
            case 20:
            case 21:
            case 24:
            case 25:
            case 26:
            case 29:
                return w.del();
            case 2:
            case 7:
            case 12:
            case 18:
            case 22:
            case 27:
                return w.replace("a"_s);
            case 3:
            case 8:
            case 13:
            case 19:
            case 23:
            case 28:
                return w.replace("e"_s);
        }
        return 1;
    }

    static int strip_plural_k(Word<E> &w) {
        switch (w.search_found_in_region(k_endings, w.var(region1))) {
            case 0:
                return 0;
            case 1:
                return w.replace("a"_s);
            case 2:
                return w.replace("e"_s);
            case 3:
            case 4:
            case 5:
            case 6:
            case 7:
                return w.del();
        }
        return 1;
    }

    static int stem(Word<E> &w) {
        VK_TRY(w.isolated([&] { return find_regions(w); }));
        w.backward_mode();
        // Each step may fail, and each starts at the current end of the word,
        // whatever the step before it did.
        VK_TRY(w.isolated([&] { return strip_al_el(w); }));
        VK_TRY(w.isolated([&] { return strip_case_ending(w); }));
        VK_TRY(w.isolated([&] { return strip_en_an(w); }));
        VK_TRY(w.isolated([&] { return strip_stul(w); }));
        VK_TRY(w.isolated([&] { return strip_acute_after_double(w); }));
        VK_TRY(w.isolated([&] { return strip_ke_ending(w); }));
        VK_TRY(w.isolated([&] { return strip_possessive(w); }));
        VK_TRY(w.isolated([&] { return strip_possessive_plural(w); }));
        VK_TRY(w.isolated([&] { return strip_plural_k(w); }));
        w.forward_mode();
        return 1;
    }
};

}  // namespace

VK_VARIANT(hungarian, Hungarian, ISO_8859_1)
VK_VARIANT(hungarian, Hungarian, UTF_8)
