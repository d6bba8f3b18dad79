// Spanish: three regions are found at the front of the word (the verb region,
// region 1 and region 2); then, at its end, a pronoun attached to a gerund or
// infinitive is removed, then one derivational or adverbial suffix, or else
// one verb ending (those that begin with "y" first), then a final vowel;
// finally the acute accents of á, é, í, ó and ú are dropped everywhere in the
// word ("ü" and "ñ" stay).
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

// The pronoun is only found here; what happens depends on the verb ending
// before it.
constexpr Row enclitic_pronouns_rows[] = {
    {"la", -1}, {"sela", -1},  {"le", -1},  {"me", -1},    {"se", -1},
    {"lo", -1}, {"selo", -1},  {"las", -1}, {"selas", -1}, {"les", -1},
    {"los", -1}, {"selos", -1}, {"nos", -1},
};

constexpr Row pronoun_verb_endings_rows[] = {
    {"ando", 6}, {"iendo", 6}, {"yendo", 7}, {"ándo", 2}, {"iéndo", 1}, {"ar", 6},
    {"er", 6},   {"ir", 6},    {"ár", 3},    {"ér", 4},   {"ír", 5},
};

constexpr Row main_suffixes_rows[] = {
    {"ica", 1},      {"ancia", 2},    {"encia", 5},   {"adora", 2},   {"osa", 1},
    {"ista", 1},     {"iva", 9},      {"anza", 1},    {"logía", 3},   {"idad", 8},
    {"able", 1},     {"ible", 1},     {"ante", 2},    {"mente", 7},   {"amente", 6},
    {"ación", 2},    {"ución", 4},    {"ico", 1},     {"ismo", 1},    {"oso", 1},
    {"amiento", 1},  {"imiento", 1},  {"ivo", 9},     {"ador", 2},    {"icas", 1},
    {"ancias", 2},   {"encias", 5},   {"adoras", 2},  {"osas", 1},    {"istas", 1},
    {"ivas", 9},     {"anzas", 1},    {"logías", 3},  {"idades", 8},  {"ables", 1},
    {"ibles", 1},    {"aciones", 2},  {"uciones", 4}, {"adores", 2},  {"antes", 2},
    {"icos", 1},     {"ismos", 1},    {"osos", 1},    {"amientos", 1}, {"imientos", 1},
    {"ivos", 9},
};

// "iv" (1) is followed by a test for "at" before it; the others only go.
constexpr Row after_amente_rows[] = {
    {"ic", -1}, {"ad", -1}, {"os", -1}, {"iv", 1},
};

constexpr Row after_mente_rows[] = {
    {"able", 1}, {"ible", 1}, {"ante", 1},
};

constexpr Row after_idad_rows[] = {
    {"ic", 1}, {"abil", 1}, {"iv", 1},
};

constexpr Row y_endings_rows[] = {
    {"ya", 1},  {"ye", 1},  {"yan", 1}, {"yen", 1},  {"yeron", 1}, {"yendo", 1},
    {"yo", 1},  {"yas", 1}, {"yes", 1}, {"yais", 1}, {"yamos", 1}, {"yó", 1},
};

constexpr Row verb_endings_rows[] = {
    {"aba", 2},     {"ada", 2},     {"ida", 2},     {"ara", 2},    {"iera", 2},
    {"ía", 2},      {"aría", 2},    {"ería", 2},    {"iría", 2},   {"ad", 2},
    {"ed", 2},      {"id", 2},      {"ase", 2},     {"iese", 2},   {"aste", 2},
    {"iste", 2},    {"an", 2},      {"aban", 2},    {"aran", 2},   {"ieran", 2},
    {"ían", 2},     {"arían", 2},   {"erían", 2},   {"irían", 2},  {"en", 1},
    {"asen", 2},    {"iesen", 2},   {"aron", 2},    {"ieron", 2},  {"arán", 2},
    {"erán", 2},    {"irán", 2},    {"ado", 2},     {"ido", 2},    {"ando", 2},
    {"iendo", 2},   {"ar", 2},      {"er", 2},      {"ir", 2},     {"as", 2},
    {"abas", 2},    {"adas", 2},    {"idas", 2},    {"aras", 2},   {"ieras", 2},
    {"ías", 2},     {"arías", 2},   {"erías", 2},   {"irías", 2},  {"es", 1},
    {"ases", 2},    {"ieses", 2},   {"abais", 2},   {"arais", 2},  {"ierais", 2},
    {"íais", 2},    {"aríais", 2},  {"eríais", 2},  {"iríais", 2}, {"aseis", 2},
    {"ieseis", 2},  {"asteis", 2},  {"isteis", 2},  {"áis", 2},    {"éis", 1},
    {"aréis", 2},   {"eréis", 2},   {"iréis", 2},   {"ados", 2},   {"idos", 2},
    {"amos", 2},    {"ábamos", 2},  {"áramos", 2},  {"iéramos", 2}, {"íamos", 2},
    {"aríamos", 2}, {"eríamos", 2}, {"iríamos", 2}, {"emos", 1},   {"aremos", 2},
    {"eremos", 2},  {"iremos", 2},  {"ásemos", 2},  {"iésemos", 2}, {"imos", 2},
    {"arás", 2},    {"erás", 2},    {"irás", 2},    {"ís", 2},     {"ará", 2},
    {"erá", 2},     {"irá", 2},     {"aré", 2},     {"eré", 2},    {"iré", 2},
    {"ió", 2},
};

