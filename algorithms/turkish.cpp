// Turkish: words are built by stacking suffixes whose vowels follow the vowel
// before them (vowel harmony) and which may be joined to the word by a buffer
// letter ("y", "n", "s" or a high vowel).  Some thirty small suffix tests each
// check harmony and/or a buffer letter around one table search; three
// routines chain them at the end of the word: verb endings (once), noun
// endings (once) and chains of endings in front of "ki".  A final stage leaves
// the words "ad" and "soyad" alone, puts a vowel back after a final "d" or "g"
// and hardens a final "b", "c", "d" or "ğ".
//
// The slice is handled by two operations of this algorithm's own: to mark is
// to set the slice end at the cursor, to cut is to set the slice start at the
// cursor and delete the slice.  The suffix tests search their tables without
// touching the slice, so that a cut removes everything back to the last mark,
// however many tests have run since.
//
// The stem routine reports 0, not 1, when the word has fewer than two vowels,
// when the verb step took a final "lar"/"ler" (noun endings and the final
// stage are then skipped) and when the word ends up as a protected word.
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/endings.h"
#include "engine/routine.h"

namespace {

using namespace vk;
using namespace vk::literals;

// Every row but those of `final_consonants` only tells whether it matched.
constexpr Row sa_endings_rows[] = {
    {"sa", -1},  {"se", -1},  {"sak", -1}, {"sek", -1},
    {"sam", -1}, {"sem", -1}, {"san", -1}, {"sen", -1},
};

constexpr Row siniz_endings_rows[] = {
    {"siniz", -1}, {"sunuz", -1}, {"sınız", -1}, {"sünüz", -1},
};

constexpr Row di_endings_rows[] = {
    {"di", -1},  {"ti", -1},  {"dik", -1}, {"tik", -1}, {"duk", -1}, {"tuk", -1}, {"dık", -1},
    {"tık", -1}, {"dük", -1}, {"tük", -1}, {"dim", -1}, {"tim", -1}, {"dum", -1}, {"tum", -1},
    {"dım", -1}, {"tım", -1}, {"düm", -1}, {"tüm", -1}, {"din", -1}, {"tin", -1}, {"dun", -1},
    {"tun", -1}, {"dın", -1}, {"tın", -1}, {"dün", -1}, {"tün", -1}, {"du", -1},  {"tu", -1},
    {"dı", -1},  {"tı", -1},  {"dü", -1},  {"tü", -1},
};

constexpr Row dir_endings_rows[] = {
    {"dir", -1}, {"tir", -1}, {"dur", -1}, {"tur", -1},
    {"dır", -1}, {"tır", -1}, {"dür", -1}, {"tür", -1},
};

constexpr Row lar_endings_rows[] = {{"lar", -1}, {"ler", -1}};

constexpr Row im_endings_rows[] = {{"im", -1}, {"um", -1}, {"ım", -1}, {"üm", -1}};

constexpr Row sin_endings_rows[] = {{"sin", -1}, {"sun", -1}, {"sın", -1}, {"sün", -1}};

constexpr Row iz_endings_rows[] = {{"iz", -1}, {"uz", -1}, {"ız", -1}, {"üz", -1}};

constexpr Row mis_endings_rows[] = {{"miş", -1}, {"muş", -1}, {"mış", -1}, {"müş", -1}};

constexpr Row mn_endings_rows[] = {
    {"m", -1},   {"n", -1},   {"miz", -1}, {"niz", -1}, {"muz", -1},
    {"nuz", -1}, {"mız", -1}, {"nız", -1}, {"müz", -1}, {"nüz", -1},
};

constexpr Row nda_endings_rows[] = {{"nda", -1}, {"nde", -1}};

constexpr Row da_endings_rows[] = {{"da", -1}, {"ta", -1}, {"de", -1}, {"te", -1}};

constexpr Row in_endings_rows[] = {{"in", -1}, {"un", -1}, {"ın", -1}, {"ün", -1}};

constexpr Row leri_endings_rows[] = {{"leri", -1}, {"ları", -1}};

constexpr Row ni_endings_rows[] = {{"ni", -1}, {"nu", -1}, {"nı", -1}, {"nü", -1}};

constexpr Row ca_endings_rows[] = {{"ca", -1}, {"ce", -1}};

constexpr Row ndan_endings_rows[] = {{"ndan", -1}, {"nden", -1}};

constexpr Row casina_endings_rows[] = {{"casına", -1}, {"cesine", -1}};

constexpr Row dan_endings_rows[] = {{"dan", -1}, {"tan", -1}, {"den", -1}, {"ten", -1}};

constexpr Row la_endings_rows[] = {{"la", -1}, {"le", -1}};

constexpr Row a_endings_rows[] = {{"a", -1}, {"e", -1}};

constexpr Row na_endings_rows[] = {{"na", -1}, {"ne", -1}};

constexpr Row niz_endings_rows[] = {{"niz", -1}, {"nuz", -1}, {"nız", -1}, {"nüz", -1}};

constexpr Row final_consonants_rows[] = {{"b", 1}, {"c", 2}, {"d", 3}, {"ğ", 4}};

// The rows of several tables as the rows of one, in the order given.  Each
// row's result tells which of the tables have an entry that ends the row's
// text (the row's own table among them): bit i stands for the i-th table.
// The longest row that stands before the cursor then tells of every table
// whether a search of it would find an entry there, since every entry that
// stands there ends that row: its bytes are the last bytes before the
// cursor, and a longer one would itself have been the longest found.
template <const auto &...Tables>
struct JoinedRows {
    static constexpr std::size_t size = (std::size(Tables) + ...);

