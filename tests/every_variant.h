// What the checks that run over every variant share: the variants as the
// registry offers them, the real word lists that each algorithm is checked
// on, lower-casing, and conversion between UTF-8 and the single-byte
// encodings.  Used by the tests, the benchmark and the fuzz regression test;
// it needs no test framework.
#ifndef VUVEREV_TESTS_EVERY_VARIANT_H
#define VUVEREV_TESTS_EVERY_VARIANT_H

#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include <vuverev/registry.h>

namespace vktest {

// ---- The registry's variants ----------------------------------------------

inline const char *encoding_name(stemmer_encoding e) {
    for (const stemmer_encoding_name *n = encoding_names; n->name != nullptr; n++)
        if (n->value == e) return n->name;
    return nullptr;
}

// The name iconv knows the encoding by.
inline const char *iconv_name(stemmer_encoding e) {
    switch (e) {
        case ENCODING_ISO_8859_1: return "ISO-8859-1";
        case ENCODING_ISO_8859_2: return "ISO-8859-2";
        case ENCODING_KOI8_R: return "KOI8-R";
        case ENCODING_UTF_8: return "UTF-8";
        default: return nullptr;
    }
}

// One variant: a stem function of the registry, with the algorithm it
// belongs to and the row a handle for it is asked for by.
struct RegistryVariant {
    std::string algorithm;  // the algorithm's name (not an alias)
    stemmer_encoding encoding;
    int (*stem)(VK_env *);
    std::string row_name;  // the name of the first row with this function

    const char *encoding_label() const { return encoding_name(encoding); }
    std::string label() const { return algorithm + "_" + encoding_label(); }
};

// How GoogleTest names a variant in its messages.
inline void PrintTo(const RegistryVariant &v, std::ostream *os) { *os << v.label(); }

// The algorithm names, as vk_stemmer_list gives them.
inline std::vector<std::string> algorithm_list() {
    std::vector<std::string> names;
    for (const char *const *n = vk_stemmer_list(); *n != nullptr; n++) names.emplace_back(*n);
    return names;
}

// Every distinct stem function among the rows of `modules`, once, in the
// order of the rows.  The algorithm is the listed name that has a row with
// the same function (an alias row is named after its algorithm); a function
// that only an unlisted name reaches keeps that row's name.
inline std::vector<RegistryVariant> all_variants() {
    std::vector<RegistryVariant> found;
    const std::vector<std::string> names = algorithm_list();
    for (const stemmer_module *m = modules; m->name != nullptr; m++) {
        bool seen = false;
        for (const RegistryVariant &v : found) seen |= v.stem == m->stem;
        if (seen) continue;
        std::string algorithm = m->name;
        for (const stemmer_module *r = modules; r->name != nullptr; r++)
            for (const std::string &n : names)
                if (r->stem == m->stem && n == r->name) algorithm = n;
        found.push_back({algorithm, m->encoding, m->stem, m->name});
    }
    return found;
}

inline std::vector<RegistryVariant> variants_of(const std::string &algorithm) {
    std::vector<RegistryVariant> out;
    for (const RegistryVariant &v : all_variants())
        if (v.algorithm == algorithm) out.push_back(v);
    return out;
}

// A stemmer handle that deletes itself.
struct Handle {
    vk_stemmer *s;
    explicit Handle(const RegistryVariant &v)
        : s(vk_stemmer_new(v.row_name.c_str(), v.encoding_label())) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() { vk_stemmer_delete(s); }
};

// The stem of `word` through the handle, or nothing when it returned null.
inline std::optional<std::string> stem_through(vk_stemmer *s, const std::string &word) {
    const symbol *p =
        vk_stemmer_stem(s, reinterpret_cast<const symbol *>(word.data()), int(word.size()));
    if (p == nullptr) return std::nullopt;
    return std::string(reinterpret_cast<const char *>(p), size_t(vk_stemmer_length(s)));
}

// ---- UTF-8 ------------------------------------------------------------------

// Decodes `text` into code points; false when it is not well-formed UTF-8
// (overlong forms, surrogates and values past U+10FFFF included).
inline bool decode_utf8(const std::string &text, std::vector<char32_t> *out) {
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned c = p[i];
        int extra = c < 0x80 ? 0 : c >= 0xC2 && c < 0xE0 ? 1 : c >= 0xE0 && c < 0xF0 ? 2
                  : c >= 0xF0 && c < 0xF5 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= n) return false;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; k++) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp < 0xE000))
            return false;
        if (out != nullptr) out->push_back(cp);
        i += size_t(extra) + 1;
    }
    return true;
}

inline bool valid_utf8(const std::string &text) { return decode_utf8(text, nullptr); }

