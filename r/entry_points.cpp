// The functions R calls with R objects: list the algorithm names, stem a
// character vector into a result vector, find the distinct strings of a
// character vector, and count the handles open.  They stand on the handle
// interface alone.
//
// An R error or an interrupt leaves a function by a long jump, so nothing it
// holds is released on the way out.  R_stem_words therefore checks every
// argument before it makes its handle, and runs its loop under
// R_UnwindProtect, which releases the handle even when R itself raises an
// error there (no memory for a stem string) or the user interrupts a long
// call, which the loop lets R check for every few thousand words.  No C++
// object with a destructor lives in these frames.
#include <climits>
#include <cstdint>
#include <cstring>

#define R_NO_REMAP
#include <R_ext/Rdynload.h>
#include <Rinternals.h>

#include <vuverev/registry.h>

extern "C" {
VK_API SEXP R_vk_stemmer_list(void);
VK_API SEXP R_vk_open_handles(void);
VK_API SEXP R_stem_words(SEXP words, SEXP language, SEXP encoding, SEXP result,
                         SEXP encoding_code);
VK_API SEXP R_vk_distinct(SEXP words);
VK_API void R_init_Vuverev(DllInfo *dll);
}

namespace {

const char cannot_create[] = "cannot create stemmer object";

// How many words are stemmed between two checks for an interrupt.
constexpr R_xlen_t interrupt_interval = 4096;

// The handles R_stem_words holds at the moment: 0 between calls, however a
// call ended (R runs one call at a time).
int open_handles = 0;

// The codes a stem string may be made with: each keeps the bytes as they
// are and only says how R should read them.
bool is_stem_encoding(int code) {
    return code == CE_NATIVE || code == CE_UTF8 || code == CE_LATIN1 || code == CE_BYTES;
}

struct StemJob {
    vk_stemmer *stemmer;
    SEXP words;
    SEXP result;
    cetype_t code;
};

// Whether `word`, whose bytes are those of a stem to be marked with `code`,
// can stand for that stem as it is: R makes an ASCII string without a mark
// whatever the code, and any other with the code's mark.
bool can_reuse(SEXP word, cetype_t code) {
    cetype_t mark = Rf_getCharCE(word);
    if (mark == code) return true;
    if (mark != CE_NATIVE) return false;  // marked, but not as the stem would be
    const char *c = R_CHAR(word);
    for (int i = 0, n = LENGTH(word); i < n; i++)
        if (static_cast<unsigned char>(c[i]) >= 0x80) return false;
    return true;
}

// The stems waiting to be made into R strings: their bytes one after the
// other, and for each its position in the result, where its bytes start and
// how many there are.  Plain arrays in the frame of stem_all, so that a long
// jump out of it (an interrupt, or R out of memory) leaves nothing behind.
constexpr int batch_stems = 256;
constexpr std::size_t batch_bytes = 16384;

struct Batch {
    int count = 0;
    std::size_t used = 0;
    R_xlen_t position[batch_stems];
    std::size_t start[batch_stems];
    int length[batch_stems];
    char bytes[batch_bytes];
};

// Makes the R strings of the stems waiting in `batch` and stores them.
void make_strings(Batch &batch, SEXP result, cetype_t code) {
    for (int j = 0; j < batch.count; j++) {
        SEXP s = Rf_protect(Rf_mkCharLenCE(batch.bytes + batch.start[j], batch.length[j], code));
        SET_STRING_ELT(result, batch.position[j], s);
        Rf_unprotect(1);
    }
    batch.count = 0;
    batch.used = 0;
}

// Stems every element of words into result; a missing word, or one that
// fails to stem, gives a missing value.  A word that is its own stem is
// stored as it is, without a new string: making one means R hashes it and
// looks it up among all of its strings, which costs about as much as
// stemming the word.  The other stems are copied aside and made into
// strings a few hundred at a time: a run of string making, which misses
// the processor's caches all the time, between two runs of stemming takes
// about a tenth less time than the two interleaved word by word.
SEXP stem_all(void *data) {
    const StemJob *job = static_cast<const StemJob *>(data);
    R_xlen_t n = Rf_xlength(job->words);
    const SEXP *words = STRING_PTR_RO(job->words);
    Batch batch;
    for (R_xlen_t i = 0; i < n; i++) {
        if (i % interrupt_interval == interrupt_interval - 1) R_CheckUserInterrupt();
        // The word after next is fetched while this one is stemmed.
        if (i + 2 < n) __builtin_prefetch(words[i + 2]);
        SEXP word = words[i];
        if (word == R_NaString) {
            SET_STRING_ELT(job->result, i, R_NaString);
            continue;
        }
        const char *chars = R_CHAR(word);
        const int size = LENGTH(word);
        const symbol *stem =
            vk_stemmer_stem(job->stemmer, reinterpret_cast<const symbol *>(chars), size);
        if (stem == nullptr) {
            SET_STRING_ELT(job->result, i, R_NaString);
            continue;
        }
        const int length = vk_stemmer_length(job->stemmer);
        if (length == size && std::memcmp(stem, chars, std::size_t(size)) == 0 &&
            can_reuse(word, job->code)) {
            SET_STRING_ELT(job->result, i, word);
            continue;
        }
        if (batch.count == batch_stems || batch_bytes - batch.used < std::size_t(length))
            make_strings(batch, job->result, job->code);
        if (std::size_t(length) > batch_bytes) {
            // Too long to copy aside: made at once, from the handle's stem.
            SEXP s = Rf_protect(
                Rf_mkCharLenCE(reinterpret_cast<const char *>(stem), length, job->code));
            SET_STRING_ELT(job->result, i, s);
            Rf_unprotect(1);
            continue;
        }
        std::memcpy(batch.bytes + batch.used, stem, std::size_t(length));
        batch.position[batch.count] = i;
        batch.start[batch.count] = batch.used;
        batch.length[batch.count] = length;
        batch.count++;
        batch.used += std::size_t(length);
    }
    make_strings(batch, job->result, job->code);
    return job->result;
}

void release_stemmer(void *stemmer, Rboolean) {
    vk_stemmer_delete(static_cast<vk_stemmer *>(stemmer));
    open_handles--;
}

}  // namespace

