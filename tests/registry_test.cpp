/*
 * Checks the table of stemmer variants and the C interface that opens and uses them by name. The
 * tests look at it from two sides: they walk the table's rows directly, and they open handles
 * through a name and an encoding, then compare the handle's stem function with the row's. A small
 * owner type closes each handle at the end of its scope, and a helper turns a stemming result into
 * a string that can be compared. The remaining tests cover the limits of the word argument:
 * length, zero bytes, null and negative sizes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <algorithm>
#include <tuple>
#include <vector>

#include <vuverev/registry.h>
#include <vuverev/variants.h>

namespace {

// The word goes in by pointer and size, so zero bytes inside it survive. A null result comes back
// as the text "<null>", which keeps a refusal distinct from an empty stem. The length is read from
// the handle after stemming, since it belongs to the latest word.
std::string stem(vk_stemmer *s, const std::string &word) {
    const symbol *p = vk_stemmer_stem(s, reinterpret_cast<const symbol *>(word.data()),
                                      int(word.size()));
    if (p == nullptr) return "<null>";
    EXPECT_EQ(p[vk_stemmer_length(s)], 0) << "stem not terminated";
    return std::string(reinterpret_cast<const char *>(p), size_t(vk_stemmer_length(s)));
}

// Owns one handle for the length of a scope. The pointer may be null when the pair is refused; the
// destructor still passes it on, which relies on deletion accepting null, as the last test checks.
struct Handle {
    vk_stemmer *s;
    Handle(const char *algorithm, const char *encoding) : s(vk_stemmer_new(algorithm, encoding)) {}
    ~Handle() { vk_stemmer_delete(s); }
};

TEST(Registry, RefusesNamesAndEncodingsItDoesNotOffer) {
    // Names must match whole and in exact case: "swedis" and "swedishh" fail on either side of
    // "swedish". A null encoding selects UTF-8, so rows with null there are refused for their name
    // alone, while an empty encoding string is not a default. Other rows pair a known algorithm
    // with an encoding it has no variant for.
    const char *refused[][2] = {
        {"swedish", "KOI8_R"},      {"swedish", "ISO_8859_2"}, {"swedish", "utf_8"},
        {"swedish", "UTF-8"},       {"swedish", "UTF8"},       {"swedish", ""},
        {"Swedish", nullptr},       {"SWEDISH", "UTF_8"},      {"", nullptr},
        {"swedis", nullptr},        {"swedishh", nullptr},     {"turkish", "ISO_8859_1"},
        {"romanian", "ISO_8859_1"}, {"russian", "ISO_8859_1"}, {"english", "KOI8_R"},
        {nullptr, "UTF_8"},
    };
    for (auto &pair : refused) {
        Handle h(pair[0], pair[1]);
        // Streaming a null char pointer is undefined, so null entries are replaced by a text.
        EXPECT_EQ(h.s, nullptr) << (pair[0] ? pair[0] : "(null)") << " / "
                                << (pair[1] ? pair[1] : "(null)");
    }
}

TEST(Registry, NamesAndAliasesGiveTheSameVariant) {
    Handle by_name("swedish", "ISO_8859_1");
    ASSERT_NE(by_name.s, nullptr);
    for (const char *name : {"sv", "swe"}) {
        Handle alias(name, "ISO_8859_1");
        ASSERT_NE(alias.s, nullptr) << name;
        // Each variant has its own stem function, so equal pointers mean that the alias reached
        // the same row.
        EXPECT_EQ(alias.s->stem, by_name.s->stem) << name;
    }
    Handle utf8_default("swedish", nullptr), utf8("swedish", "UTF_8");
    ASSERT_NE(utf8_default.s, nullptr);
    ASSERT_NE(utf8.s, nullptr);
    EXPECT_EQ(utf8_default.s->stem, utf8.s->stem);
    EXPECT_NE(utf8.s->stem, by_name.s->stem);
    // The two encodings really are different variants: "ö" is one byte in one.
    EXPECT_EQ(stem(utf8.s, "ögonen"), "ögon");
    EXPECT_EQ(stem(by_name.s, "\xF6gonen"), "\xF6gon");
}

TEST(Registry, EveryModuleRowResolvesToAWorkingVariant) {
    size_t rows = 0;
    for (const stemmer_module *m = modules; m->name != nullptr; m++, rows++) {
        ASSERT_NE(m->create, nullptr);
        ASSERT_NE(m->close, nullptr);
        ASSERT_NE(m->stem, nullptr);
        // The first row has no predecessor to compare with. Rows must rise strictly by name, then
        // by encoding, which also rules out duplicates.
        if (m != modules) {
            int order = std::strcmp(m[-1].name, m->name);
            EXPECT_TRUE(order < 0 || (order == 0 && m[-1].encoding < m->encoding)) << m->name;
        }
        const char *encoding = nullptr;
        // A row holds the encoding as a number but a handle is opened by its text, so the text is
        // looked up backwards here.
        for (const stemmer_encoding_name *e = encoding_names; e->name; e++)
            if (e->value == m->encoding) encoding = e->name;
        ASSERT_NE(encoding, nullptr) << m->name;
        Handle h(m->name, encoding);
        ASSERT_NE(h.s, nullptr) << m->name << " " << encoding;
        EXPECT_EQ(h.s->stem, m->stem);
        EXPECT_EQ(stem(h.s, ""), "");
        EXPECT_EQ(stem(h.s, "abc"), "abc");  // too short for any algorithm to change
    }
    EXPECT_GT(rows, 0u);
    EXPECT_EQ(modules[rows].encoding, ENCODING_UNKNOWN);
    EXPECT_EQ(modules[rows].create, nullptr);
}

// The whole registry: every name and alias of the sixteen algorithms, each in
// every encoding of its algorithm and pointing to that variant's functions;
// 99 rows, sorted by name and encoding, then the end row.
TEST(Registry, HoldsExactlyTheNinetyNineRows) {
    struct Variant {
        stemmer_encoding encoding;
        VK_env *(*create)(void);
        void (*close)(VK_env *);
        int (*stem)(VK_env *);
    };
// Pastes the names together: VARIANT(danish, UTF_8) gives ENCODING_UTF_8, danish_UTF_8_create_env,
// danish_UTF_8_close_env and danish_UTF_8_stem.
#define VARIANT(name, ENCODING)                                                            \
    Variant {                                                                              \
        ENCODING_##ENCODING, name##_##ENCODING##_create_env, name##_##ENCODING##_close_env, \
            name##_##ENCODING##_stem                                                       \
    }
#define LATIN1(name) {VARIANT(name, ISO_8859_1), VARIANT(name, UTF_8)}
    const struct {
        std::vector<const char *> names;
        std::vector<Variant> variants;
    } algorithms[] = {
        {{"da", "dan", "danish"}, LATIN1(danish)},
        {{"dut", "dutch", "nl", "nld"}, LATIN1(dutch)},
        {{"en", "eng", "english"}, LATIN1(english)},
        {{"fi", "fin", "finnish"}, LATIN1(finnish)},
        {{"fr", "fra", "fre", "french"}, LATIN1(french)},
        {{"de", "deu", "ger", "german"}, LATIN1(german)},
        {{"hu", "hun", "hungarian"}, LATIN1(hungarian)},
        {{"it", "ita", "italian"}, LATIN1(italian)},
        {{"no", "nor", "norwegian"}, LATIN1(norwegian)},
        {{"porter"}, LATIN1(porter)},
        {{"por", "portuguese", "pt"}, LATIN1(portuguese)},
        {{"ro", "romanian", "ron", "rum"}, {VARIANT(romanian, ISO_8859_2), VARIANT(romanian, UTF_8)}},
        {{"ru", "rus", "russian"}, {VARIANT(russian, KOI8_R), VARIANT(russian, UTF_8)}},
        {{"es", "esl", "spa", "spanish"}, LATIN1(spanish)},
        {{"sv", "swe", "swedish"}, LATIN1(swedish)},
        {{"tr", "tur", "turkish"}, {VARIANT(turkish, UTF_8)}},
    };
#undef LATIN1
#undef VARIANT
    using Row = std::tuple<std::string, int, void *, void *, void *>;
    std::vector<Row> expected, actual;
    for (const auto &a : algorithms)
        for (const char *name : a.names)
            for (const Variant &v : a.variants)
                expected.emplace_back(name, v.encoding, reinterpret_cast<void *>(v.create),
                                      reinterpret_cast<void *>(v.close), reinterpret_cast<void *>(v.stem));
    // Only the expected rows are sorted; the actual ones keep table order, so the comparison
    // checks the order too. Name and encoding are unique together, so the pointers never decide
    // the sort.
    std::sort(expected.begin(), expected.end());
    // Thirteen algorithms with 41 names in two encodings give 82 rows, Romanian 4 x 2 = 8, Russian
    // 3 x 2 = 6 and Turkish 3 x 1 = 3: 99 in all.
    ASSERT_EQ(expected.size(), 99u);
    const stemmer_module *m = modules;
    for (; m->name != nullptr; m++)
        actual.emplace_back(m->name, m->encoding, reinterpret_cast<void *>(m->create),
                            reinterpret_cast<void *>(m->close), reinterpret_cast<void *>(m->stem));
    EXPECT_TRUE(actual == expected) << actual.size() << " rows";
    EXPECT_TRUE(m->encoding == ENCODING_UNKNOWN && m->create == nullptr && m->close == nullptr &&
                m->stem == nullptr);
    std::vector<std::string> names;
    for (const char *const *n = vk_stemmer_list(); *n != nullptr; n++) names.emplace_back(*n);
    const std::vector<std::string> sixteen = {
        "danish", "dutch", "english", "finnish", "french", "german", "hungarian", "italian",
        "norwegian", "porter", "portuguese", "romanian", "russian", "spanish", "swedish", "turkish"};
    EXPECT_EQ(names, sixteen);
}

TEST(Registry, ListsAlgorithmNamesInOrderWithoutAliases) {
    const char *const *names = vk_stemmer_list();
    ASSERT_NE(names, nullptr);
    size_t n = 0;
    for (; names[n] != nullptr; n++) {
        if (n > 0) {
            EXPECT_LT(std::strcmp(names[n - 1], names[n]), 0);
        }
        Handle h(names[n], nullptr);
        EXPECT_NE(h.s, nullptr) << names[n];
    }
    EXPECT_GE(n, 1u);
    for (const stemmer_module *m = modules; m->name; m++) {
        bool listed = false;
        for (size_t i = 0; i < n; i++) listed |= std::strcmp(names[i], m->name) == 0;
        if (std::strlen(m->name) > 3) {
            EXPECT_TRUE(listed) << m->name;  // aliases have two or three letters
        }
    }
    // The end row stands at index 4, after four encodings; adding an encoding moves it.
    EXPECT_EQ(encoding_names[4].name, nullptr);
    EXPECT_EQ(encoding_names[4].value, ENCODING_UNKNOWN);
}

TEST(Handle, StemsWordsThatAreNotTerminatedAndMayHoldZeroBytes) {
    Handle h("swedish", nullptr);
    ASSERT_NE(h.s, nullptr);
    const char word[] = "pojkarnaXXXX";
    // Size 8 covers "pojkarna" and leaves out the X letters. The result is then read up to its
    // first zero byte, so "pojk" also shows that the stem is terminated.
    const symbol *p = vk_stemmer_stem(h.s, reinterpret_cast<const symbol *>(word), 8);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(p)), "pojk");
    EXPECT_EQ(stem(h.s, std::string("ab\0cd", 5)), std::string("ab\0cd", 5));
    EXPECT_EQ(stem(h.s, ""), "");
}

TEST(Handle, RefusesAWordThatIsNotThereAndStaysUsable) {
    Handle h("swedish", nullptr);
    ASSERT_NE(h.s, nullptr);
    EXPECT_EQ(vk_stemmer_stem(h.s, nullptr, 5), nullptr);
    EXPECT_EQ(vk_stemmer_stem(h.s, reinterpret_cast<const symbol *>("bilar"), -1), nullptr);
    // Null is accepted with size 0 and counts as the empty word, unlike null with size 5 above.
    EXPECT_NE(vk_stemmer_stem(h.s, nullptr, 0), nullptr);
    EXPECT_EQ(vk_stemmer_length(h.s), 0);
    EXPECT_EQ(stem(h.s, "bilar"), "bil");
}

TEST(Handle, DeleteIgnoresNull) { vk_stemmer_delete(nullptr); }

}  // namespace
