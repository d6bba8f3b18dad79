/* The exported functions of every algorithm variant: create, close and stem,
 * named algorithm_ENCODING_role. */
#ifndef VUVEREV_ALGORITHMS_VARIANTS_H
#define VUVEREV_ALGORITHMS_VARIANTS_H

#include <vuverev/api.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Expands each language and encoding pair into three C-linkage prototypes, so danish with UTF_8
   gives danish_UTF_8_create_env, danish_UTF_8_close_env and danish_UTF_8_stem. Every variant
   shares the VK_env type, so the compiler cannot notice an environment from one variant being
   passed to another's functions. The expansion supplies its own final semicolon, which is why the
   uses below have none. */
#define VK_DECLARE_VARIANT(name, ENCODING)                   \
    VK_API VK_env *name##_##ENCODING##_create_env(void);     \
    VK_API void name##_##ENCODING##_close_env(VK_env *env); \
    VK_API int name##_##ENCODING##_stem(VK_env *env);

/* Romanian pairs UTF_8 with ISO_8859_2 and Russian with KOI8_R, while Turkish has UTF_8 alone. An
   entry only declares: calling a variant that has no matching definition compiles but fails at
   link time. */
VK_DECLARE_VARIANT(danish, ISO_8859_1)
VK_DECLARE_VARIANT(danish, UTF_8)
VK_DECLARE_VARIANT(dutch, ISO_8859_1)
VK_DECLARE_VARIANT(dutch, UTF_8)
VK_DECLARE_VARIANT(english, ISO_8859_1)
VK_DECLARE_VARIANT(english, UTF_8)
VK_DECLARE_VARIANT(finnish, ISO_8859_1)
VK_DECLARE_VARIANT(finnish, UTF_8)
VK_DECLARE_VARIANT(french, ISO_8859_1)
VK_DECLARE_VARIANT(french, UTF_8)
VK_DECLARE_VARIANT(german, ISO_8859_1)
VK_DECLARE_VARIANT(german, UTF_8)
VK_DECLARE_VARIANT(hungarian, ISO_8859_1)
VK_DECLARE_VARIANT(hungarian, UTF_8)
VK_DECLARE_VARIANT(italian, ISO_8859_1)
VK_DECLARE_VARIANT(italian, UTF_8)
VK_DECLARE_VARIANT(norwegian, ISO_8859_1)
VK_DECLARE_VARIANT(norwegian, UTF_8)
VK_DECLARE_VARIANT(porter, ISO_8859_1)
VK_DECLARE_VARIANT(porter, UTF_8)
VK_DECLARE_VARIANT(portuguese, ISO_8859_1)
VK_DECLARE_VARIANT(portuguese, UTF_8)
VK_DECLARE_VARIANT(romanian, ISO_8859_2)
VK_DECLARE_VARIANT(romanian, UTF_8)
VK_DECLARE_VARIANT(russian, KOI8_R)
VK_DECLARE_VARIANT(russian, UTF_8)
VK_DECLARE_VARIANT(spanish, ISO_8859_1)
VK_DECLARE_VARIANT(spanish, UTF_8)
VK_DECLARE_VARIANT(swedish, ISO_8859_1)
VK_DECLARE_VARIANT(swedish, UTF_8)
VK_DECLARE_VARIANT(turkish, UTF_8)

#ifdef __cplusplus
}
#endif

#endif