    // The bit that stands for `table` in the results.
    template <const auto &Table>
    static constexpr int bit() {
        int i = 0, found = 0;
        ((std::data(Table) == std::data(Tables) ? found = 1 << i : 0, i++), ...);
        return found;
    }

    // The bits of the tables with an entry that `text` ends with.
    static constexpr int tables_ending(std::string_view text) {
        int i = 0, bits = 0;
        auto look_in = [&](const auto &table) {
            for (const Row &row : table)
                if (text.ends_with(row.text)) bits |= 1 << i;
            i++;
        };
        (look_in(Tables), ...);
        return bits;
    }

    // Row k of the tables one after another.
    static constexpr Row at(std::size_t k) {
        Row row{"", -1};
        bool found = false;
        auto look_in = [&](const auto &table) {
            if (found) return;
            if (k < std::size(table)) {
                row = table[k];
                found = true;
            } else {
                k -= std::size(table);
            }
        };
        (look_in(Tables), ...);
        return Row{row.text, tables_ending(row.text)};
    }

    template <std::size_t... K>
    static constexpr std::array<Row, size> make(std::index_sequence<K...>) {
        return {at(K)...};
    }

    static constexpr std::array<Row, size> rows = make(std::make_index_sequence<size>{});
};

// The literals "ken" and "ki" as rows, to be looked for in one search with
// the endings beside them.
constexpr Row ken_rows[] = {{"ken", -1}};
constexpr Row ki_rows[] = {{"ki", -1}};

// Every ending that the verb step looks for first, from the end of the word,
// and the literal "ken".
using VerbStepFirst =
    JoinedRows<mis_endings_rows, di_endings_rows, sa_endings_rows, ken_rows, casina_endings_rows,
               lar_endings_rows, niz_endings_rows, siniz_endings_rows, iz_endings_rows, sin_endings_rows,
               im_endings_rows, dir_endings_rows>;
constexpr auto &verb_step_first_rows = VerbStepFirst::rows;

// "sunuz" stands for itself, for "uz" and for "nuz".
static_assert(VerbStepFirst::tables_ending("sunuz") ==
              (VerbStepFirst::bit<siniz_endings_rows>() | VerbStepFirst::bit<iz_endings_rows>() |
               VerbStepFirst::bit<niz_endings_rows>()));

// Every ending that the first eight alternatives of the noun step look for
// first, from the end of the word, and the literal "ki".
using NounStepFirst =
    JoinedRows<lar_endings_rows, ca_endings_rows, nda_endings_rows, na_endings_rows, ndan_endings_rows,
               ni_endings_rows, dan_endings_rows, in_endings_rows, la_endings_rows, leri_endings_rows,
               ki_rows>;
constexpr auto &noun_step_first_rows = NounStepFirst::rows;

template <class E>
struct Turkish {
    static constexpr int strings = 0, ints = 4, flags = 1;
    enum Slot { protected_length, harmony_at, harmony_limit, harmony_result };
    enum Flag { noun_step_allowed };

    static constexpr auto &vowel = group<E, "aeiouöüı">;
    static constexpr auto &high_vowel = group<E, "iuüı">;
    static constexpr auto &back_vowel = group<E, "aouı">;
    static constexpr auto &front_vowel = group<E, "eiöü">;
    static constexpr auto &back_unrounded_vowel = group<E, "aı">;
    static constexpr auto &front_unrounded_vowel = group<E, "ei">;
    static constexpr auto &back_rounded_vowel = group<E, "ou">;
    static constexpr auto &front_rounded_vowel = group<E, "öü">;

    // The letters with which the endings that the noun step looks for first
    // (from the end of the word) end: a word ending in another letter has
    // none of them.  ("ki" and the high vowels of `test_yi` and `test_si` are
    // among them.)
    static constexpr auto &noun_ending_last_letter = group<E, "aeiıuümnrz">;

    static constexpr auto sa_endings = backward_table<E, sa_endings_rows>;
    static constexpr auto siniz_endings = backward_table<E, siniz_endings_rows>;
    static constexpr auto di_endings = backward_table<E, di_endings_rows>;
    static constexpr auto dir_endings = backward_table<E, dir_endings_rows>;
    static constexpr auto lar_endings = backward_table<E, lar_endings_rows>;
    static constexpr auto im_endings = backward_table<E, im_endings_rows>;
    static constexpr auto sin_endings = backward_table<E, sin_endings_rows>;
    static constexpr auto iz_endings = backward_table<E, iz_endings_rows>;
    static constexpr auto mis_endings = backward_table<E, mis_endings_rows>;
    static constexpr auto mn_endings = backward_table<E, mn_endings_rows>;
    static constexpr auto nda_endings = backward_table<E, nda_endings_rows>;
    static constexpr auto da_endings = backward_table<E, da_endings_rows>;
    static constexpr auto in_endings = backward_table<E, in_endings_rows>;
    static constexpr auto leri_endings = backward_table<E, leri_endings_rows>;
    static constexpr auto ni_endings = backward_table<E, ni_endings_rows>;
    static constexpr auto ca_endings = backward_table<E, ca_endings_rows>;
    static constexpr auto ndan_endings = backward_table<E, ndan_endings_rows>;
    static constexpr auto casina_endings = backward_table<E, casina_endings_rows>;
    static constexpr auto dan_endings = backward_table<E, dan_endings_rows>;
    static constexpr auto la_endings = backward_table<E, la_endings_rows>;
    static constexpr auto a_endings = backward_table<E, a_endings_rows>;
    static constexpr auto na_endings = backward_table<E, na_endings_rows>;
    static constexpr auto niz_endings = backward_table<E, niz_endings_rows>;
    static constexpr auto final_consonants = backward_table<E, final_consonants_rows>;
    static constexpr auto verb_step_first_endings = backward_table<E, verb_step_first_rows>;
    static constexpr auto noun_step_first_endings = backward_table<E, noun_step_first_rows>;

