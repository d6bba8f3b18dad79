// The stemming environment and the exported buffer and edit operations.
#include <vuverev/api.h>
#include "engine/memory.h"
#include "engine/ops.h"

using vk::memory::release;
using vk::memory::zero_allocate;

namespace {

// The array goes last, since its entries are read to free the buffers; release_buffer passes over
// null ones.
void release_strings(symbol **strings, int count) {
    for (int i = 0; i < count; i++) vk::release_buffer(strings[i]);
    release(strings);
}

}  // namespace

extern "C" {

// The zeroed block starts every pointer as null, which the failure path relies on. A new text
// buffer has length 1 for its final zero byte, so the length is limit + 1 from the start, the
// relation load_short_word checks.
VK_env *VK_create_env(int strings, int ints, int flags) {
    auto *z = static_cast<VK_env *>(zero_allocate(1, sizeof(VK_env)));
    if (z == nullptr) return nullptr;
    int made = 0;  // string buffers made so far
    z->text = vk::new_buffer();
    if (z->text == nullptr) goto fail;
    if (strings > 0) {
        z->strings = static_cast<symbol **>(zero_allocate(std::size_t(strings), sizeof(symbol *)));
        if (z->strings == nullptr) goto fail;
        for (; made < strings; made++) {
            z->strings[made] = vk::new_buffer();
            if (z->strings[made] == nullptr) goto fail;
        }
    }
    if (ints > 0) {
        z->ints = static_cast<int *>(zero_allocate(std::size_t(ints), sizeof(int)));
        if (z->ints == nullptr) goto fail;
    }
    if (flags > 0) {
        z->flags = static_cast<unsigned char *>(zero_allocate(std::size_t(flags), 1));
        if (z->flags == nullptr) goto fail;
    }
    return z;
fail:
    // `made` counts finished buffers only: if the third of five fails, two are released.
    if (z->strings != nullptr) release_strings(z->strings, made);
    release(z->ints);
    release(z->flags);
    vk::release_buffer(z->text);
    release(z);
    return nullptr;
}

// `strings` must equal the count given at creation, since it alone says how many buffers are
// released.
void VK_close_env(VK_env *z, int strings) {
    if (z == nullptr) return;
    if (strings > 0 && z->strings != nullptr) release_strings(z->strings, strings);
    release(z->ints);
    release(z->flags);
    vk::release_buffer(z->text);
    release(z);
}

int VK_set_current(VK_env *z, int size, const symbol *bytes) {
    if (vk::load_short_word(z, size, bytes)) return 0;
    // After an allocation failure the text is gone while `limit` still holds
    // the old length; a fresh buffer holds nothing, so load over an empty word.
    if (z->text == nullptr) z->limit = 0;
    // Replacing only up to `limit` keeps the byte after the word: with limit 5 and 40 new bytes,
    // delta is 35 and the length goes from 6 to 41.
    int result = vk::replace_s(z, 0, z->limit, size, bytes, nullptr);
    z->cursor = 0;
    return result;
}

symbol *create_s(void) { return vk::new_buffer(); }

void lose_s(symbol *p) { vk::release_buffer(p); }

int replace_s(VK_env *z, int start, int end, int size, const symbol *bytes, int *delta_out) {
    return vk::replace_s(z, start, end, size, bytes, delta_out);
}

int slice_from_s(VK_env *z, int size, const symbol *bytes) {
    return vk::slice_from_s(z, size, bytes);
}

int slice_from_v(VK_env *z, const symbol *p) {
    return vk::slice_from_s(z, vk::length(p), p);
}

int slice_del(VK_env *z) { return vk::slice_del(z); }

// Slice bounds at or after `start` shift too: inserting 3 bytes at 2 turns slice 2..4 into 5..7.
int insert_s(VK_env *z, int start, int end, int size, const symbol *bytes) {
    return vk::insert_s(z, start, end, size, bytes);
}

int insert_v(VK_env *z, int start, int end, const symbol *p) {
    return vk::insert_s(z, start, end, vk::length(p), p);
}

// Takes over `p`: growth may move it and a failure frees it and returns null, so only the result
// may be used afterwards.
symbol *slice_to(VK_env *z, symbol *p) { return vk::slice_to(z, p); }

symbol *assign_to(VK_env *z, symbol *p) { return vk::assign_to(z, p); }

}  // extern "C"
