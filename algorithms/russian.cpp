// Russian: the vowel region (after the first vowel) is found at the front of
// the word; then, with every test held inside it, one inflectional ending is
// removed (a gerund ending, or else an optional reflexive ending followed by
// an adjectival, verb or noun ending), then a final "и", then "ост" / "ость"
// lying in region 2 (found only for a word that ends so), and last a
// superlative ending, one letter of a double "н" or a final "ь".
//
// The letter "ё" is neither a vowel nor part of any ending; upper-case and
// non-Cyrillic letters are non-vowels.
#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

// Result 1: removed only after "а" or "я"; result 2: removed.
constexpr Row gerund_endings_rows[] = {
    {"вшись", 1}, {"в", 1},  {"вши", 1},  {"ывшись", 2}, {"ившись", 2},
    {"ыв", 2},    {"ив", 2}, {"ывши", 2}, {"ивши", 2},
};

constexpr Row reflexive_endings_rows[] = {
    {"сь", 1}, {"ся", 1},
};

constexpr Row adjective_endings_rows[] = {
    {"ему", 1}, {"ому", 1}, {"ых", 1},  {"их", 1},  {"ую", 1},  {"юю", 1},  {"ею", 1},
    {"ою", 1},  {"яя", 1},  {"ая", 1},  {"ые", 1},  {"ее", 1},  {"ие", 1},  {"ое", 1},
    {"ыми", 1}, {"ими", 1}, {"ый", 1},  {"ей", 1},  {"ий", 1},  {"ой", 1},  {"ым", 1},
    {"ем", 1},  {"им", 1},  {"ом", 1},  {"его", 1}, {"ого", 1},
};

// Result 1: removed only after "а" or "я"; result 2: removed.
constexpr Row participle_endings_rows[] = {
    {"вш", 1}, {"щ", 1}, {"ющ", 1}, {"ем", 1}, {"нн", 1}, {"ывш", 2}, {"ивш", 2}, {"ующ", 2},
};

// Result 1: removed only after "а" or "я"; result 2: removed.
constexpr Row verb_endings_rows[] = {
    {"ют", 1},   {"ет", 1},   {"ны", 1},   {"ть", 1},   {"ешь", 1},  {"ла", 1},
    {"на", 1},   {"ете", 1},  {"йте", 1},  {"ли", 1},   {"й", 1},    {"л", 1},
    {"ем", 1},   {"н", 1},    {"ло", 1},   {"но", 1},   {"нно", 1},
    {"ыт", 2},   {"уют", 2},  {"ят", 2},   {"ует", 2},  {"ит", 2},   {"ены", 2},
    {"ыть", 2},  {"ить", 2},  {"ишь", 2},  {"ю", 2},    {"ую", 2},   {"ыла", 2},
    {"ила", 2},  {"ена", 2},  {"ите", 2},  {"уйте", 2}, {"ейте", 2}, {"ыли", 2},
    {"или", 2},  {"уй", 2},   {"ей", 2},   {"ыл", 2},   {"ил", 2},   {"ым", 2},
    {"им", 2},   {"ен", 2},   {"ыло", 2},  {"ило", 2},  {"ено", 2},
};

constexpr Row noun_endings_rows[] = {
    {"у", 1},   {"ях", 1},  {"иях", 1}, {"ах", 1},   {"ы", 1},   {"ь", 1},   {"ю", 1},
    {"ью", 1},  {"ию", 1},  {"я", 1},   {"ья", 1},   {"ия", 1},  {"а", 1},   {"ев", 1},
    {"ов", 1},  {"е", 1},   {"ье", 1},  {"ие", 1},   {"и", 1},   {"еи", 1},  {"ии", 1},
    {"ями", 1}, {"иями", 1}, {"ами", 1}, {"й", 1},   {"ей", 1},  {"ией", 1}, {"ий", 1},
    {"ой", 1},  {"ям", 1},  {"иям", 1}, {"ам", 1},   {"ем", 1},  {"ием", 1}, {"ом", 1},
    {"о", 1},
};

constexpr Row derivational_endings_rows[] = {
    {"ост", 1}, {"ость", 1},
};

// Result 1: a superlative ending; result 2: the second "н" of a pair;
// result 3: a soft sign.
constexpr Row final_endings_rows[] = {
    {"ейш", 1}, {"ейше", 1}, {"н", 2}, {"ь", 3},
};

template <class E>
struct Russian {
    static constexpr int strings = 0, ints = 2, flags = 0;
    enum Slot { vowel_region, region2 };

    static constexpr auto &russian_vowels = group<E, "аеиоуыэюя">;
    static constexpr auto gerund_endings = backward_table<E, gerund_endings_rows>;
    static constexpr auto reflexive_endings = backward_table<E, reflexive_endings_rows>;
    static constexpr auto adjective_endings = backward_table<E, adjective_endings_rows>;
    static constexpr auto participle_endings = backward_table<E, participle_endings_rows>;
    static constexpr auto verb_endings = backward_table<E, verb_endings_rows>;
    static constexpr auto noun_endings = backward_table<E, noun_endings_rows>;
    static constexpr auto derivational_endings = backward_table<E, derivational_endings_rows>;
    static constexpr auto final_endings = backward_table<E, final_endings_rows>;

    // The vowel region starts just after the first vowel; a word without
    // one has it empty.
    static int find_vowel_region(Word<E> &w) {
        w.var(vowel_region) = w.limit();
        VK_REQUIRE(w.go_past(russian_vowels));
        w.var(vowel_region) = w.cursor();
        return 1;
    }

