// One fuzz input, run through every variant of the registry by way of the
// handle interface.  The fuzz target calls it on generated inputs, and a
// GoogleTest test on the seed corpus and on every input kept in
// fuzz/regressions/.
//
// The input is stemmed as one word, and split at spaces and newlines into
// words that are stemmed one after another on the same handle.  Besides not
// crashing (the sanitizers watch that), every variant must
//   - give a stem for every word, followed by a zero byte;
//   - give each word the same stem whatever words the handle stemmed before
//     (one handle takes the words in order, another in reverse order);
//   - keep well-formed UTF-8 well-formed (UTF-8 variants);
// and the variants of one algorithm must agree: the input read as text in a
// single-byte encoding and converted to UTF-8 gets the same stem from the
// UTF-8 variant as the single-byte variant gives (converted), except where
// vktest::encodings_may_differ allows a difference.
#ifndef VUVEREV_FUZZ_STEM_INPUT_H
#define VUVEREV_FUZZ_STEM_INPUT_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/every_variant.h"

namespace vkfuzz {

// The words of an input: the whole input first, then its pieces between
// spaces and newlines (empty pieces included, so the empty word is stemmed
// too).
inline std::vector<std::string> words_of(const std::uint8_t *data, std::size_t size) {
    const std::string all(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> words{all};
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; i++)
        if (i == size || all[i] == ' ' || all[i] == '\n') {
            words.push_back(all.substr(start, i - start));
            start = i + 1;
        }
    return words;
}

inline std::string printable(const std::string &bytes) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += char(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Stems `words` with variant `v`, checking the first three properties (the
// order of the words only when `both_orders`).  Returns the stems; `problem`
// is set at the first fault.
inline std::vector<std::string> stem_all(const vktest::RegistryVariant &v,
                                         const std::vector<std::string> &words,
                                         std::string *problem, bool both_orders = true) {
    vktest::Handle forward(v), backward(v);
    if (forward.s == nullptr || backward.s == nullptr) {
        *problem = v.label() + ": no handle";
        return {};
    }
    std::vector<std::string> stems(words.size());
    auto stem_one = [&](vk_stemmer *s, const std::string &w, std::string *out) {
        const symbol *p =
            vk_stemmer_stem(s, reinterpret_cast<const symbol *>(w.data()), int(w.size()));
        if (p == nullptr) {
            *problem = v.label() + ": no stem for \"" + printable(w) + "\"";
            return false;
        }
        const int n = vk_stemmer_length(s);
        if (n < 0 || p[n] != 0) {
            *problem = v.label() + ": stem of \"" + printable(w) + "\" not terminated";
            return false;
        }
        *out = std::string(reinterpret_cast<const char *>(p), std::size_t(n));
        return true;
    };
    for (std::size_t i = 0; i < words.size(); i++)
        if (!stem_one(forward.s, words[i], &stems[i])) return {};
    std::string again;
    for (std::size_t i = both_orders ? words.size() : 0; i-- > 0;) {
        if (!stem_one(backward.s, words[i], &again)) return {};
        if (again != stems[i]) {
            *problem = v.label() + ": \"" + printable(words[i]) + "\" gives \"" +
                       printable(stems[i]) + "\" after the words before it, \"" +
                       printable(again) + "\" after the words after it";
            return {};
        }
    }
    if (v.encoding == ENCODING_UTF_8)
        for (std::size_t i = 0; i < words.size(); i++)
            if (vktest::valid_utf8(words[i]) && !vktest::valid_utf8(stems[i])) {
                *problem = v.label() + ": well-formed \"" + printable(words[i]) +
                           "\" gives malformed \"" + printable(stems[i]) + "\"";
                return {};
            }
    return stems;
}

// One algorithm's variants, with converters between each single-byte
// encoding and UTF-8.
struct Algorithm {
    std::string name;
    std::optional<vktest::RegistryVariant> utf8;
    struct SingleByte {
        vktest::RegistryVariant variant;
        std::unique_ptr<vktest::Converter> to_utf8, from_utf8;
    };
    std::vector<SingleByte> single_byte;
};

inline const std::vector<Algorithm> &algorithms() {
    static const std::vector<Algorithm> all = [] {
        std::vector<Algorithm> list;
        for (const vktest::RegistryVariant &v : vktest::all_variants()) {
            Algorithm *a = nullptr;
            for (Algorithm &x : list)
                if (x.name == v.algorithm) a = &x;
            if (a == nullptr) {
                list.push_back(Algorithm{v.algorithm, std::nullopt, {}});
                a = &list.back();
            }
            if (v.encoding == ENCODING_UTF_8) {
                a->utf8 = v;
            } else {
                const char *e = vktest::iconv_name(v.encoding), *u = vktest::iconv_name(ENCODING_UTF_8);
                a->single_byte.push_back({v, std::make_unique<vktest::Converter>(e, u),
                                          std::make_unique<vktest::Converter>(u, e)});
            }
        }
        return list;
    }();
    return all;
}

// Runs the input through every variant; returns a description of the first
// fault, or an empty string.
inline std::string stem_input(const std::uint8_t *data, std::size_t size) {
    const std::vector<std::string> words = words_of(data, size);
    std::string problem;
    for (const Algorithm &a : algorithms()) {
        if (a.utf8) {
            stem_all(*a.utf8, words, &problem);
            if (!problem.empty()) return problem;
        }
        for (const Algorithm::SingleByte &sb : a.single_byte) {
            const std::vector<std::string> stems = stem_all(sb.variant, words, &problem);
            if (!problem.empty()) return problem;
            if (!a.utf8) continue;
            // The same text in UTF-8, word for word.
            std::vector<std::string> text;
            for (const std::string &w : words) {
                std::optional<std::string> t = (*sb.to_utf8)(w);
                if (!t) return sb.variant.label() + ": \"" + printable(w) + "\" has no UTF-8 form";
                text.push_back(*t);
            }
            const std::vector<std::string> utf8_stems = stem_all(*a.utf8, text, &problem, false);
            if (!problem.empty()) return problem;
            for (std::size_t i = 0; i < words.size(); i++) {
                std::optional<std::string> back = (*sb.to_utf8)(stems[i]);
                if (back && *back == utf8_stems[i]) continue;
                if (vktest::encodings_may_differ(a.name, text[i])) continue;
                return sb.variant.label() + " and " + a.utf8->label() + " disagree on \"" +
                       printable(text[i]) + "\": \"" + printable(back.value_or("?")) +
                       "\" against \"" + printable(utf8_stems[i]) + "\"";
            }
        }
    }
    return problem;
}

}  // namespace vkfuzz

#endif
