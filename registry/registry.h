/* Vuverev handle interface: choose an algorithm by name or alias and an
 * encoding, stem words through the handle, release it.  Usable from C and
 * from C++. */
#ifndef VUVEREV_REGISTRY_H
#define VUVEREV_REGISTRY_H

#include <vuverev/api.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum stemmer_encoding {
    ENCODING_UNKNOWN = 0,
    ENCODING_ISO_8859_1 = 1,
    ENCODING_ISO_8859_2 = 2,
    ENCODING_KOI8_R = 3,
    ENCODING_UTF_8 = 4
} stemmer_encoding;

/* One row of encoding_names; the table ends with a row whose name is null. */
typedef struct stemmer_encoding_name {
    const char *name;
    stemmer_encoding value;
} stemmer_encoding_name;

/* One row of modules: an algorithm name or alias, an encoding and the
 * variant's three functions.  The table ends with an all-null row. */
typedef struct stemmer_module {
    const char *name;
    stemmer_encoding encoding;
    VK_env *(*create)(void);
    void (*close)(VK_env *);
    int (*stem)(VK_env *);
} stemmer_module;

/* A stemmer handle; it owns `env`. */
typedef struct vk_stemmer {
    VK_env *(*create)(void);
    void (*close)(VK_env *);
    int (*stem)(VK_env *);
    VK_env *env;
} vk_stemmer;

#ifndef VUVEREV_DEFINING_TABLES
VK_API extern const stemmer_encoding_name encoding_names[];
VK_API extern const stemmer_module modules[];
VK_API extern const char *const algorithm_names[];
#endif

/* The version of the library, "MAJOR.MINOR.PATCH": the VUVEREV_VERSION_STRING
 * of the <vuverev/version.h> it was built with, which a program may compare
 * with the one it was compiled with. */
VK_API const char *vk_version(void);

/* The algorithm names (no aliases), in alphabetical order, ending with null. */
VK_API const char *const *vk_stemmer_list(void);

/* A new handle for the algorithm (name or alias) in the encoding
 * ("ISO_8859_1", "ISO_8859_2", "KOI8_R", "UTF_8"; null means "UTF_8"), or null
 * when the pair is not offered or memory runs out. */
VK_API vk_stemmer *vk_stemmer_new(const char *algorithm, const char *encoding);

/* Stems `size` bytes at `word`.  Returns the stem, followed by a zero byte,
 * valid until the next call on this handle; null when the word could not be
 * stemmed (out of memory, or a negative size, or a null word with a positive
 * size).  The handle stays usable either way. */
VK_API const symbol *vk_stemmer_stem(vk_stemmer *stemmer, const symbol *word, int size);

/* The length in bytes of the last stem returned. */
VK_API int vk_stemmer_length(const vk_stemmer *stemmer);

/* Releases the handle; null is ignored. */
VK_API void vk_stemmer_delete(vk_stemmer *stemmer);

#ifdef __cplusplus
}
#endif

#endif
