/* Vuverev stemming engine: the per-word environment, counted buffers, slice
 * edits and the read-only cursor tests and table searches that every
 * algorithm variant is written in.  Usable from C and from C++. */
#ifndef VUVEREV_ENGINE_API_H
#define VUVEREV_ENGINE_API_H

#if defined(_WIN32)
#define VK_API __declspec(dllexport)
#else
#define VK_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char symbol;

/* The stemming environment.  `text` is a counted buffer: a pointer to the
 * first byte of a heap block whose 8-byte header (32-bit capacity, then
 * 32-bit length) lies just before it. */
typedef struct VK_env {
    symbol *text;
    int cursor;
    int limit;
    int limit_backward;
    int slice_start;
    int slice_end;
    symbol **strings;
    int *ints;
    unsigned char *flags;
} VK_env;

/* One row of a prefix or suffix table, searched by find_among / find_among_b.
 * A table is sorted by its strings (forward) or by its reversed strings
 * (backward); `shorter` is the index of the longest other entry that is a
 * proper prefix (forward) or suffix (backward) of this one, or -1. */
typedef struct among_entry {
    int length;
    const symbol *chars;
    int shorter;
    int result;
    int (*condition)(VK_env *);
} among_entry;

/* Environment and counted buffers. */
VK_API VK_env *VK_create_env(int strings, int ints, int flags);
VK_API void VK_close_env(VK_env *env, int strings);
VK_API int VK_set_current(VK_env *env, int size, const symbol *bytes);

VK_API symbol *create_s(void);
VK_API void lose_s(symbol *buffer);

/* Edits.  0 on success, -1 on an allocation failure or a failed slice check. */
VK_API int replace_s(VK_env *env, int start, int end, int size, const symbol *bytes,
                     int *delta_out);
VK_API int slice_from_s(VK_env *env, int size, const symbol *bytes);
VK_API int slice_from_v(VK_env *env, const symbol *buffer);
VK_API int slice_del(VK_env *env);
VK_API int insert_s(VK_env *env, int start, int end, int size, const symbol *bytes);
VK_API int insert_v(VK_env *env, int start, int end, const symbol *buffer);
/* Both consume `buffer` and return the buffer to use from now on (null on
 * failure, the old one having been released). */
VK_API symbol *slice_to(VK_env *env, symbol *buffer);
VK_API symbol *assign_to(VK_env *env, symbol *buffer);

/* Read-only cursor operations. */
VK_API int skip_utf8(const symbol *text, int position, int backward_limit, int forward_limit,
                     int n);

VK_API int in_grouping(VK_env *env, const unsigned char *bitmap, int min, int max, int repeat);
VK_API int in_grouping_b(VK_env *env, const unsigned char *bitmap, int min, int max, int repeat);
VK_API int out_grouping(VK_env *env, const unsigned char *bitmap, int min, int max, int repeat);
VK_API int out_grouping_b(VK_env *env, const unsigned char *bitmap, int min, int max, int repeat);
VK_API int in_grouping_U(VK_env *env, const unsigned char *bitmap, int min, int max, int repeat);
VK_API int in_grouping_b_U(VK_env *env, const unsigned char *bitmap, int min, int max, int repeat);
VK_API int out_grouping_U(VK_env *env, const unsigned char *bitmap, int min, int max, int repeat);
VK_API int out_grouping_b_U(VK_env *env, const unsigned char *bitmap, int min, int max,
                            int repeat);

VK_API int eq_s(VK_env *env, int size, const symbol *bytes);
VK_API int eq_s_b(VK_env *env, int size, const symbol *bytes);
VK_API int eq_v(VK_env *env, const symbol *buffer);
VK_API int eq_v_b(VK_env *env, const symbol *buffer);

VK_API int find_among(VK_env *env, const among_entry *table, int n);
VK_API int find_among_b(VK_env *env, const among_entry *table, int n);

#ifdef __cplusplus
}
#endif

#endif
