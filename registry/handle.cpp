// Stemmer handles: look the algorithm and encoding up in the registry, own
// one environment, stem words into it.
#include <cstring>

#include "engine/memory.h"
#include "engine/ops.h"
#include <vuverev/registry.h>
#include <vuverev/version.h>

namespace {

stemmer_encoding encoding_of(const char *name) {
    if (name == nullptr) return ENCODING_UTF_8;
    for (const stemmer_encoding_name *e = encoding_names; e->name != nullptr; e++)
        if (std::strcmp(e->name, name) == 0) return e->value;
    return ENCODING_UNKNOWN;
}

const stemmer_module *find_module(const char *algorithm, stemmer_encoding encoding) {
    for (const stemmer_module *m = modules; m->name != nullptr; m++)
        if (m->encoding == encoding && std::strcmp(m->name, algorithm) == 0) return m;
    return nullptr;
}

}  // namespace

extern "C" {

const char *vk_version(void) { return VUVEREV_VERSION_STRING; }

const char *const *vk_stemmer_list(void) { return algorithm_names; }

vk_stemmer *vk_stemmer_new(const char *algorithm, const char *encoding) {
    stemmer_encoding e = encoding_of(encoding);
    if (e == ENCODING_UNKNOWN || algorithm == nullptr) return nullptr;
    const stemmer_module *m = find_module(algorithm, e);
    if (m == nullptr) return nullptr;
    auto *s = static_cast<vk_stemmer *>(vk::memory::allocate(sizeof(vk_stemmer)));
    if (s == nullptr) return nullptr;
    s->create = m->create;
    s->close = m->close;
    s->stem = m->stem;
    s->env = s->create();
    if (s->env != nullptr) return s;
    vk_stemmer_delete(s);
    return nullptr;
}

const symbol *vk_stemmer_stem(vk_stemmer *s, const symbol *word, int size) {
    // A negative size, or a positive one with no bytes, names no word.
    if (size < 0 || (word == nullptr && size > 0)) return nullptr;
    VK_env *z = s->env;
    // A short word goes in here, without a call; any other takes the general load.
    if (!vk::load_short_word(z, size, word) && VK_set_current(z, size, word) < 0) {
        z->limit = 0;
        return nullptr;
    }
    if (s->stem(z) < 0) return nullptr;
    z->text[z->limit] = 0;
    return z->text;
}

int vk_stemmer_length(const vk_stemmer *s) { return s->env->limit; }

void vk_stemmer_delete(vk_stemmer *s) {
    if (s == nullptr || s->close == nullptr) return;
    s->close(s->env);
    s->close = nullptr;
    vk::memory::release(s);
}

}  // extern "C"