    // The bits of the given tables in the results of the searches of
    // `verb_step_first_endings` and `noun_step_first_endings`.
    template <const auto &...Tables>
    static constexpr int verb_first = (VerbStepFirst::template bit<Tables>() | ...);
    template <const auto &...Tables>
    static constexpr int noun_first = (NounStepFirst::template bit<Tables>() | ...);

    // The first of the tests that succeeds, each tried from where the cursor
    // stands now.
    template <class... Tests>
    static int first_of(Word<E> &w, Tests... tests) {
        return w.alternatives([&w, tests] { return tests(w); }...);
    }

    // --- slice ----------------------------------------------------------------

    static void mark(Word<E> &w) { w.mark_slice_end(); }

    // Deletes from the cursor to the last mark; the cursor stays where the
    // deleted text began.
    static int cut(Word<E> &w) {
        w.mark_slice_start();
        return w.del();
    }

    // --- buffer checks ----------------------------------------------------------

    // With the cursor at the start of a suffix just found: x1, the character
    // before it, must exist, and x2, the one before x1, must pass `x2_test`.
    // When x1 is the buffer letter it becomes part of the suffix (the cursor
    // moves back over it); otherwise the cursor stays.
    //
    // The check is two alternatives: x1 is the buffer, the cursor hops back
    // over it and x2 passes (the cursor staying after the hop); or the cursor
    // hops back over x1 and x2 passes (the cursor going back to the start).
    // Both make the same hop and the same test of x2, so the check succeeds
    // when they pass, and the buffer test only says where the cursor ends:
    // each is made once.
    template <class Buffer, class X2>
    static int buffer_check(Word<E> &w, Buffer is_buffer, X2 x2_test) {
        const int at = w.cursor();
        const bool buffer = w.lookahead(is_buffer);
        VK_REQUIRE(w.next());
        VK_REQUIRE(w.lookahead(x2_test));
        if (!buffer) w.set_cursor(at);
        return 1;
    }

    static int y_buffer_check(Word<E> &w) {
        return buffer_check(w, [&] { return w.eq("y"_s); }, [&] { return w.in(vowel); });
    }
    static int n_buffer_check(Word<E> &w) {
        return buffer_check(w, [&] { return w.eq("n"_s); }, [&] { return w.in(vowel); });
    }
    static int s_buffer_check(Word<E> &w) {
        return buffer_check(w, [&] { return w.eq("s"_s); }, [&] { return w.in(vowel); });
    }
    static int high_vowel_buffer_check(Word<E> &w) {
        return buffer_check(w, [&] { return w.in(high_vowel); }, [&] { return w.not_in(vowel); });
    }

    // --- vowel harmony ----------------------------------------------------------

    // The last vowel before the cursor must have an earlier vowel of the kind
    // it allows before it.  The cursor stays.  Fails when there is no vowel,
    // or no allowed earlier one, down to the backward limit.
    //
    // The tests of one alternative after another ask for the check at the
    // same place of the same word, so the last answer is kept with the place
    // and the length of the word it was given for: until the final stage the
    // word only loses endings, so a length names what stands before a place.
    // The whole check, the look at the kept answer with it, is out of line:
    // few checks find their answer kept (most are the first at their place),
    // and the code of the many tests that make the check stays short.
    [[gnu::noinline]] static int vowel_harmony_check(Word<E> &w) {
        if (w.cursor() == w.var(harmony_at) && w.limit() == w.var(harmony_limit)) return w.var(harmony_result);
        const int r = harmony_of_last_vowel(w);
        if (r < 0) return r;
        w.var(harmony_at) = w.cursor();
        w.var(harmony_limit) = w.limit();
        w.var(harmony_result) = r;
        return r;
    }

    static int harmony_of_last_vowel(Word<E> &w) {
        return w.lookahead([&]() -> int {
            VK_REQUIRE(w.go_to(vowel));
            // Each letter is tried from in front of the vowel found, in this
            // order.  Only the one equal to it can stand there (no two end in
            // the same byte), and a letter that does not stand there moves
            // nothing: so the first letter found there decides, by whether
            // an earlier vowel of its kind follows, and no later one could
            // pass.
            if (w.eq("a"_s)) return w.go_to(back_vowel);
            if (w.eq("e"_s)) return w.go_to(front_vowel);
            if (w.eq("ı"_s)) return w.go_to(back_unrounded_vowel);
            if (w.eq("i"_s)) return w.go_to(front_unrounded_vowel);
            if (w.eq("o"_s)) return w.go_to(back_rounded_vowel);
            if (w.eq("ö"_s)) return w.go_to(front_rounded_vowel);
            if (w.eq("u"_s)) return w.go_to(back_rounded_vowel);
            if (w.eq("ü"_s)) return w.go_to(front_rounded_vowel);
            return 0;
        });
    }

