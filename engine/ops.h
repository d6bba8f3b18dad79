// Inline implementations of the engine operations.  The exported C functions
// of engine/api.h are thin wrappers around these; algorithm variants call them
// directly so that the hot path inlines.
#ifndef VUVEREV_ENGINE_OPS_H
#define VUVEREV_ENGINE_OPS_H

#include <climits>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <vuverev/api.h>
#include "engine/memory.h"
#ifdef VUVEREV_TABLE_COVERAGE
#include "engine/table_coverage.h"
#endif

namespace vk {

// ---------------------------------------------------------------------------
// Counted buffers: [capacity:int32][length:int32][bytes: capacity + 16]
//
// After the capacity come the terminating zero byte that a stem gets and
// room for the table search and the scans, which read 8 or 16 bytes at a
// time at any position up to the capacity (engine/table.h,
// engine/routine.h); before the text lies the header, so a read of the 8
// bytes before a position stays inside the block as well.  Every byte of a block is written when it is made or
// grown, so that such reads never see bytes that were never written.

constexpr int kHeader = 8;
constexpr int kTail = 16;
constexpr int kGrowthSlack = 20;

inline int *header(const symbol *p) {
    return reinterpret_cast<int *>(const_cast<symbol *>(p) - kHeader);
}
inline int capacity(const symbol *p) { return header(p)[0]; }
inline int length(const symbol *p) { return header(p)[1]; }
inline void set_length(symbol *p, int n) { header(p)[1] = n; }

inline symbol *new_buffer() {
    auto *block = static_cast<int *>(memory::allocate(kHeader + 1 + kTail));
    if (block == nullptr) return nullptr;
    block[0] = 1;
    block[1] = 1;
    auto *p = reinterpret_cast<symbol *>(block) + kHeader;
    std::memset(p, 0, 1 + kTail);
    return p;
}

inline void release_buffer(symbol *p) {
    if (p != nullptr) memory::release(p - kHeader);
}

// Grows `p` to hold n bytes (capacity n + 20).  On failure the old block is
// released and null returned.  A size that cannot be represented with its
// slack in 32 bits is treated as an allocation failure.
inline symbol *grow(symbol *p, int n) {
    if (n > INT_MAX - kHeader - kGrowthSlack - kTail) {
        release_buffer(p);
        return nullptr;
    }
    int new_capacity = n + kGrowthSlack;
    const int old_capacity = capacity(p);
    void *block = memory::resize(p - kHeader, std::size_t(kHeader) + new_capacity + kTail);
    if (block == nullptr) {
        release_buffer(p);
        return nullptr;
    }
    auto *q = static_cast<symbol *>(block) + kHeader;
    header(q)[0] = new_capacity;
    if (new_capacity > old_capacity)
        std::memset(q + old_capacity + kTail, 0, std::size_t(new_capacity - old_capacity));
    return q;
}

// ---------------------------------------------------------------------------
// Edits

// Moves the n bytes from `from` on to `to` on within p (the two may overlap),
// as memmove does.  A stored text holds one byte after the word, so an edit
// at the word's end moves just that byte: it is copied directly rather than
// through the library call.
[[gnu::always_inline]] inline void move_bytes(symbol *p, int to, int from, int n) {
    if (n == 1)
        p[to] = p[from];
    else if (n > 1)
        std::memmove(p + to, p + from, std::size_t(n));
}

// After the bytes from start to end of a text of len bytes are replaced by
// end - start + delta bytes (room already made): moves what follows them,
// sets the length, and moves the limit and the cursor as an edit does (a
// cursor inside the replaced bytes goes to their start).
[[gnu::always_inline]] inline void shift_after_edit(VK_env *z, int start, int end, int delta, int len) {
    move_bytes(z->text, end + delta, end, len - end);
    set_length(z->text, len + delta);
    z->limit += delta;
    if (z->cursor >= end) {
        z->cursor += delta;
    } else if (z->cursor > start) {
        z->cursor = start;
    }
}

inline int replace_s(VK_env *z, int start, int end, int size, const symbol *bytes,
                     int *delta_out) {
    if (z->text == nullptr) {
        z->text = new_buffer();
        if (z->text == nullptr) return -1;
    }
    int delta = size - (end - start);
    if (delta != 0) {
        int len = length(z->text);
        if (int64_t(len) + delta > INT_MAX - kHeader - kGrowthSlack - kTail) {
            release_buffer(z->text);
            z->text = nullptr;
            return -1;
        }
        if (len + delta > capacity(z->text)) {
            z->text = grow(z->text, len + delta);
            if (z->text == nullptr) return -1;
        }
        shift_after_edit(z, start, end, delta, len);
    }
    if (size > 0) std::memmove(z->text + start, bytes, std::size_t(size));
    if (delta_out != nullptr) *delta_out = delta;
    return 0;
}

#if defined(__SSE2__)
// The n bytes from q (0 <= n < 16) in a 16-byte value, the bytes after them
// zero, read without touching a byte past q + n: the last of two loads
// overlaps the first and is shifted down past the bytes it repeats.
[[gnu::always_inline]] inline __m128i bytes_padded16(const symbol *q, int n) {
    const auto load8 = [](const symbol *b) {
        std::uint64_t v;
        std::memcpy(&v, b, 8);
        return v;
    };
    const auto load4 = [](const symbol *b) {
        std::uint32_t v;
        std::memcpy(&v, b, 4);
        return std::uint64_t(v);
    };
    std::uint64_t low = 0, high = 0;
    if (n >= 8) {
        low = load8(q);
        if (n > 8) high = load8(q + n - 8) >> (8 * (16 - n));
    } else if (n >= 4) {
        low = load4(q) | (load4(q + n - 4) >> (8 * (8 - n))) << 32;
    } else {
        for (int k = 0; k < n; k++) low |= std::uint64_t(q[k]) << (8 * k);
    }
    return _mm_set_epi64x(std::int64_t(high), std::int64_t(low));
}
#endif

// Loads a word of at most 31 bytes as the text, as replace_s over the whole
// word followed by a cursor at 0 would: when the stored text is the word and
// the one byte after it, and the buffer has room.  Returns false, having
// changed nothing, when it cannot.
//
// The steps first read the word 16 bytes at a time from its start, and a
// processor answers such a load from an earlier store only when one store
// holds all of its bytes; after memmove's smaller or overlapping stores it
// waits for them to reach the cache.  So the word goes in with 16-byte
// stores, the one that holds its first 16 bytes last: a word shorter than
// 16 bytes with the byte after it and zeros beyond in one store, built from
// loads inside the caller's bytes; a longer one as its last 16 bytes and
// then its first 16, the two overlapping.
[[gnu::always_inline]] inline bool load_short_word(VK_env *z, int size, const symbol *bytes) {
#if defined(__SSE2__)
    symbol *t = z->text;
    if (t == nullptr || size > 31 || size < 0 || length(t) != z->limit + 1 || capacity(t) < size + 1) return false;
    const symbol after = t[z->limit];
    const auto store16 = [](symbol *to, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i *>(to), v); };
    const auto load16 = [](const symbol *from) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(from)); };
    if (size < 16) {
        // A buffer holds 16 bytes past its capacity, so the store stays inside it.
        store16(t, bytes_padded16(bytes, size));
        if (after != 0) t[size] = after;
    } else {
        t[size] = after;
        store16(t + size - 16, load16(bytes + size - 16));
        store16(t, load16(bytes));
    }
    set_length(t, size + 1);
    z->limit = size;
    z->cursor = 0;
    return true;