constexpr Row final_vowels_rows[] = {
    {"a", 1}, {"e", 2}, {"o", 1}, {"os", 1}, {"á", 1}, {"é", 2}, {"í", 1}, {"ó", 1},
};

constexpr Row accented_vowels_rows[] = {
    {"á", 1}, {"é", 2}, {"í", 3}, {"ó", 4}, {"ú", 5},
};

template <class E>
struct Spanish {
    static constexpr int strings = 0, ints = 3, flags = 0;
    enum Slot { verb_region, region1, region2 };

    static constexpr FixedString vowels = "aeiouáéíóúü";
    static constexpr auto &vowel = group<E, vowels>;
    // A word of ASCII bytes reads the same in UTF-8 as in a single-byte
    // encoding: each byte is a character, and the vowels among them are
    // those of ascii_vowel.
    static constexpr auto &ascii_vowel = ascii_group<E, vowels, "aeiou">;
    static constexpr auto enclitic_pronouns = backward_table<E, enclitic_pronouns_rows>;
    static constexpr auto pronoun_verb_endings = backward_table<E, pronoun_verb_endings_rows>;
    static constexpr auto main_suffixes = backward_table<E, main_suffixes_rows>;
    static constexpr auto after_amente = backward_table<E, after_amente_rows>;
    static constexpr auto after_mente = backward_table<E, after_mente_rows>;
    static constexpr auto after_idad = backward_table<E, after_idad_rows>;
    static constexpr auto y_endings = backward_table<E, y_endings_rows>;
    static constexpr auto verb_endings = backward_table<E, verb_endings_rows>;
    static constexpr auto final_vowels = backward_table<E, final_vowels_rows>;
    static constexpr auto accented_vowels = forward_table<E, accented_vowels_rows>;

    // The slice found by the last search starts in the region.
    static bool slice_in(Word<E> &w, Slot region) { return w.slice_start() >= w.var(region); }

    // --- forward phase ----------------------------------------------------------

    // Region 1 starts after the first non-vowel that follows a vowel, region 2
    // after the next such pair; the verb region by its own rule.  A region
    // that is not found stays empty (at the word end).  All three are found
    // together.  An ASCII word in UTF-8 is read as single bytes.
    static int find_regions(Word<E> &w, bool ascii) {
        const RomanceRegions regions =
            ascii ? w.as_single_bytes().romance_regions(ascii_vowel) : w.romance_regions(vowel);
        w.var(verb_region) = regions.verb;
        w.var(region1) = regions.first;
        w.var(region2) = regions.second;
        return 1;
    }

    // --- backward phase ---------------------------------------------------------

    // A pronoun after a gerund or infinitive in the verb region goes; an
    // accented ending loses its accent together with it.
    static int strip_enclitic_pronoun(Word<E> &w) {
        if (!entry_may_end_here<enclitic_pronouns_rows>(w)) return 0;
        VK_REQUIRE(w.search(enclitic_pronouns));
        // The slice covers the pronoun; the verb ending is only looked at.
        int r = w.find(pronoun_verb_endings);
        if (r == 0 || w.cursor() < w.var(verb_region)) return 0;
        switch (r) {
            case 1:
                w.mark_slice_start();
                return w.replace("iendo"_s);
            case 2:
                w.mark_slice_start();
                return w.replace("ando"_s);
            case 3:
                w.mark_slice_start();
                return w.replace("ar"_s);
            case 4:
                w.mark_slice_start();
                return w.replace("er"_s);
            case 5:
                w.mark_slice_start();
                return w.replace("ir"_s);
            case 6:
                return w.del();
            case 7:
                VK_REQUIRE(w.eq("u"_s));
                return w.del();
        }
        return 0;
    }