    // A test that checks harmony: an entry of table t stands before the
    // cursor, and the harmony check holds where the search started; the
    // cursor then stands at the start of the ending.  The check moves
    // nothing and cannot err, so making it after the search, and only when
    // the search found an ending, decides as making it first does: most
    // searches fail at the last letter, and the check is the costly part.
    // On failure the cursor is back where it was, as when the check fails
    // first.  Inlined with its table, so that a failing search is a look at
    // the last letter.
    template <const auto &t>
    VK_INLINE static int find_in_harmony(Word<E> &w) {
        const int at = w.cursor();
        if (!w.find(t)) return 0;
        return in_harmony_from(w, at);
    }

    // The same for a test with a buffer check after its search.  The check
    // does not depend on the harmony check either, and is cheaper, so it is
    // made first; the cursor then stands where the check leaves it.
    template <const auto &t, class BufferCheck>
    VK_INLINE static int find_in_harmony(Word<E> &w, BufferCheck buffer_check) {
        const int at = w.cursor();
        if (!w.find(t)) return 0;
        VK_REQUIRE(buffer_check(w));
        return in_harmony_from(w, at);
    }

    // The same with one member of `high_vowel` for the ending.
    template <class BufferCheck>
    VK_INLINE static int high_vowel_in_harmony(Word<E> &w, BufferCheck buffer_check) {
        const int at = w.cursor();
        if (!w.in(high_vowel)) return 0;
        VK_REQUIRE(buffer_check(w));
        return in_harmony_from(w, at);
    }

    // With an ending found from `at` to the cursor: the harmony check from
    // `at`.  On success the cursor is put back where it stood on entry (the
    // start of the ending, or of the buffer letter a check took); on failure
    // it is left at `at`.
    static int in_harmony_from(Word<E> &w, int at) {
        const int found = w.cursor();
        w.set_cursor(at);
        VK_REQUIRE(vowel_harmony_check(w));
        w.set_cursor(found);
        return 1;
    }

    // --- suffix tests -----------------------------------------------------------
    // Each one, started at some position, checks harmony there (where it
    // does), finds its ending before the cursor and makes its buffer check
    // (where it has one).  On success the cursor stands at the start of the ending, in
    // front of a buffer letter that the check took.  They are inlined where
    // they are used: most of them fail at the last letter of the word, and
    // are then a few instructions in line rather than a call.

    VK_INLINE static int test_sa(Word<E> &w) {
        VK_REQUIRE(w.find(sa_endings));
        return y_buffer_check(w);
    }

    VK_INLINE static int test_siniz(Word<E> &w) { return w.find(siniz_endings) != 0; }

    VK_INLINE static int test_di(Word<E> &w) {
        return find_in_harmony<di_endings>(w, y_buffer_check);
    }

    VK_INLINE static int test_dir(Word<E> &w) { return find_in_harmony<dir_endings>(w); }

    VK_INLINE static int test_lar(Word<E> &w) { return find_in_harmony<lar_endings>(w); }

    VK_INLINE static int test_im(Word<E> &w) {
        return find_in_harmony<im_endings>(w, y_buffer_check);
    }

    VK_INLINE static int test_sin(Word<E> &w) { return find_in_harmony<sin_endings>(w); }

    VK_INLINE static int test_iz(Word<E> &w) {
        return find_in_harmony<iz_endings>(w, y_buffer_check);
    }

    VK_INLINE static int test_mis(Word<E> &w) {
        return find_in_harmony<mis_endings>(w, y_buffer_check);
    }

    VK_INLINE static int test_si(Word<E> &w) {
        return high_vowel_in_harmony(w, s_buffer_check);
    }

    VK_INLINE static int test_yi(Word<E> &w) {
        return high_vowel_in_harmony(w, y_buffer_check);
    }

    VK_INLINE static int test_mn(Word<E> &w) {
        VK_REQUIRE(w.find(mn_endings));
        return high_vowel_buffer_check(w);
    }

    VK_INLINE static int test_ken(Word<E> &w) {
        VK_REQUIRE(w.eq("ken"_s));
        return y_buffer_check(w);
    }

    VK_INLINE static int test_casina(Word<E> &w) { return w.find(casina_endings) != 0; }

    VK_INLINE static int test_niz(Word<E> &w) { return find_in_harmony<niz_endings>(w); }

    VK_INLINE static int test_ni(Word<E> &w) { return find_in_harmony<ni_endings>(w); }

    VK_INLINE static int test_nda(Word<E> &w) { return find_in_harmony<nda_endings>(w); }

    VK_INLINE static int test_na(Word<E> &w) { return find_in_harmony<na_endings>(w); }

    VK_INLINE static int test_ndan(Word<E> &w) { return find_in_harmony<ndan_endings>(w); }