#else
    (void)z, (void)size, (void)bytes;
    return false;
#endif
}

// The edit of replace_s for the steps of engine/routine.h, inlined where
// they are written, so that the new bytes (a literal) are copied as their
// known size allows.  Same results and cursor and limit moves as replace_s.
[[gnu::always_inline]] inline int replace_here(VK_env *z, int start, int end, int size, const symbol *bytes,
                                               int *delta_out) {
    if (z->text == nullptr) return vk::replace_s(z, start, end, size, bytes, delta_out);
    const int delta = size - (end - start);
    if (delta != 0) {
        const int len = length(z->text);
        if (int64_t(len) + delta > capacity(z->text)) return vk::replace_s(z, start, end, size, bytes, delta_out);
        shift_after_edit(z, start, end, delta, len);
    }
    if (size > 0) std::memmove(z->text + start, bytes, std::size_t(size));
    if (delta_out != nullptr) *delta_out = delta;
    return 0;
}

inline bool slice_check(const VK_env *z) {
    return z->slice_start >= 0 && z->slice_start <= z->slice_end && z->slice_end <= z->limit &&
           z->text != nullptr && z->limit <= length(z->text);
}

inline int slice_from_s(VK_env *z, int size, const symbol *bytes) {
    if (!slice_check(z)) return -1;
    return vk::replace_s(z, z->slice_start, z->slice_end, size, bytes, nullptr);
}