    // Region 2 starts after the first non-vowel that follows a vowel,
    // counted from the end of the first such pair: going forward from the
    // start of the vowel region (just after the first vowel), after a
    // non-vowel, a vowel and a non-vowel.  A word that ends first has it
    // empty.
    static int find_region2(Word<E> &w) {
        w.var(region2) = w.limit();
        VK_REQUIRE(w.go_past_non(russian_vowels));
        VK_REQUIRE(w.go_past_vowel_and_non_vowel(russian_vowels));
        w.var(region2) = w.cursor();
        return 1;
    }

    // The letter before the cursor is "а", or else "я".  The letter is only
    // tested: the slice, set around the ending before, stays as it is.
    static int after_a_or_ya(Word<E> &w) {
        return w.alternatives([&] { return int(w.eq("а"_s)); }, [&] { return int(w.eq("я"_s)); });
    }

    // Deletes the found ending: at once for result 2, after "а" or "я" for
    // result 1 (the tables of gerunds, participles and verbs share this).
    static int delete_by_result(Word<E> &w, int result) {
        switch (result) {
            case 0:
                return 0;
            case 1:
                VK_REQUIRE(after_a_or_ya(w));
                return w.del();
            case 2:
                return w.del();
        }
        return 1;
    }

    // Where the last three bytes end no gerund ending (as in most words),
    // the search is left out.
    static int strip_gerund(Word<E> &w) {
        if (!entry_may_end_here<gerund_endings_rows>(w)) return 0;
        return delete_by_result(w, w.search(gerund_endings));
    }

    static int strip_reflexive(Word<E> &w) {
        VK_REQUIRE(w.search(reflexive_endings));
        return w.del();
    }

    static int strip_participle(Word<E> &w) {
        return delete_by_result(w, w.search(participle_endings));
    }

    // An adjective ending goes, and then a participle ending in front of it
    // if there is one; the step succeeds once the adjective ending is gone.
    static int strip_adjectival(Word<E> &w) {
        VK_REQUIRE(w.search(adjective_endings));
        VK_REQUIRE(w.del());
        return w.optional([&] { return strip_participle(w); });
    }

    static int strip_verb(Word<E> &w) { return delete_by_result(w, w.search(verb_endings)); }

    static int strip_noun(Word<E> &w) {
        VK_REQUIRE(w.search(noun_endings));
        return w.del();
    }

    // At most one inflectional ending: a gerund ending, or else a reflexive
    // ending (if any) and then an adjectival, verb or noun ending.  A
    // reflexive ending stays deleted even when none of the three follows.
    static int strip_main_ending(Word<E> &w) {
        return w.alternatives([&] { return strip_gerund(w); },
                              [&] {
                                  VK_TRY(w.optional([&] { return strip_reflexive(w); }));
                                  return w.alternatives([&] { return strip_adjectival(w); },
                                                        [&] { return strip_verb(w); },
                                                        [&] { return strip_noun(w); });
                              });
    }

    static int strip_final_i(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("и"_s));
        w.mark_slice_start();
        return w.del();
    }

    // "ост" or "ость" goes only when it starts in region 2; a match that
    // starts before it is left, and no shorter entry is tried.
    //
    // Region 2 matters to this step alone, and only once an ending is found
    // (in few words), so it is found only then, on the word as the steps
    // before left it.  They only cut letters from the end of the word, and
    // not the ending found, which has three letters or more after its start;
    // so before that start the word has the bytes it had, and each character
    // that begins there is read as it was (none is cut short by the end of
    // the word).  The forward search for region 2 thus ends at or before the
    // ending's start exactly when it did on the whole word, and at the same
    // place.
    static int strip_derivational(Word<E> &w) {
        VK_REQUIRE(w.search(derivational_endings));
        const int ending_start = w.cursor();
        Word<E> ahead(w.env());  // the same word, read forward
        ahead.set_cursor(w.var(vowel_region));
        find_region2(ahead);
        w.set_cursor(ending_start);
        VK_REQUIRE(ending_start >= w.var(region2));
        return w.del();
    }

    // Of a final "нн", deletes the last "н".
    static int undouble_n(Word<E> &w) {
        w.mark_slice_end();
        VK_REQUIRE(w.eq("н"_s));
        w.mark_slice_start();
        VK_REQUIRE(w.eq("н"_s));
        return w.del();
    }

    static int final_reductions(Word<E> &w) {
        switch (w.search(final_endings)) {
            case 0:
                return 0;
            case 1:
                VK_REQUIRE(w.del());
                return w.optional([&] { return undouble_n(w); });
            case 2:
                // The found "н" goes only when another "н" precedes it.
                VK_REQUIRE(w.eq("н"_s));
                return w.del();
            case 3:
                return w.del();
        }
        return 1;
    }

    // Each step may fail, and each starts at the current end of the word,
    // whatever the step before it did (a letter test in front of an ending
    // leaves the cursor before that letter).
    static int strip_endings(Word<E> &w) {
        VK_TRY(w.isolated([&] { return strip_main_ending(w); }));
        VK_TRY(w.isolated([&] { return strip_final_i(w); }));
        VK_TRY(w.isolated([&] { return strip_derivational(w); }));
        VK_TRY(w.isolated([&] { return final_reductions(w); }));
        return 1;
    }

    static int stem(Word<E> &w) {
        VK_TRY(w.isolated([&] { return find_vowel_region(w); }));
        w.backward_mode();
        // Every search and letter test of the backward phase stays inside the
        // vowel region: no ending, and no letter in front of one, reaches
        // before it.
        VK_TRY(w.restricted_to(w.var(vowel_region), [&] { return strip_endings(w); }));
        w.forward_mode();
        return 1;
    }
};

}  // namespace

VK_VARIANT(russian, Russian, KOI8_R)
VK_VARIANT(russian, Russian, UTF_8)