    VK_INLINE static int test_ca(Word<E> &w) {
        return find_in_harmony<ca_endings>(w, n_buffer_check);
    }

    VK_INLINE static int test_da(Word<E> &w) { return find_in_harmony<da_endings>(w); }

    VK_INLINE static int test_dan(Word<E> &w) { return find_in_harmony<dan_endings>(w); }

    VK_INLINE static int test_in(Word<E> &w) {
        return find_in_harmony<in_endings>(w, n_buffer_check);
    }

    VK_INLINE static int test_la(Word<E> &w) {
        return find_in_harmony<la_endings>(w, y_buffer_check);
    }

    VK_INLINE static int test_leri(Word<E> &w) { return w.find(leri_endings) != 0; }

    VK_INLINE static int test_a(Word<E> &w) {
        return find_in_harmony<a_endings>(w, y_buffer_check);
    }

    // --- the "ki" chain -----------------------------------------------------------
    // A chain is a link, possibly followed by further links, each starting
    // further left in the word than the one before, so a chain ends.  A
    // further link is always the last thing a link does, so the links are run
    // one after another by the loop in `strip_ki_chain` rather than nested:
    // a chain grows with the length of the word, and its length costs no
    // stack.

    // What a link that succeeded asks of the link after it.
    enum class Next {
        none,      // no further link
        optional,  // a further link is tried from the cursor; the chain stands either way
        required,  // a further link from the cursor must succeed, else this link fails
    };

    // Sets `next` to ask for a further optional link and succeeds.
    static int then_optional_link(Next &next) {
        next = Next::optional;
        return 1;
    }

    // If `test_lar` succeeds from the cursor: cut it and ask for a further
    // optional link.  Succeeds either way.
    static int link_lar(Word<E> &w, Next &next) {
        return w.optional([&]() -> int {
            VK_REQUIRE(test_lar(w));
            VK_REQUIRE(cut(w));
            return then_optional_link(next);
        });
    }

    // One link: "ki" before the cursor, and the endings in front of it.  A link
    // that fails has made no edit.
    static int ki_link(Word<E> &w, Next &next) {
        mark(w);
        VK_REQUIRE(w.eq("ki"_s));
        return w.alternatives(
            // A "da"-type ending goes with the "ki"; then a "lar"-type ending,
            // or else an "mn"-type ending and possibly a "lar"-type one.
            [&]() -> int {
                VK_REQUIRE(test_da(w));
                VK_REQUIRE(cut(w));
                mark(w);
                VK_TRY(w.alternatives(
                    [&]() -> int {
                        VK_REQUIRE(test_lar(w));
                        VK_REQUIRE(cut(w));
                        return then_optional_link(next);
                    },
                    [&]() -> int {
                        VK_REQUIRE(test_mn(w));
                        VK_REQUIRE(cut(w));
                        mark(w);
                        return link_lar(w, next);
                    }));
                return 1;
            },
            // An "in"-type ending goes with the "ki"; then "leri", or else an
            // "mn"-type or high-vowel ending and possibly "lar", or else a
            // further link.
            [&]() -> int {
                VK_REQUIRE(test_in(w));
                VK_REQUIRE(cut(w));
                mark(w);
                return w.alternatives(
                    [&]() -> int {
                        VK_REQUIRE(test_leri(w));
                        return cut(w);
                    },
                    [&]() -> int {
                        VK_REQUIRE(first_of(w, test_mn, test_si));
                        VK_REQUIRE(cut(w));
                        mark(w);
                        return link_lar(w, next);
                    },
                    [&] { return then_optional_link(next); });
            },
            // An "nda"-type ending: with "leri" or a high-vowel ending in
            // front, all of them go with the "ki"; otherwise it stays, and a
            // further link must start in front of it.  (An "nda"-type ending
            // ends in a "da"-type one and is checked from the same place, so
            // the first choice above takes such words first.)
            [&]() -> int {
                VK_REQUIRE(test_nda(w));
                return w.alternatives(
                    [&]() -> int {
                        VK_REQUIRE(test_leri(w));
                        return cut(w);
                    },
                    [&]() -> int {
                        VK_REQUIRE(test_si(w));
                        VK_REQUIRE(cut(w));
                        mark(w);
                        return link_lar(w, next);
                    },
                    [&] {
                        next = Next::required;
                        return 1;
                    });
            });
    }

    // Strips a chain of endings in front of "ki", starting at the cursor.
    // Succeeds or fails as a whole, and a chain that fails has made no edit.
    // A link's failure makes the whole chain fail unless an earlier link asked
    // for it as optional; the cursor then goes back to where that optional
    // link started.
    //
    // A chain starts with "ki" before the cursor, which most words do not
    // have there; that is looked at here, in line (failing as the first link
    // does, after its mark), and the links are followed only when it is
    // there.
    VK_INLINE static int strip_ki_chain(Word<E> &w) {
        const int at = w.cursor();
        if (!w.eq("ki"_s)) {
            mark(w);
            return 0;
        }
        w.set_cursor(at);
        return follow_ki_chain(w);
    }