inline int slice_del(VK_env *z) { return vk::slice_from_s(z, 0, nullptr); }

// slice_from_s and insert_s made with replace_here.
[[gnu::always_inline]] inline int slice_from_here(VK_env *z, int size, const symbol *bytes) {
    if (!slice_check(z)) return -1;
    return vk::replace_here(z, z->slice_start, z->slice_end, size, bytes, nullptr);
}

[[gnu::always_inline]] inline int insert_here(VK_env *z, int start, int end, int size, const symbol *bytes) {
    int delta;
    if (vk::replace_here(z, start, end, size, bytes, &delta) < 0) return -1;
    if (start <= z->slice_start) z->slice_start += delta;
    if (start <= z->slice_end) z->slice_end += delta;
    return 0;
}

inline int insert_s(VK_env *z, int start, int end, int size, const symbol *bytes) {
    int delta;
    if (vk::replace_s(z, start, end, size, bytes, &delta) < 0) return -1;
    if (start <= z->slice_start) z->slice_start += delta;
    if (start <= z->slice_end) z->slice_end += delta;
    return 0;
}

// Makes `p` (which may be null, after an earlier failure) able to hold n bytes.
inline symbol *reserve(symbol *p, int n) {
    if (p == nullptr) {
        p = new_buffer();
        if (p == nullptr) return nullptr;
    }
    if (capacity(p) < n) p = grow(p, n);
    return p;
}

inline symbol *slice_to(VK_env *z, symbol *p) {
    if (!slice_check(z)) {
        release_buffer(p);
        return nullptr;
    }
    int n = z->slice_end - z->slice_start;
    p = reserve(p, n);
    if (p == nullptr) return nullptr;
    std::memmove(p, z->text + z->slice_start, std::size_t(n));
    set_length(p, n);
    return p;
}

inline symbol *assign_to(VK_env *z, symbol *p) {
    int n = z->limit;
    p = reserve(p, n);
    if (p == nullptr) return nullptr;
    std::memmove(p, z->text, std::size_t(n));
    set_length(p, n);
    return p;
}

// ---------------------------------------------------------------------------
// Reading characters

// One UTF-8 character at c (c < l): returns its width, stores its value.
[[gnu::always_inline]] inline int decode_forward(const symbol *p, int c, int l, int *value) {
    int b0 = p[c];
    if (b0 <= 0xBF || c + 1 == l) {
        *value = b0;
        return 1;
    }
    int b1 = p[c + 1] & 0x3F;
    if (b0 <= 0xDF || c + 2 == l) {
        *value = (b0 & 0x1F) << 6 | b1;
        return 2;
    }
    *value = (b0 & 0x0F) << 12 | b1 << 6 | (p[c + 2] & 0x3F);
    return 3;
}

// One UTF-8 character ending before c (c > lb): returns its width, stores its value.
[[gnu::always_inline]] inline int decode_backward(const symbol *p, int c, int lb, int *value) {
    int b0 = p[c - 1];
    if (b0 <= 0x7F || c - 1 == lb) {
        *value = b0;
        return 1;
    }
    int b1 = p[c - 2];
    if (b1 >= 0xC0 || c - 2 == lb) {
        *value = (b1 & 0x1F) << 6 | (b0 & 0x3F);
        return 2;
    }
    *value = (p[c - 3] & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b0 & 0x3F);
    return 3;
}

inline int skip_utf8(const symbol *p, int c, int lb, int l, int n) {
    for (; n > 0; n--) {
        if (c >= l) return -1;
        if (p[c++] >= 0xC0) {
            while (c < l && p[c] >= 0x80 && p[c] <= 0xBF) c++;
        }
    }
    for (; n < 0; n++) {
        if (c <= lb) return -1;
        if (p[--c] >= 0x80) {
            while (c > lb && p[c] >= 0x80 && p[c] <= 0xBF) c--;
        }
    }
    return c;
}

[[gnu::always_inline]] inline bool member(const unsigned char *bitmap, int min, int max, int v) {
    if (v < min || v > max) return false;
    v -= min;
    return (bitmap[v >> 3] & (1 << (v & 7))) != 0;
}

