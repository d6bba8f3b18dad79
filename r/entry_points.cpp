// The functions R calls with R objects: list the algorithm names, stem a
// character vector into a result vector, and count the handles open.  They
// stand on the handle interface alone.
//
// An R error or an interrupt leaves a function by a long jump, so nothing it
// holds is released on the way out.  R_stem_words therefore checks every
// argument before it makes its handle, and runs its loop under
// R_UnwindProtect, which releases the handle even when R itself raises an
// error there (no memory for a stem string) or the user interrupts a long
// call, which the loop lets R check for every few thousand words.  No C++
// object with a destructor lives in these frames.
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

// Stems every element of words into result; a missing word, or one that
// fails to stem, gives a missing value.
SEXP stem_all(void *data) {
    const StemJob *job = static_cast<const StemJob *>(data);
    R_xlen_t n = Rf_xlength(job->words);
    for (R_xlen_t i = 0; i < n; i++) {
        if (i % interrupt_interval == interrupt_interval - 1) R_CheckUserInterrupt();
        SEXP word = STRING_ELT(job->words, i);
        const symbol *stem = nullptr;
        if (word != R_NaString) {
            const char *chars = R_CHAR(word);
            stem = vk_stemmer_stem(job->stemmer, reinterpret_cast<const symbol *>(chars),
                                   static_cast<int>(std::strlen(chars)));
        }
        if (stem == nullptr) {
            SET_STRING_ELT(job->result, i, R_NaString);
            continue;
        }
        SEXP s = Rf_protect(Rf_mkCharLenCE(reinterpret_cast<const char *>(stem),
                                           vk_stemmer_length(job->stemmer), job->code));
        SET_STRING_ELT(job->result, i, s);
        Rf_unprotect(1);
    }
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
        {nullptr, nullptr, 0},
    };
    R_registerRoutines(dll, nullptr, calls, nullptr, nullptr);
    R_useDynamicSymbols(dll, FALSE);
}

}  // extern "C"