    static int follow_ki_chain(Word<E> &w) {
        bool settled = false;  // an earlier optional request makes the chain succeed
        int resume = 0;        // where the latest optional link started
        for (;;) {
            Next next = Next::none;
            int r = ki_link(w, next);
            if (r < 0) return r;
            if (r == 0) {
                if (!settled) return 0;
                w.restore(resume);
                return 1;
            }
            if (next == Next::none) return 1;
            if (next == Next::optional) {
                settled = true;
                resume = w.save();
            }
        }
    }

    static int optional_ki_chain(Word<E> &w) {
        return w.optional([&] { return strip_ki_chain(w); });
    }

    // "Then lar": if `test_lar` succeeds from the cursor, cut it and try a
    // "ki" chain in front of it.  Succeeds either way.
    static int then_lar(Word<E> &w) {
        return w.optional([&]() -> int {
            VK_REQUIRE(test_lar(w));
            VK_REQUIRE(cut(w));
            return optional_ki_chain(w);
        });
    }

    // --- verb and noun endings ----------------------------------------------------

    // The tables of the endings that an alternative of the verb step looks
    // for first which have an entry standing at the end of the word (the bits
    // of `verb_first`), 0 when none has.  Each of them is found by a plain
    // search (or, for "ken", a comparison, which its row in the joined table
    // makes as well), which the harmony and buffer checks only follow; so an
    // alternative whose first endings do not stand there fails at its first
    // test, and one search of them all tells which can.  The cursor stays.
    //
    // Most words end in a byte that ends some of these endings, but in three
    // bytes that end none of them: those are answered by the map of the
    // endings' last three bytes, without the search.
    static int verb_endings_at_end(Word<E> &w) {
        if (!entry_may_end_here<verb_step_first_rows>(w)) return 0;
        const int at = w.cursor();
        const int found = w.find(verb_step_first_endings);
        w.set_cursor(at);
        return found;
    }

    // The first alternative that succeeds, each from the end of the word.
    // Only the third clears `noun_step_allowed`.  A failing alternative makes
    // no edit.  The alternatives are out of line: most words have none of
    // their first endings and are answered by the search in line.
    VK_INLINE static int strip_verb_endings(Word<E> &w) {
        mark(w);
        const int found = verb_endings_at_end(w);
        if (found == 0) return 0;
        return verb_alternatives(w, found);
    }

    // The alternatives of the verb step, given the tables of their first
    // endings that have an entry at the end of the word: an alternative
    // whose first endings have none is passed over, as it would fail at its
    // first test.
    [[gnu::noinline]] static int verb_alternatives(Word<E> &w, int found) {
        return w.alternatives(
            [&]() -> int {
                if ((found & verb_first<mis_endings_rows, di_endings_rows, sa_endings_rows, ken_rows>) == 0) return 0;
                VK_REQUIRE(first_of(w, test_mis, test_di, test_sa, test_ken));
                return cut(w);
            },
            [&]() -> int {
                if ((found & verb_first<casina_endings_rows>) == 0) return 0;
                VK_REQUIRE(test_casina(w));
                VK_TRY(w.optional(
                    [&] { return first_of(w, test_siniz, test_lar, test_im, test_sin, test_iz); }));
                VK_REQUIRE(test_mis(w));
                return cut(w);
            },
            [&]() -> int {
                if ((found & verb_first<lar_endings_rows>) == 0) return 0;
                VK_REQUIRE(test_lar(w));
                VK_REQUIRE(cut(w));
                mark(w);
                VK_TRY(w.optional(
                    [&] { return first_of(w, test_dir, test_di, test_sa, test_mis); }));
                w.flag(noun_step_allowed) = 0;
                return cut(w);
            },
            [&]() -> int {
                if ((found & verb_first<niz_endings_rows>) == 0) return 0;
                VK_REQUIRE(test_niz(w));
                VK_REQUIRE(first_of(w, test_di, test_sa));
                return cut(w);
            },
            [&]() -> int {
                if ((found & verb_first<siniz_endings_rows, iz_endings_rows, sin_endings_rows, im_endings_rows>) == 0) return 0;
                VK_REQUIRE(first_of(w, test_siniz, test_iz, test_sin, test_im));
                VK_REQUIRE(cut(w));
                mark(w);
                VK_TRY(w.optional([&] { return test_mis(w); }));
                return cut(w);
            },
            [&]() -> int {
                if ((found & verb_first<dir_endings_rows>) == 0) return 0;
                VK_REQUIRE(test_dir(w));
                VK_REQUIRE(cut(w));
                mark(w);
                VK_TRY(w.optional([&]() -> int {
                    VK_TRY(w.optional([&] {
                        return first_of(w, test_siniz, test_lar, test_im, test_sin, test_iz);
                    }));
                    return test_mis(w);
                }));
                return cut(w);
            });
    }

    // The character before the cursor is a member of g; the cursor stays.
    // Every alternative of the noun step starts with a test whose ending must
    // end at the end of the word: its last letter, read as the group tests
    // read it, is then a member of `noun_ending_last_letter` (an ending's
    // last byte, ASCII, or the two bytes of its last letter, decode to that
    // letter).  When it is not, every alternative fails at its first test and
    // the step is passed over.
    template <class G>
    static bool ends_in(Word<E> &w, const G &g) {
        const int at = w.cursor();
        const bool member = w.in(g);
        w.set_cursor(at);
        return member;
    }

