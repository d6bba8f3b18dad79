// One fuzz input, run through the variants of the registry by way of the
// handle interface.  The fuzz target takes the input's first byte to pick one
// variant and stems the rest on handles that live as long as the process
// (`stem_selected`); a GoogleTest test runs the seed corpus and every input
// kept in fuzz/regressions/ both that way and through every variant on fresh
// handles (`stem_input`).
//
// The text is stemmed as one word, and split at spaces and newlines into
// words that are stemmed one after another on the same handle.  Besides not
// crashing (the sanitizers watch that), every variant must
//   - give a stem for every word, followed by a zero byte;
//   - give each word the same stem whatever words the handle stemmed before
//     (one handle takes the words in order, another in reverse order, and now
//     and then a fresh handle stems them again);
//   - keep well-formed UTF-8 well-formed (UTF-8 variants);
// and the variants of one algorithm must agree: the text read in a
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

// The words of an input: the whole input first, then, when it has spaces or
// newlines, its pieces between them (empty pieces included, so the empty
// word is stemmed too).
inline std::vector<std::string> words_of(const std::uint8_t *data, std::size_t size) {
    const std::string all(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> words{all};
    if (all.find_first_of(" \n") == std::string::npos) return words;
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

// Stems `words` with variant `v` on handle `forward` in order and, unless
// `backward` is null, on handle `backward` in reverse order, checking the
// first three properties.  Returns the stems; `problem` is set at the first
// fault.
inline std::vector<std::string> stem_on(const vktest::RegistryVariant &v, vk_stemmer *forward,
                                        vk_stemmer *backward, const std::vector<std::string> &words,
                                        std::string *problem) {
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
        out->assign(reinterpret_cast<const char *>(p), std::size_t(n));
        return true;
    };
    for (std::size_t i = 0; i < words.size(); i++)
        if (!stem_one(forward, words[i], &stems[i])) return {};
    std::string again;
    for (std::size_t i = backward != nullptr ? words.size() : 0; i-- > 0;) {
        if (!stem_one(backward, words[i], &again)) return {};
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

// The same on two fresh handles (one when not `both_orders`).
inline std::vector<std::string> stem_all(const vktest::RegistryVariant &v,
                                         const std::vector<std::string> &words,
                                         std::string *problem, bool both_orders = true) {
    vktest::Handle forward(v), backward(v);
    if (forward.s == nullptr || backward.s == nullptr) {
        *problem = v.label() + ": no handle";
        return {};
    }
    return stem_on(v, forward.s, both_orders ? backward.s : nullptr, words, problem);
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

// The agreement of a single-byte variant with the UTF-8 one: `single_stems`
// are the single-byte variant's stems of `text` (UTF-8, word for word),
// `utf8_stems` the UTF-8 variant's.  A description of the first
// disagreement, or an empty string.
inline std::string disagreement(const Algorithm &a, const Algorithm::SingleByte &sb,
                                const std::vector<std::string> &text,
                                const std::vector<std::string> &single_stems,
                                const std::vector<std::string> &utf8_stems) {
    for (std::size_t i = 0; i < text.size(); i++) {
        std::optional<std::string> back = (*sb.to_utf8)(single_stems[i]);
        if (back && *back == utf8_stems[i]) continue;
        if (vktest::encodings_may_differ(a.name, text[i])) continue;
        return sb.variant.label() + " and " + a.utf8->label() + " disagree on \"" +
               printable(text[i]) + "\": \"" + printable(back.value_or("?")) + "\" against \"" +
               printable(utf8_stems[i]) + "\"";
    }
    return "";
}

// Runs the input through every variant on fresh handles; returns a
// description of the first fault, or an empty string.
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
            problem = disagreement(a, sb, text, stems, utf8_stems);
            if (!problem.empty()) return problem;
        }
    }
    return problem;
}

// The fuzz target's way: handles made once and kept for the whole process,
// two for each variant of the registry; the input's first byte picks the
// variant, the rest is the text.
class Session {
  public:
    // Every this many inputs, the stems are also checked against a fresh handle.
    static constexpr unsigned long fresh_every = 64;

    Session() {
        for (const Algorithm &a : algorithms()) {
            if (a.utf8) add(a, *a.utf8, nullptr);
            for (const Algorithm::SingleByte &sb : a.single_byte) add(a, sb.variant, &sb);
        }
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    static Session &get() {
        static Session session;
        return session;
    }

    std::size_t variant_count() const { return slots.size(); }

    // Stems the text data[1..size) with the variant that data[0] picks;
    // returns a description of the first fault, or an empty string.
    std::string stem_selected(const std::uint8_t *data, std::size_t size) {
        if (size == 0 || slots.empty()) return "";
        const Slot &slot = slots[data[0] % slots.size()];
        const std::vector<std::string> words = words_of(data + 1, size - 1);
        std::string problem;
        const std::vector<std::string> stems =
            stem_on(*slot.variant, slot.forward->s, slot.backward->s, words, &problem);
        if (!problem.empty()) return problem;
        if (++runs % fresh_every == 0) {
            const std::vector<std::string> fresh = stem_all(*slot.variant, words, &problem, false);
            if (!problem.empty()) return problem;
            for (std::size_t i = 0; i < words.size(); i++)
                if (fresh[i] != stems[i])
                    return slot.variant->label() + ": \"" + printable(words[i]) + "\" gives \"" +
                           printable(stems[i]) + "\" on a used handle, \"" + printable(fresh[i]) +
                           "\" on a fresh one";
        }
        const Algorithm &a = *slot.algorithm;
        if (!a.utf8) return "";
        if (slot.single != nullptr) return agree_from_single(a, *slot.single, words, stems);
        for (const Algorithm::SingleByte &sb : a.single_byte) {
            problem = agree_from_utf8(a, sb, words, stems);
            if (!problem.empty()) return problem;
        }
        return "";
    }

  private:
    struct Slot {
        const Algorithm *algorithm;
        const vktest::RegistryVariant *variant;
        const Algorithm::SingleByte *single;  // null for the UTF-8 variant
        std::unique_ptr<vktest::Handle> forward, backward;
    };

    void add(const Algorithm &a, const vktest::RegistryVariant &v, const Algorithm::SingleByte *sb) {
        slots.push_back({&a, &v, sb, std::make_unique<vktest::Handle>(v),
                         std::make_unique<vktest::Handle>(v)});
    }

    const Slot &slot_of(const vktest::RegistryVariant &v) const {
        for (const Slot &s : slots)
            if (s.variant->stem == v.stem) return s;
        return slots.front();
    }

    // Single-byte words and stems: the text converted to UTF-8 must get the
    // same stems from the UTF-8 variant.
    std::string agree_from_single(const Algorithm &a, const Algorithm::SingleByte &sb,
                                  const std::vector<std::string> &words,
                                  const std::vector<std::string> &stems) {
        std::vector<std::string> text;
        text.reserve(words.size());
        for (const std::string &w : words) {
            std::optional<std::string> t = (*sb.to_utf8)(w);
            if (!t) return sb.variant.label() + ": \"" + printable(w) + "\" has no UTF-8 form";
            text.push_back(std::move(*t));
        }
        std::string problem;
        const std::vector<std::string> utf8_stems =
            stem_on(*a.utf8, slot_of(*a.utf8).forward->s, nullptr, text, &problem);
        if (!problem.empty()) return problem;
        return disagreement(a, sb, text, stems, utf8_stems);
    }

    // UTF-8 words and stems: the words that the single-byte encoding can hold
    // must get the same stems from the single-byte variant.
    std::string agree_from_utf8(const Algorithm &a, const Algorithm::SingleByte &sb,
                                const std::vector<std::string> &words,
                                const std::vector<std::string> &stems) {
        std::vector<std::string> text, single, utf8_stems;
        for (std::size_t i = 0; i < words.size(); i++) {
            std::optional<std::string> t = (*sb.from_utf8)(words[i]);
            if (!t) continue;
            text.push_back(words[i]);
            single.push_back(std::move(*t));
            utf8_stems.push_back(stems[i]);
        }
        if (single.empty()) return "";
        std::string problem;
        const std::vector<std::string> single_stems =
            stem_on(sb.variant, slot_of(sb.variant).forward->s, nullptr, single, &problem);
        if (!problem.empty()) return problem;
        return disagreement(a, sb, text, single_stems, utf8_stems);
    }

    std::vector<Slot> slots;
    unsigned long runs = 0;
};

}  // namespace vkfuzz

#endif
