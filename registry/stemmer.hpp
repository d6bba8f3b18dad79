// C++ interface: an owning, move-only stemmer over the handle interface.
//
//     vuverev::Stemmer sv("swedish");
//     std::string_view stem = sv.stem("pojkarna");   // "pojk"
//
// The view returned by stem() stays valid until the next stem() call on the
// same stemmer (copy it out to keep it).
#ifndef VUVEREV_STEMMER_HPP
#define VUVEREV_STEMMER_HPP

#include <climits>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vuverev/registry.h>

namespace vuverev {

class Stemmer {
  public:
    // Throws std::invalid_argument when the algorithm (name or alias) is not
    // offered in the encoding, std::bad_alloc when memory runs out.
    explicit Stemmer(std::string_view algorithm, std::string_view encoding = "UTF_8") {
        const std::string a(algorithm), e(encoding);
        handle_ = vk_stemmer_new(a.c_str(), e.c_str());
        if (handle_ != nullptr) return;
        if (!offered(a.c_str(), e.c_str()))
            throw std::invalid_argument("vuverev: no algorithm '" + a + "' for encoding '" + e + "'");
        throw std::bad_alloc();
    }

    Stemmer(Stemmer &&other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Stemmer &operator=(Stemmer &&other) noexcept {
        if (this != &other) {
            vk_stemmer_delete(handle_);
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Stemmer(const Stemmer &) = delete;
    Stemmer &operator=(const Stemmer &) = delete;
    ~Stemmer() { vk_stemmer_delete(handle_); }

    // The stem of `word` (bytes in the stemmer's encoding).  Throws
    // std::bad_alloc when memory runs out, std::length_error for a word of
    // 2 GiB or more; the stemmer stays usable.
    std::string_view stem(std::string_view word) {
        if (handle_ == nullptr) throw std::logic_error("vuverev: stemmer was moved from");
        if (word.size() > std::size_t(INT_MAX)) throw std::length_error("vuverev: word too long");
        const symbol *s = vk_stemmer_stem(handle_, reinterpret_cast<const symbol *>(word.data()),
                                          int(word.size()));
        if (s == nullptr) throw std::bad_alloc();
        return {reinterpret_cast<const char *>(s), std::size_t(vk_stemmer_length(handle_))};
    }

    // The algorithm names (aliases not included), in alphabetical order.
    static std::vector<std::string_view> algorithms() {
        std::vector<std::string_view> names;
        for (const char *const *n = vk_stemmer_list(); *n != nullptr; n++) names.emplace_back(*n);
        return names;
    }

  private:
    static bool offered(const char *algorithm, const char *encoding) {
        stemmer_encoding value = ENCODING_UNKNOWN;
        for (const stemmer_encoding_name *e = encoding_names; e->name != nullptr; e++)
            if (std::strcmp(e->name, encoding) == 0) value = e->value;
        for (const stemmer_module *m = modules; m->name != nullptr; m++)
            if (m->encoding == value && std::strcmp(m->name, algorithm) == 0) return true;
        return false;
    }

    vk_stemmer *handle_ = nullptr;
};

}  // namespace vuverev

#endif