    // The tables of the endings that the first eight alternatives of the
    // noun step look for first which have an entry standing at the end of
    // the word (the bits of `noun_first`), 0 when none has; an alternative
    // whose first endings do not stand there fails at its first test, as for
    // the verb step above, and as there the last three bytes answer for most
    // words without the search.  The cursor stays.
    static int noun_endings_at_end(Word<E> &w) {
        if (!entry_may_end_here<noun_step_first_rows>(w)) return 0;
        const int at = w.cursor();
        const int found = w.find(noun_step_first_endings);
        w.set_cursor(at);
        return found;
    }

    // Alternatives 1 to 8 of the noun step: the first that succeeds, each
    // from the end of the word with a mark there, given the tables of their
    // first endings that have an entry at the end of the word; one whose
    // first endings have none is passed over.  Out of line, so that a word
    // without an ending that one of them looks for first (the search in
    // `strip_noun_endings`) does not enter it.
    [[gnu::noinline]] static int first_noun_alternatives(Word<E> &w, int found) {
        return w.alternatives(
            // 1. "lar", then a "ki" chain.
            [&]() -> int {
                if ((found & noun_first<lar_endings_rows>) == 0) return 0;
                mark(w);
                VK_REQUIRE(test_lar(w));
                VK_REQUIRE(cut(w));
                return optional_ki_chain(w);
            },
            // 2. A "ca"-type ending, then "leri", or else an optional
            // "mn"-type or high-vowel ending followed by "then lar".
            [&]() -> int {
                if ((found & noun_first<ca_endings_rows>) == 0) return 0;
                mark(w);
                VK_REQUIRE(test_ca(w));
                VK_REQUIRE(cut(w));
                mark(w);
                return w.alternatives(
                    [&]() -> int {
                        VK_REQUIRE(test_leri(w));
                        return cut(w);
                    },
                    [&]() -> int {
                        VK_TRY(w.optional([&]() -> int {
                            VK_REQUIRE(first_of(w, test_mn, test_si));
                            VK_REQUIRE(cut(w));
                            mark(w);
                            return 1;
                        }));
                        return then_lar(w);
                    });
            },
            // 3. An "nda"- or "na"-type ending, cut only together with what
            // stands in front of it.
            [&]() -> int {
                if ((found & noun_first<nda_endings_rows, na_endings_rows>) == 0) return 0;
                mark(w);
                VK_REQUIRE(first_of(w, test_nda, test_na));
                return w.alternatives(
                    [&]() -> int {
                        VK_REQUIRE(test_leri(w));
                        return cut(w);
                    },
                    [&]() -> int {
                        VK_REQUIRE(test_si(w));
                        VK_REQUIRE(cut(w));
                        mark(w);
                        return then_lar(w);
                    },
                    [&] { return strip_ki_chain(w); });
            },
            // 4. An "ndan"- or "ni"-type ending: cut with a high-vowel ending
            // in front; with "leri" in front, nothing is cut.
            [&]() -> int {
                if ((found & noun_first<ndan_endings_rows, ni_endings_rows>) == 0) return 0;
                mark(w);
                VK_REQUIRE(first_of(w, test_ndan, test_ni));
                return w.alternatives(
                    [&]() -> int {
                        VK_REQUIRE(test_si(w));
                        VK_REQUIRE(cut(w));
                        mark(w);
                        return then_lar(w);
                    },
                    [&] { return test_leri(w); });
            },
            // 5. A "dan"-type ending.
            [&]() -> int {
                if ((found & noun_first<dan_endings_rows>) == 0) return 0;
                mark(w);
                VK_REQUIRE(test_dan(w));
                VK_REQUIRE(cut(w));
                mark(w);
                return w.alternatives(
                    [&]() -> int {
                        VK_REQUIRE(test_mn(w));
                        VK_REQUIRE(cut(w));
                        mark(w);
                        return then_lar(w);
                    },
                    [&]() -> int {
                        VK_REQUIRE(test_lar(w));
                        VK_REQUIRE(cut(w));
                        return optional_ki_chain(w);
                    },
                    [&] { return optional_ki_chain(w); });
            },
            // 6. An "in"- or "la"-type ending.  When no "ki" chain follows a
            // "lar" cut here, the cut stays and the next choice starts at
            // the new end.
            [&]() -> int {
                if ((found & noun_first<in_endings_rows, la_endings_rows>) == 0) return 0;
                mark(w);
                VK_REQUIRE(first_of(w, test_in, test_la));
                VK_REQUIRE(cut(w));
                mark(w);
                return w.alternatives(
                    [&]() -> int {
                        VK_REQUIRE(test_lar(w));
                        VK_REQUIRE(cut(w));
                        return strip_ki_chain(w);
                    },
                    [&]() -> int {
                        VK_REQUIRE(first_of(w, test_mn, test_si));
                        VK_REQUIRE(cut(w));
                        mark(w);
                        return then_lar(w);
                    },
                    [&] { return optional_ki_chain(w); });
            },
            // 7. "leri".
            [&]() -> int {
                if ((found & noun_first<leri_endings_rows>) == 0) return 0;
                mark(w);
                VK_REQUIRE(test_leri(w));
                return cut(w);
            },
            // 8. A "ki" chain from the end.
            [&]() -> int {
                if ((found & noun_first<ki_rows>) == 0) return 0;
                return strip_ki_chain(w);
            });
    }

