// Helpers shared by the tests: running a variant on a word, and converting
// UTF-8 test words to a single-byte encoding.
#ifndef VUVEREV_TESTS_SUPPORT_H
#define VUVEREV_TESTS_SUPPORT_H

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <vuverev/api.h>
#include "tests/every_variant.h"

namespace vktest {

// Converts text between two iconv encoding names; throws when a character
// cannot be represented.
inline std::string convert(const std::string &text, const char *from, const char *to) {
    std::optional<std::string> out = Converter(from, to)(text);
    if (!out) throw std::runtime_error("not representable: " + text);
    return *out;
}

inline std::string to_latin1(const std::string &utf8) { return convert(utf8, "UTF-8", "ISO-8859-1"); }

// One variant's three functions.
struct Variant {
    VK_env *(*create)();
    void (*close)(VK_env *);
    int (*stem)(VK_env *);
};

// The three functions of variant `name`_`ENCODING`.
#define VKTEST_VARIANT(name, ENCODING)                                                \
    vktest::Variant {                                                                 \
        name##_##ENCODING##_create_env, name##_##ENCODING##_close_env, name##_##ENCODING##_stem \
    }

struct EnvCloser {
    void (*close)(VK_env *);
    void operator()(VK_env *z) const { close(z); }
};
using EnvPtr = std::unique_ptr<VK_env, EnvCloser>;

inline EnvPtr make_env(const Variant &v) { return EnvPtr(v.create(), EnvCloser{v.close}); }

// Loads `word` into z, stems it and returns the stem; throws on failure.
inline std::string stem_with(const Variant &v, VK_env *z, const std::string &word) {
    if (VK_set_current(z, int(word.size()), reinterpret_cast<const symbol *>(word.data())) < 0)
        throw std::runtime_error("load failed");
    if (v.stem(z) < 0) throw std::runtime_error("stem failed");
    return std::string(reinterpret_cast<const char *>(z->text), size_t(z->limit));
}

inline std::string stem_word(const Variant &v, const std::string &word) {
    EnvPtr z = make_env(v);
    return stem_with(v, z.get(), word);
}

// A word and the stem it must get, in UTF-8.
struct StemCase {
    const char *word;
    const char *stem;
};

inline void PrintTo(const StemCase &c, std::ostream *os) {
    *os << '"' << c.word << "\" -> \"" << c.stem << '"';
}

// A readable test name: the case's index and the ASCII letters of its word.
inline std::string case_name(const ::testing::TestParamInfo<StemCase> &info) {
    std::string name = std::to_string(info.index);
    name += '_';
    for (const char *p = info.param.word; *p != '\0'; p++)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

// The word gets its stem from the UTF-8 variant, and, both converted to the
// single-byte encoding (an iconv name), from the single-byte variant.
inline void expect_stem_in_both(const Variant &utf8, const Variant &single, const StemCase &c,
                                const char *single_encoding = "ISO-8859-1") {
    EXPECT_EQ(stem_word(utf8, c.word), c.stem) << "UTF-8: " << c.word;
    EXPECT_EQ(stem_word(single, convert(c.word, "UTF-8", single_encoding)),
              convert(c.stem, "UTF-8", single_encoding))
        << single_encoding << ": " << c.word;
}

}  // namespace vktest

#endif