inline void append_utf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The lower-case letter of `cp` in the scripts the word lists use (Latin,
// Greek, Cyrillic); other characters are returned as they are.
inline char32_t lower_case(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    if (cp >= 0x100 && cp <= 0x137) return cp | 1;  // pairs: even upper, odd lower
    if (cp >= 0x139 && cp <= 0x148) return (cp & 1) ? cp + 1 : cp;
    if (cp >= 0x14A && cp <= 0x177) return cp | 1;
    if (cp == 0x178) return 0xFF;
    if (cp >= 0x179 && cp <= 0x17E) return (cp & 1) ? cp + 1 : cp;
    if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 32;
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
    return cp;
}

// `utf8` in lower case; text that is not UTF-8 is returned unchanged.
inline std::string lower(const std::string &utf8) {
    std::vector<char32_t> cps;
    if (!decode_utf8(utf8, &cps)) return utf8;
    std::string out;
    for (char32_t cp : cps) append_utf8(out, lower_case(cp));
    return out;
}

// ---- Where the encodings of one algorithm may give different stems ----------

// All variants of an algorithm stem a word alike once it is converted, with
// one exception: Dutch never lets region 1 start before byte offset 3, in
// either encoding.  Region 1 starts after the first vowel and the consonant
// that follows it, so the floor only matters when the word starts with a
// vowel and the next letter is a consonant; and only when those two letters
// take three or more bytes in UTF-8 (after the ten accented vowels that Dutch
// rewrites first have become one-byte letters) does byte 3 lie one letter
// earlier in UTF-8 than in ISO-8859-1.  True when `utf8` starts like that,
// so that a difference between the variants' stems is allowed.
inline bool encodings_may_differ(const std::string &algorithm, const std::string &utf8) {
    if (algorithm != "dutch") return false;
    std::vector<char32_t> cps;
    if (!decode_utf8(utf8, &cps) || cps.size() < 2) return false;
    static constexpr char32_t rewritten[] = {U'\u00E1', U'\u00E4', U'\u00E9', U'\u00EB', U'\u00ED',
                                             U'\u00EF', U'\u00F3', U'\u00F6', U'\u00FA', U'\u00FC'};
    auto is_rewritten = [](char32_t c) {
        for (char32_t r : rewritten)
            if (c == r) return true;
        return false;
    };
    // A "y" at the start is marked as a consonant, so it is no vowel here.
    const char32_t first = cps[0];
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' ||
                       first == 'u' || first == U'\u00E8' || is_rewritten(first);
    size_t bytes = 0;
    for (size_t i = 0; i < 2; i++) {
        std::string form;
        append_utf8(form, cps[i]);
        bytes += is_rewritten(cps[i]) ? 1 : form.size();
    }
    return vowel && bytes >= 3;
}

// ---- Conversion to and from the single-byte encodings -----------------------

// One direction of conversion with iconv, opened once and reused.
class Converter {
public:
    Converter(const char *from, const char *to) : cd_(iconv_open(to, from)) {
        if (cd_ == iconv_t(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    ~Converter() { iconv_close(cd_); }

    // The converted text, or nothing when some character has no form in the
    // target encoding (or the input is malformed).
    std::optional<std::string> operator()(const std::string &text) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(text.size() * 4 + 4, '\0');
        char *in = const_cast<char *>(text.data());
        size_t in_left = text.size();
        char *o = out.data();
        size_t out_left = out.size();
        if (iconv(cd_, &in, &in_left, &o, &out_left) == size_t(-1)) return std::nullopt;
        out.resize(out.size() - out_left);
        return out;
    }

private:
    iconv_t cd_;
};

// ---- Real word lists ----------------------------------------------------------

// Where scripts/word-lists.sh puts the lists it makes.
#ifndef VUVEREV_WORD_LISTS_DIR
#define VUVEREV_WORD_LISTS_DIR "build-words"
#endif

// The word lists an algorithm is checked on: files of Debian's word-list
// packages, and for languages without one, the lists that
// scripts/word-lists.sh makes from spell-checker dictionaries and manual
// pages (scripts/setup.sh installs the packages and makes the lists).
struct WordListFile {
    std::string path;
    const char *package;
};

inline std::vector<WordListFile> word_list_files(const std::string &algorithm) {
    static const std::string made = VUVEREV_WORD_LISTS_DIR;
    static const struct {
        const char *algorithm;
        std::vector<WordListFile> files;
    } lists[] = {
        {"danish", {{"/usr/share/dict/danish", "wdanish"}, {made + "/danish-forms.txt", "hunspell-da"}}},
        {"dutch", {{"/usr/share/dict/dutch", "wdutch"}, {made + "/dutch-forms.txt", "hunspell-nl"}}},
        {"english",
         {{"/usr/share/dict/american-english", "wamerican"},
          {made + "/english-forms.txt", "hunspell-en-us"}}},
        {"finnish", {{made + "/finnish.txt", "manpages-fi"}}},
        {"french", {{"/usr/share/dict/french", "wfrench"}, {made + "/french-forms.txt", "hunspell-fr"}}},
        {"german", {{"/usr/share/dict/ngerman", "wngerman"}, {made + "/german-forms.txt", "hunspell-de-de"}}},
        {"hungarian", {{made + "/hungarian.txt", "hunspell-hu"}}},
        {"italian", {{"/usr/share/dict/italian", "witalian"}, {made + "/italian-forms.txt", "hunspell-it"}}},
        {"norwegian",
         {{"/usr/share/dict/bokmaal", "wnorwegian"},
          {"/usr/share/dict/nynorsk", "wnorwegian"},
          {made + "/norwegian-forms.txt", "hunspell-no"}}},
        {"porter",
         {{"/usr/share/dict/american-english", "wamerican"},
          {made + "/english-forms.txt", "hunspell-en-us"}}},
        {"portuguese",
         {{"/usr/share/dict/portuguese", "wportuguese"},
          {made + "/portuguese-forms.txt", "hunspell-pt-pt"}}},
        {"romanian", {{made + "/romanian.txt", "hunspell-ro"}}},
        {"russian", {{made + "/russian.txt", "hunspell-ru"}}},
        {"spanish", {{"/usr/share/dict/spanish", "wspanish"}, {made + "/spanish-forms.txt", "hunspell-es"}}},
        {"swedish", {{"/usr/share/dict/swedish", "wswedish"}, {made + "/swedish-forms.txt", "hunspell-sv"}}},
        {"turkish", {{made + "/turkish.txt", "hunspell-tr"}}},
    };
    for (const auto &l : lists)
        if (algorithm == l.algorithm) return l.files;
    return {};
}

// The lines of one word list as UTF-8.  A file that is not UTF-8 as a whole
// is read as ISO-8859-1 (the Swedish and Norwegian lists are).  Throws when
// the file cannot be read.
inline std::vector<std::string> read_word_list(const WordListFile &file) {
    std::ifstream in(file.path, std::ios::binary);
    if (!in)
        throw std::runtime_error("word list " + file.path +
                                 " is missing: run scripts/setup.sh (package " + file.package +
                                 ")");
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string content = buffer.str();
    if (!valid_utf8(content)) {
        std::string utf8;
        utf8.reserve(content.size() + content.size() / 8);
        for (unsigned char c : content) append_utf8(utf8, c);
        content.swap(utf8);
    }
    std::vector<std::string> words;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) words.push_back(std::move(line));
        start = end + 1;
    }
    return words;
}

// Every word of the algorithm's lists as it is and in lower case, each
// distinct word once, in UTF-8.  When `at_most` is not 0 and there are more,
// at most that many, taken from lines spread evenly over the lists.  Empty for
// an algorithm without a list; throws when one of its lists is missing.
inline std::vector<std::string> words_for(const std::string &algorithm, size_t at_most = 0) {
    std::vector<std::string> lines;
    for (const WordListFile &f : word_list_files(algorithm))
        for (std::string &w : read_word_list(f)) lines.push_back(std::move(w));
    if (at_most != 0 && lines.size() > at_most) {
        std::vector<std::string> spread;
        spread.reserve(at_most);
        for (size_t i = 0; i < at_most; i++) spread.push_back(lines[i * lines.size() / at_most]);
        lines.swap(spread);
    }
    std::vector<std::string> words;
    std::unordered_set<std::string> seen;
    for (std::string &w : lines) {
        std::string l = lower(w);
        if (seen.insert(w).second) words.push_back(std::move(w));
        if (seen.insert(l).second) words.push_back(std::move(l));
    }
    if (at_most != 0 && words.size() > at_most) {
        std::vector<std::string> spread;
        spread.reserve(at_most);
        for (size_t i = 0; i < at_most; i++) spread.push_back(words[i * words.size() / at_most]);
        words.swap(spread);
    }
    return words;
}

// Made-up words for algorithms without a word list: a few stems in several
// scripts times endings of several languages, in UTF-8.
inline std::vector<std::string> made_up_words() {
    static const char *const stems[] = {"kat", "hus", "blom", "lös", "spring", "nation",
                                        "grün", "ström", "kaikki", "kał",
                                        "работ", "çalış", "kéz"};
    static const char *const endings[] = {
        "", "e", "er", "en", "ene", "ar", "arna", "heden", "ing", "ingar", "ness", "ational",
        "ement", "issions", "ului", "ssa", "ään", "lar", "ları", "ból",
        "ами", "ость"};
    std::vector<std::string> words;
    for (const char *s : stems)
        for (const char *e : endings) words.push_back(std::string(s) + e);
    return words;
}

// `words` (UTF-8) in the variant's encoding; words the encoding cannot
// represent are left out and counted in `*unrepresentable`.
inline std::vector<std::string> in_encoding(const std::vector<std::string> &words,
                                            stemmer_encoding e,
                                            size_t *unrepresentable = nullptr) {
    if (unrepresentable != nullptr) *unrepresentable = 0;
    if (e == ENCODING_UTF_8) return words;
    Converter to(iconv_name(ENCODING_UTF_8), iconv_name(e));
    std::vector<std::string> out;
    out.reserve(words.size());
    for (const std::string &w : words) {
        std::optional<std::string> c = to(w);
        if (c)
            out.push_back(std::move(*c));
        else if (unrepresentable != nullptr)
            ++*unrepresentable;
    }
    return out;
}

}  // namespace vktest

#endif