// The eight group tests share one body: `In` selects in_ (pass on members) or
// out_ (pass on non-members), `Utf8` the decoding.
template <bool In, bool Utf8>
inline int grouping(VK_env *z, const unsigned char *s, int min, int max, int repeat) {
    do {
        if (z->cursor >= z->limit) return -1;
        int v, w;
        if constexpr (Utf8) {
            w = decode_forward(z->text, z->cursor, z->limit, &v);
        } else {
            v = z->text[z->cursor];
            w = 1;
        }
        if (member(s, min, max, v) != In) return w;
        z->cursor += w;
    } while (repeat);
    return 0;
}

template <bool In, bool Utf8>
inline int grouping_b(VK_env *z, const unsigned char *s, int min, int max, int repeat) {
    do {
        if (z->cursor <= z->limit_backward) return -1;
        int v, w;
        if constexpr (Utf8) {
            w = decode_backward(z->text, z->cursor, z->limit_backward, &v);
        } else {
            v = z->text[z->cursor - 1];
            w = 1;
        }
        if (member(s, min, max, v) != In) return w;
        z->cursor -= w;
    } while (repeat);
    return 0;
}

// ---------------------------------------------------------------------------
// Literals

[[gnu::always_inline]] inline int eq_s(VK_env *z, int size, const symbol *bytes) {
    if (z->limit - z->cursor < size || std::memcmp(z->text + z->cursor, bytes, size) != 0)
        return 0;
    z->cursor += size;
    return 1;
}

[[gnu::always_inline]] inline int eq_s_b(VK_env *z, int size, const symbol *bytes) {
    if (z->cursor - z->limit_backward < size ||
        std::memcmp(z->text + z->cursor - size, bytes, size) != 0)
        return 0;
    z->cursor -= size;
    return 1;
}

// ---------------------------------------------------------------------------
// Table search

// Both searches: bisection over the sorted table, each comparison resuming
// after the bytes known to agree with both bounds, then a walk down the
// `shorter` chain from the last lower bound to the longest entry that
// matches (and whose condition, if any, accepts it).  Forward, entries are
// compared from their first byte with the text from the cursor up to
// `limit`; backward, from their last byte with the text before the cursor
// down to `limit_backward`.
// A coverage build counts the entry each search chooses.
#ifdef VUVEREV_TABLE_COVERAGE
#define VK_CHOSEN(index, result) (vk::table_coverage::searched(v, n, index), (result))
#else
#define VK_CHOSEN(index, result) (result)
#endif

template <bool Backward>
inline int find_among_in(VK_env *z, const among_entry *v, int n) {
    int i = 0, j = n;
    const int c = z->cursor;
    const int end = Backward ? z->limit_backward : z->limit;
    int common_i = 0, common_j = 0;
    bool first_done = false;
    for (;;) {
        int k = i + (j - i) / 2;
        int common = common_i < common_j ? common_i : common_j;
        const among_entry *w = v + k;
        int diff = 0;
        for (; common < w->length; common++) {
            if ((Backward ? c - common : c + common) == end) {
                diff = -1;
                break;
            }
            diff = Backward ? z->text[c - 1 - common] - w->chars[w->length - 1 - common]
                            : z->text[c + common] - w->chars[common];
            if (diff != 0) break;
        }
        if (diff < 0) {
            j = k;
            common_j = common;
        } else {
            i = k;
            common_i = common;
        }
        if (j - i <= 1) {
            if (i > 0 || j == i || first_done) break;
            first_done = true;
        }
    }
    for (;;) {
        const among_entry *w = v + i;
        if (common_i >= w->length) {
            const int far_end = Backward ? c - w->length : c + w->length;
            z->cursor = far_end;
            if (w->condition == nullptr) return VK_CHOSEN(i, w->result);
            int accepted = w->condition(z);
            z->cursor = far_end;
            if (accepted) return VK_CHOSEN(i, w->result);
        }
        i = w->shorter;
        if (i < 0) return VK_CHOSEN(-1, 0);
    }
}
#undef VK_CHOSEN

inline int find_among(VK_env *z, const among_entry *v, int n) { return find_among_in<false>(z, v, n); }
inline int find_among_b(VK_env *z, const among_entry *v, int n) { return find_among_in<true>(z, v, n); }

}  // namespace vk

#endif
