// The exported read-only operations: UTF-8 stepping, group tests, literal
// tests and table search.
#include <vuverev/api.h>
#include "engine/ops.h"

extern "C" {

// A positive n steps forward and a negative one back, by whole characters; the result is the new
// position, or -1 if a bound comes first.
int skip_utf8(const symbol *p, int c, int lb, int l, int n) {
    return vk::skip_utf8(p, c, lb, l, n);
}

// Returns 0 on a pass, -1 at the limit, or else the width of the character that stopped it, with
// the cursor still before it. With `repeat` set it runs until one of the last two, so it cannot
// return 0.
int in_grouping(VK_env *z, const unsigned char *s, int min, int max, int repeat) {
    return vk::grouping<true, false>(z, s, min, max, repeat);
}
int out_grouping(VK_env *z, const unsigned char *s, int min, int max, int repeat) {
    return vk::grouping<false, false>(z, s, min, max, repeat);
}
int in_grouping_b(VK_env *z, const unsigned char *s, int min, int max, int repeat) {
    return vk::grouping_b<true, false>(z, s, min, max, repeat);
}
int out_grouping_b(VK_env *z, const unsigned char *s, int min, int max, int repeat) {
    return vk::grouping_b<false, false>(z, s, min, max, repeat);
}
// Here `min` and `max` bound code points, and a returned width may be 1 to 3 bytes.
int in_grouping_U(VK_env *z, const unsigned char *s, int min, int max, int repeat) {
    return vk::grouping<true, true>(z, s, min, max, repeat);
}
int out_grouping_U(VK_env *z, const unsigned char *s, int min, int max, int repeat) {
    return vk::grouping<false, true>(z, s, min, max, repeat);
}
int in_grouping_b_U(VK_env *z, const unsigned char *s, int min, int max, int repeat) {
    return vk::grouping_b<true, true>(z, s, min, max, repeat);
}
int out_grouping_b_U(VK_env *z, const unsigned char *s, int min, int max, int repeat) {
    return vk::grouping_b<false, true>(z, s, min, max, repeat);
}

int eq_s(VK_env *z, int size, const symbol *bytes) { return vk::eq_s(z, size, bytes); }
int eq_s_b(VK_env *z, int size, const symbol *bytes) { return vk::eq_s_b(z, size, bytes); }
int eq_v(VK_env *z, const symbol *p) { return vk::eq_s(z, vk::length(p), p); }
int eq_v_b(VK_env *z, const symbol *p) { return vk::eq_s_b(z, vk::length(p), p); }

// The table must be sorted and n at least 1, as an entry is read before any bound is tested. A
// result of 0 may leave the cursor at the far end of an entry whose condition refused.
int find_among(VK_env *z, const among_entry *v, int n) { return vk::find_among(z, v, n); }
int find_among_b(VK_env *z, const among_entry *v, int n) { return vk::find_among_b(z, v, n); }

}  // extern "C"