extern "C" {

SEXP R_vk_stemmer_list(void) {
    const char *const *names = vk_stemmer_list();
    R_xlen_t n = 0;
    if (names != nullptr)
        while (names[n] != nullptr) n++;
    SEXP list = Rf_protect(Rf_allocVector(STRSXP, n));
    for (R_xlen_t i = 0; i < n; i++) SET_STRING_ELT(list, i, Rf_mkChar(names[i]));
    Rf_unprotect(1);
    return list;
}

SEXP R_vk_open_handles(void) { return Rf_ScalarInteger(open_handles); }

SEXP R_stem_words(SEXP words, SEXP language, SEXP encoding, SEXP result, SEXP encoding_code) {
    if (TYPEOF(words) != STRSXP) Rf_error("words must be a character vector");
    if (TYPEOF(language) != STRSXP || Rf_xlength(language) < 1)
        Rf_error("language must be a character vector naming an algorithm");
    if (TYPEOF(encoding) != STRSXP) Rf_error("encoding must be a character vector");
    if (TYPEOF(result) != STRSXP || Rf_xlength(result) < Rf_xlength(words))
        Rf_error("result must be a character vector at least as long as words");
    if (TYPEOF(encoding_code) != INTSXP || Rf_xlength(encoding_code) < 1)
        Rf_error("encoding_code must be an integer vector holding an encoding code");
    int code = INTEGER(encoding_code)[0];
    if (!is_stem_encoding(code))
        Rf_error("encoding_code must be 0 (native), 1 (UTF-8), 2 (latin1) or 3 (bytes)");

    // A missing language names no algorithm, and a missing encoding name no
    // encoding: both give the same error as an unknown name.
    SEXP name = STRING_ELT(language, 0);
    const char *algorithm = name == R_NaString ? nullptr : R_CHAR(name);
    const char *encoding_name = nullptr;  // UTF-8
    if (Rf_xlength(encoding) > 0) {
        SEXP e = STRING_ELT(encoding, 0);
        if (e == R_NaString) Rf_error("%s", cannot_create);
        if (R_CHAR(e)[0] != '\0') encoding_name = R_CHAR(e);
    }

    // Made before the handle: making it may itself raise an error.
    SEXP unwind = Rf_protect(R_MakeUnwindCont());
    vk_stemmer *stemmer = vk_stemmer_new(algorithm, encoding_name);
    if (stemmer == nullptr) {
        Rf_unprotect(1);
        Rf_error("%s", cannot_create);
    }
    open_handles++;
    StemJob job{stemmer, words, result, static_cast<cetype_t>(code)};
    // release_stemmer runs on the way out, normal or not.
    R_UnwindProtect(stem_all, &job, release_stemmer, stemmer, unwind);
    Rf_unprotect(1);
    return result;
}

// The slot of a string's pointer in a table of 2^bits slots.
inline std::size_t pointer_slot(SEXP s, int bits) {
    return std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(s)) * 0x9E3779B97F4A7C15ull) >>
                       (64 - bits));
}