    // The first alternative that succeeds, each from the end of the word with
    // a mark there.  A failing alternative makes no edit.
    VK_INLINE static int strip_noun_endings(Word<E> &w) {
        if (!ends_in(w, noun_ending_last_letter)) {
            mark(w);  // as each alternative does before it fails
            return 0;
        }
        return w.alternatives(
            // 1 to 8, tried only when an ending that one of them looks for
            // first stands at the end of the word.
            [&]() -> int {
                const int found = noun_endings_at_end(w);
                return found != 0 ? first_noun_alternatives(w, found) : 0;
            },
            // 9. A "da"-type, high-vowel or "a"-type ending, then an "mn"-type
            // ending and/or "lar", and a "ki" chain.
            [&]() -> int {
                mark(w);
                VK_REQUIRE(first_of(w, test_da, test_yi, test_a));
                VK_REQUIRE(cut(w));
                mark(w);
                return w.alternatives(
                    [&]() -> int {
                        VK_REQUIRE(test_mn(w));
                        VK_REQUIRE(cut(w));
                        mark(w);
                        VK_TRY(w.optional([&]() -> int {
                            VK_REQUIRE(test_lar(w));
                            return cut(w);
                        }));
                        return optional_ki_chain(w);
                    },
                    [&]() -> int {
                        VK_REQUIRE(test_lar(w));
                        VK_REQUIRE(cut(w));
                        mark(w);
                        return optional_ki_chain(w);
                    },
                    [] { return 1; });
            },
            // 10. An "mn"-type or high-vowel ending, then "then lar".
            [&]() -> int {
                mark(w);
                VK_REQUIRE(first_of(w, test_mn, test_si));
                VK_REQUIRE(cut(w));
                mark(w);
                return then_lar(w);
            });
    }

    // --- final stage --------------------------------------------------------------

    // Forward from the word start: the word is exactly "ad" or "soyad".
    // Each choice succeeds only for a word of its own length, so any other
    // length is answered without looking for the words in it.
    static int is_protected_word(Word<E> &w) {
        if (w.limit() != 2 && w.limit() != 5) return 0;
        return w.alternatives(
            [&]() -> int {
                VK_REQUIRE(w.go_past("ad"_s));
                w.var(protected_length) = 2;
                return w.limit() == w.var(protected_length);
            },
            [&]() -> int {
                VK_REQUIRE(w.go_past("soyad"_s));
                w.var(protected_length) = 5;
                return w.limit() == w.var(protected_length);
            });
    }

    // After a final "d" or "g", appends the high vowel that matches the last
    // vowel of the word; a word without a vowel gets nothing.
    static int append_stem_vowel(Word<E> &w) {
        VK_REQUIRE(w.lookahead([&] { return w.eq("d"_s) || w.eq("g"_s); }));
        VK_REQUIRE(w.go_to(vowel));
        auto append = [&](auto letter) {
            w.set_cursor(w.limit());
            return w.insert(letter);
        };
        if (w.lookahead([&] { return w.eq("a"_s) || w.eq("ı"_s); })) return append("ı"_s);
        if (w.lookahead([&] { return w.eq("e"_s) || w.eq("i"_s); })) return append("i"_s);
        if (w.lookahead([&] { return w.eq("o"_s) || w.eq("u"_s); })) return append("u"_s);
        if (w.lookahead([&] { return w.eq("ö"_s) || w.eq("ü"_s); })) return append("ü"_s);
        return 0;
    }

    static int harden_final_consonant(Word<E> &w) {
        mark(w);
        // Most words end in none of the four letters, which the last byte
        // tells before the search.
        if (!final_consonants.may_match(w.env())) return 0;
        int r = w.find(final_consonants);
        if (r == 0) return 0;
        w.mark_slice_start();
        switch (r) {
            case 1:
                return w.replace("p"_s);
            case 2:
                return w.replace("ç"_s);
            case 3:
                return w.replace("t"_s);
            case 4:
                return w.replace("k"_s);
        }
        return 0;
    }

    // Forward from the cursor: at least two vowels (going past a vowel
    // succeeds twice).  The cursor stays.
    static int has_two_vowels(Word<E> &w) { return w.has_two_members(vowel); }

    static int stem(Word<E> &w) {
        const int c0 = w.cursor();
        w.var(harmony_at) = -1;  // no check made yet for this word
        if (!has_two_vowels(w)) return 0;
        w.backward_mode();
        w.flag(noun_step_allowed) = 1;
        VK_TRY(strip_verb_endings(w));
        w.set_cursor(w.limit());
        // A final "lar"/"ler" taken by the verb step ends stemming here.
        if (!w.flag(noun_step_allowed)) return 0;
        VK_TRY(strip_noun_endings(w));
        w.forward_mode();
        // "ad" and "soyad" skip the final stage.
        if (is_protected_word(w)) {
            w.set_cursor(c0);
            return 0;
        }
        w.set_cursor(c0);
        w.backward_mode();
        // Each starts at the current end of the word.
        VK_TRY(w.isolated([&] { return append_stem_vowel(w); }));
        VK_TRY(w.isolated([&] { return harden_final_consonant(w); }));
        w.forward_mode();
        return 1;
    }
};

}  // namespace

VK_VARIANT(turkish, Turkish, UTF_8)
