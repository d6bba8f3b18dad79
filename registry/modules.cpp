// The registry: which algorithms exist, under which names and in which
// encodings.  Each algorithm is one entry below; the `modules` rows (every
// name times every encoding, sorted by name and encoding, with the end row)
// and the `algorithm_names` list are derived from the entries at compile time.
#define VUVEREV_DEFINING_TABLES
#include <vuverev/registry.h>

#include <array>
#include <cstddef>
#include <string_view>

#include <vuverev/variants.h>

namespace {

// The part of a row that depends on the encoding. A slot left out of an entry is zero-initialised,
// and because ENCODING_UNKNOWN is 0 the row builders skip it.
struct Variant {
    stemmer_encoding encoding;
    VK_env *(*create)(void);
    void (*close)(VK_env *);
    int (*stem)(VK_env *);
};

// Pastes both tokens into the identifiers: VK_VARIANT_OF(danish, UTF_8) yields ENCODING_UTF_8,
// danish_UTF_8_create_env, danish_UTF_8_close_env and danish_UTF_8_stem, so all four must be
// declared under exactly those names.
#define VK_VARIANT_OF(name, ENCODING)                                                 \
    Variant {                                                                         \
        ENCODING_##ENCODING, name##_##ENCODING##_create_env, name##_##ENCODING##_close_env, \
            name##_##ENCODING##_stem                                                  \
    }

// Lookup rows come from `names` alone, while `name` feeds only the public list. The main name must
// therefore be repeated in `names`, or it would be listed but not found.
struct Algorithm {
    const char *name;
    std::array<const char *, 4> names;  // the name and its aliases; unused slots null
    std::array<Variant, 2> variants;    // unused slots have ENCODING_UNKNOWN
};

// Entries may stand in any order, since both derived tables are sorted afterwards.
constexpr Algorithm algorithms[] = {
    {"danish", {"da", "dan", "danish"},
     {VK_VARIANT_OF(danish, ISO_8859_1), VK_VARIANT_OF(danish, UTF_8)}},
    {"dutch", {"dut", "dutch", "nl", "nld"},
     {VK_VARIANT_OF(dutch, ISO_8859_1), VK_VARIANT_OF(dutch, UTF_8)}},
    {"english", {"en", "eng", "english"},
     {VK_VARIANT_OF(english, ISO_8859_1), VK_VARIANT_OF(english, UTF_8)}},
    {"finnish", {"fi", "fin", "finnish"},
     {VK_VARIANT_OF(finnish, ISO_8859_1), VK_VARIANT_OF(finnish, UTF_8)}},
    {"french", {"fr", "fra", "fre", "french"},
     {VK_VARIANT_OF(french, ISO_8859_1), VK_VARIANT_OF(french, UTF_8)}},
    {"german", {"de", "deu", "ger", "german"},
     {VK_VARIANT_OF(german, ISO_8859_1), VK_VARIANT_OF(german, UTF_8)}},
    {"hungarian", {"hu", "hun", "hungarian"},
     {VK_VARIANT_OF(hungarian, ISO_8859_1), VK_VARIANT_OF(hungarian, UTF_8)}},
    {"italian", {"it", "ita", "italian"},
     {VK_VARIANT_OF(italian, ISO_8859_1), VK_VARIANT_OF(italian, UTF_8)}},
    {"norwegian", {"no", "nor", "norwegian"},
     {VK_VARIANT_OF(norwegian, ISO_8859_1), VK_VARIANT_OF(norwegian, UTF_8)}},
    {"porter", {"porter"}, {VK_VARIANT_OF(porter, ISO_8859_1), VK_VARIANT_OF(porter, UTF_8)}},
    {"portuguese", {"por", "portuguese", "pt"},
     {VK_VARIANT_OF(portuguese, ISO_8859_1), VK_VARIANT_OF(portuguese, UTF_8)}},
    {"romanian", {"ro", "romanian", "ron", "rum"},
     {VK_VARIANT_OF(romanian, ISO_8859_2), VK_VARIANT_OF(romanian, UTF_8)}},
    {"russian", {"ru", "rus", "russian"},
     {VK_VARIANT_OF(russian, KOI8_R), VK_VARIANT_OF(russian, UTF_8)}},
    {"spanish", {"es", "esl", "spa", "spanish"},
     {VK_VARIANT_OF(spanish, ISO_8859_1), VK_VARIANT_OF(spanish, UTF_8)}},
    {"swedish", {"sv", "swe", "swedish"},
     {VK_VARIANT_OF(swedish, ISO_8859_1), VK_VARIANT_OF(swedish, UTF_8)}},
    {"turkish", {"tr", "tur", "turkish"}, {VK_VARIANT_OF(turkish, UTF_8)}},
};

// Danish gives 3 names times 2 encodings, 6 rows; turkish, with one encoding, gives 3. The
// condition must stay the same as the one in build_modules(), because this count sizes the array
// filled there.
constexpr std::size_t count_rows() {
    std::size_t n = 0;
    for (const Algorithm &a : algorithms)
        for (const char *name : a.names)
            for (const Variant &v : a.variants)
                if (name != nullptr && v.encoding != ENCODING_UNKNOWN) n++;
    return n;
}

constexpr std::size_t row_count = count_rows();

// Strict order by bytes of the name, then by the encoding's enum value, so "da" in ISO_8859_1 (1)
// precedes "da" in UTF_8 (4). Equal rows compare false both ways, which the duplicate check relies
// on.
constexpr bool row_before(const stemmer_module &a, const stemmer_module &b) {
    std::string_view x(a.name), y(b.name);
    return x < y || (x == y && a.encoding < b.encoding);
}

// `modules` is a plain array of rows to C callers; it is built as this
// aggregate so that the compiler can fill and sort it.
struct ModuleTable {
    stemmer_module rows[row_count + 1];
};
// C callers index this object as an array of stemmer_module, so the wrapper must add no padding.
static_assert(sizeof(ModuleTable) == sizeof(stemmer_module) * (row_count + 1));

constexpr ModuleTable build_modules() {
    ModuleTable t{};
    std::size_t n = 0;
    for (const Algorithm &a : algorithms)
        for (const char *name : a.names)
            for (const Variant &v : a.variants)
                if (name != nullptr && v.encoding != ENCODING_UNKNOWN)
                    t.rows[n++] = stemmer_module{name, v.encoding, v.create, v.close, v.stem};
    // Insertion sort: each new row is swapped down until the row before it is no longer greater.
    for (std::size_t i = 1; i < n; i++)
        for (std::size_t k = i; k > 0 && row_before(t.rows[k], t.rows[k - 1]); k--) {
            stemmer_module tmp = t.rows[k];
            t.rows[k] = t.rows[k - 1];
            t.rows[k - 1] = tmp;
        }
    // Equal rows are neighbours once sorted, so comparing adjacent pairs finds every duplicate.
    // Reaching the throw during constant evaluation stops the build, for instance if two entries
    // both claimed "no" in UTF_8.
    for (std::size_t i = 1; i < n; i++)
        if (!row_before(t.rows[i - 1], t.rows[i])) throw "a name is offered twice in one encoding";
    // Lookups have no row count and stop at this null name.
    t.rows[n] = stemmer_module{nullptr, ENCODING_UNKNOWN, nullptr, nullptr, nullptr};
    return t;
}

constexpr std::size_t algorithm_count = std::size(algorithms);

struct NameList {
    const char *names[algorithm_count + 1];
};
static_assert(sizeof(NameList) == sizeof(const char *) * (algorithm_count + 1));

constexpr NameList build_names() {
    NameList list{};
    for (std::size_t i = 0; i < algorithm_count; i++) list.names[i] = algorithms[i].name;
    // Making one side a string_view compares the text; two plain pointers would be compared by
    // address.
    for (std::size_t i = 1; i < algorithm_count; i++)
        for (std::size_t k = i; k > 0 && std::string_view(list.names[k]) < list.names[k - 1]; k--) {
            const char *tmp = list.names[k];
            list.names[k] = list.names[k - 1];
            list.names[k - 1] = tmp;
        }
    list.names[algorithm_count] = nullptr;
    return list;
}

}  // namespace

extern "C" {

// A const object at namespace scope has internal linkage in C++ unless declared extern first, so
// this declaration is what exports the table.
VK_API extern const stemmer_encoding_name encoding_names[];
const stemmer_encoding_name encoding_names[] = {
    {"ISO_8859_1", ENCODING_ISO_8859_1},
    {"ISO_8859_2", ENCODING_ISO_8859_2},
    {"KOI8_R", ENCODING_KOI8_R},
    {"UTF_8", ENCODING_UTF_8},
    {nullptr, ENCODING_UNKNOWN},
};

// VUVEREV_DEFINING_TABLES hides the header's array declaration, which would conflict with this
// type. The constexpr definition makes the table ready before any dynamic initialisation runs.
VK_API extern const ModuleTable modules;
constexpr ModuleTable modules = build_modules();

VK_API extern const NameList algorithm_names;
constexpr NameList algorithm_names = build_names();

}  // extern "C"