// R keeps one string object for given bytes and encoding mark, so equal
// strings of a vector (with the same mark) are one pointer.  The distinct
// ones are found by hashing the pointers, in a table that is itself an R
// vector (so that an interrupt, checked every million elements, leaves
// nothing behind) and grows with the number of distinct strings, not of
// elements.  Returns list(distinct, at, wide): the distinct strings in the
// order they first appear; for each element of `words` the position (from
// 1) of its string among them, or NULL when every element is distinct
// (`distinct` is then `words` itself); and the positions among them of the
// strings that are not ASCII (missing values aside), the only ones that
// may need converting to UTF-8.  A vector too long for integer positions
// gives list(words, NULL, NULL): nothing found out.
SEXP R_vk_distinct(SEXP words) {
    if (TYPEOF(words) != STRSXP) Rf_error("words must be a character vector");
    const R_xlen_t n = Rf_xlength(words);
    SEXP value = Rf_protect(Rf_allocVector(VECSXP, 3));
    if (n > INT_MAX / 4) {
        SET_VECTOR_ELT(value, 0, words);
        Rf_unprotect(1);
        return value;
    }
    SEXP at = Rf_protect(Rf_allocVector(INTSXP, n));
    int *positions = INTEGER(at);
    // The position (from 1) in `words` of the first element of each
    // distinct string, in turn.
    SEXP first = Rf_protect(Rf_allocVector(INTSXP, n));
    int *firsts = INTEGER(first);
    SEXP wide = Rf_protect(Rf_allocVector(INTSXP, n));
    int *wides = INTEGER(wide);
    // Each slot holds 0 (free) or a position (from 1) among the distinct
    // strings; at most half the slots are used.
    int bits = 10;
    PROTECT_INDEX table_index;
    SEXP table = Rf_allocVector(INTSXP, R_xlen_t(1) << bits);
    R_ProtectWithIndex(table, &table_index);
    int *slots = INTEGER(table);
    std::memset(slots, 0, (std::size_t(1) << bits) * sizeof(int));
    int distinct = 0, wide_count = 0;
    const SEXP *strings_in = STRING_PTR_RO(words);
    // How far ahead a string and its slot are fetched, so that both are at
    // hand when the loop comes to them.
    constexpr R_xlen_t ahead = 16;
    for (R_xlen_t i = 0; i < n; i++) {
        if ((i & 0xFFFFF) == 0xFFFFF) R_CheckUserInterrupt();
        if (i + ahead < n) {
            SEXP later = strings_in[i + ahead];
            __builtin_prefetch(later);
            __builtin_prefetch(&slots[pointer_slot(later, bits)]);
        }
        SEXP s = strings_in[i];
        const std::size_t mask = (std::size_t(1) << bits) - 1;
        std::size_t k = pointer_slot(s, bits);
        int slot;
        while ((slot = slots[k]) != 0 && strings_in[firsts[slot - 1] - 1] != s)
            k = (k + 1) & mask;
        if (slot != 0) {
            positions[i] = slot;
            continue;
        }
        firsts[distinct] = int(i) + 1;
        slots[k] = positions[i] = ++distinct;
        if (s != R_NaString) {
            const char *c = R_CHAR(s);
            for (int b = 0, size = LENGTH(s); b < size; b++)
                if (static_cast<unsigned char>(c[b]) >= 0x80) {
                    wides[wide_count++] = distinct;
                    break;
                }
        }
        if (distinct > (1 << (bits - 1))) {
            // Half full: twice the slots, the strings so far placed anew.
            bits++;
            table = Rf_allocVector(INTSXP, R_xlen_t(1) << bits);
            R_Reprotect(table, table_index);
            slots = INTEGER(table);
            std::memset(slots, 0, (std::size_t(1) << bits) * sizeof(int));
            const std::size_t new_mask = (std::size_t(1) << bits) - 1;
            for (int j = 0; j < distinct; j++) {
                std::size_t m = pointer_slot(strings_in[firsts[j] - 1], bits);
                while (slots[m] != 0) m = (m + 1) & new_mask;
                slots[m] = j + 1;
            }
        }
    }
    if (distinct == n) {
        SET_VECTOR_ELT(value, 0, words);
    } else {
        SEXP strings = Rf_allocVector(STRSXP, distinct);
        SET_VECTOR_ELT(value, 0, strings);
        for (int j = 0; j < distinct; j++) SET_STRING_ELT(strings, j, strings_in[firsts[j] - 1]);
        SET_VECTOR_ELT(value, 1, at);
    }
    SEXP wide_positions = Rf_allocVector(INTSXP, wide_count);
    SET_VECTOR_ELT(value, 2, wide_positions);
    if (wide_count > 0)
        std::memcpy(INTEGER(wide_positions), wides, std::size_t(wide_count) * sizeof(int));
    Rf_unprotect(5);
    return value;
}

// Called by R when it loads the module: registers the entry points with
// their argument counts, so that R refuses a call with too many or too few
// arguments instead of running the function on what it was not given, and
// finds them by these names only.
void R_init_Vuverev(DllInfo *dll) {
    // R keeps every routine as a pointer of one type; void (*)() is the
    // type a function pointer passes through on the way there.
    using any_function = void (*)();
    static const R_CallMethodDef calls[] = {
        {"R_vk_stemmer_list",
         reinterpret_cast<DL_FUNC>(reinterpret_cast<any_function>(&R_vk_stemmer_list)), 0},
        {"R_stem_words", reinterpret_cast<DL_FUNC>(reinterpret_cast<any_function>(&R_stem_words)),
         5},
        {"R_vk_open_handles",
         reinterpret_cast<DL_FUNC>(reinterpret_cast<any_function>(&R_vk_open_handles)), 0},
        {"R_vk_distinct", reinterpret_cast<DL_FUNC>(reinterpret_cast<any_function>(&R_vk_distinct)),
         1},
        {nullptr, nullptr, 0},
    };
    R_registerRoutines(dll, nullptr, calls, nullptr, nullptr);
    R_useDynamicSymbols(dll, FALSE);
}

}  // extern "C"