    // Deletes a final "ic" that lies in region 2.
    static int drop_ic(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("ic"_s));
        w.mark_slice_start();
        if (!slice_in(w, region2)) return 0;
        return w.del();
    }

    // Deletes a final "at" that lies in region 2.  The slice is marked around
    // the "at" itself: the slice of the edit before no longer fits the word.
    static int drop_at(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("at"_s));
        w.mark_slice_start();
        if (!slice_in(w, region2)) return 0;
        return w.del();
    }

    // After "amente": "ic", "ad", "os" or "iv" in region 2 goes, and after
    // "iv" also an "at" before it.
    static int drop_after_amente(Word<E> &w) {
        int r = w.search_found_in_region(after_amente, w.var(region2));
        if (r <= 0) return r;
        VK_REQUIRE(w.del());
        if (r == 1) VK_TRY(w.optional([&] { return drop_at(w); }));
        return 1;
    }

    // Deletes the entry of `table` found at the end of the word when it lies
    // in region 2.
    static int drop_in_region2(Word<E> &w, TableRef<Direction::backward> table) {
        VK_REQUIRE(w.search_found_in_region(table, w.var(region2)));
        return w.del();
    }

    // One derivational or adverbial suffix.  The longest suffix found must
    // lie in its region, or the step fails; follow-ups may then remove more
    // at the new end of the word, without changing the outcome.
    static int strip_main_suffix(Word<E> &w) {
        if (!entry_may_end_here<main_suffixes_rows>(w)) return 0;
        int r = w.search(main_suffixes);
        if (r == 0) return 0;
        if (!slice_in(w, r == 6 ? region1 : region2)) return 0;
        switch (r) {
            case 1:
                return w.del();
            case 2:
                VK_REQUIRE(w.del());
                return w.optional([&] { return drop_ic(w); });
            case 3:
                return w.replace("log"_s);
            case 4:
                return w.replace("u"_s);
            case 5:
                return w.replace("ente"_s);
            case 6:
                VK_REQUIRE(w.del());
                return w.optional([&] { return drop_after_amente(w); });
            case 7:
                VK_REQUIRE(w.del());
                return w.optional([&] { return drop_in_region2(w, after_mente); });
            case 8:
                VK_REQUIRE(w.del());
                return w.optional([&] { return drop_in_region2(w, after_idad); });
            case 9:
                VK_REQUIRE(w.del());
                return w.optional([&] { return drop_at(w); });
        }
        return 0;
    }

    // A verb ending that begins with "y", found within the verb region, goes
    // when a "u" stands before it (that "u" may lie before the region).
    static int strip_y_ending(Word<E> &w) {
        if (!entry_may_end_here<y_endings_rows>(w)) return 0;
        VK_REQUIRE(w.search_in_region(y_endings, w.var(verb_region)));
        VK_REQUIRE(w.eq("u"_s));
        return w.del();
    }

    // Any other verb ending found within the verb region goes; "en", "es",
    // "éis" and "emos" take the "u" of a "gu" before them along.
    static int strip_verb_ending(Word<E> &w) {
        if (!entry_may_end_here<verb_endings_rows>(w)) return 0;
        switch (w.search_in_region(verb_endings, w.var(verb_region))) {
            case 0:
                return 0;
            case 1:
                VK_TRY(w.optional([&]() -> int {
                    VK_REQUIRE(w.eq("u"_s));
                    int u = w.cursor();
                    VK_REQUIRE(w.eq("g"_s));
                    w.set_cursor(u);
                    w.mark_slice_start();
                    return 1;
                }));
                return w.del();
            case 2:
                return w.del();
        }
        return 0;
    }

    // Deletes the "u" of a final "gu" when it lies in the verb region.
    static int drop_u_after_g(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("u"_s));
        w.mark_slice_start();
        VK_REQUIRE(w.lookahead([&] { return w.eq("g"_s); }));
        if (!slice_in(w, verb_region)) return 0;
        return w.del();
    }

    // A final vowel (or "os") in the verb region goes; after "e" or "é", the
    // "u" of a "gu" before it too.
    static int strip_final_vowel(Word<E> &w) {
        int r = w.search(final_vowels);
        if (r == 0 || !slice_in(w, verb_region)) return 0;
        VK_REQUIRE(w.del());
        if (r == 2) VK_TRY(w.optional([&] { return drop_u_after_g(w); }));
        return 1;
    }

    // --- last forward phase -------------------------------------------------------

    // Replaces the accented vowel found by its plain vowel: results 1 to 5
    // stand for "a", "e", "i", "o" and "u".
    static int remove_acute_accent(Word<E> &w, int found) {
        static constexpr char plain_vowels[] = "aeiou";
        if (found < 1 || found > 5) return 0;
        return w.replace_by_ascii(plain_vowels[found - 1]);
    }

    // Replaces each accented vowel by its plain vowel, scanning the whole word.
    static int remove_acute_accents(Word<E> &w) {
        return w.for_each_match(accented_vowels, [&](int found) { return remove_acute_accent(w, found); });
    }

    static int stem(Word<E> &w) {
        // A word of ASCII bytes in UTF-8 stays one: the edits of the steps
        // below delete or write ASCII letters.
        const bool ascii = w.ascii_utf8_from(w.cursor());
        VK_TRY(w.isolated([&] { return find_regions(w, ascii); }));
        w.backward_mode();
        // Each step may fail, and each starts at the current end of the word,
        // whatever the step before it did.
        VK_TRY(w.isolated([&] { return strip_enclitic_pronoun(w); }));
        VK_TRY(w.isolated([&] {
            return w.alternatives([&] { return strip_main_suffix(w); },
                                  [&] { return strip_y_ending(w); },
                                  [&] { return strip_verb_ending(w); });
        }));
        VK_TRY(w.isolated([&] { return strip_final_vowel(w); }));
        w.forward_mode();
        // An ASCII word has no accented vowel.
        if (!ascii) VK_TRY(w.isolated([&] { return remove_acute_accents(w); }));
        return 1;
    }
};

}  // namespace

VK_VARIANT(spanish, Spanish, ISO_8859_1)
VK_VARIANT(spanish, Spanish, UTF_8)
