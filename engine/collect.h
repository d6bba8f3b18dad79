// The strings of the compile-time tables, groups and literals, gathered as
// the program starts, for the fuzz target's dictionaries (fuzz/dictionary.cpp).
// Only a build that defines VUVEREV_COLLECT_STRINGS gathers them: there the
// tables, groups and literals of engine/table.h and engine/encoding.h are
// filled when the program starts instead of at compile time, and each one
// notes its strings here.  In every other build this header is not used.
#ifndef VUVEREV_ENGINE_COLLECT_H
#define VUVEREV_ENGINE_COLLECT_H

#include <string>
#include <vector>

#include <vuverev/api.h>

namespace vk {
namespace collect {

// One string of an algorithm's source, in the encoding of one variant.
struct Item {
    const char *encoding;  // as the registry names it: "UTF_8", "ISO_8859_1", ...
    const char *kind;      // "table", "group" or "literal"
    std::string bytes;
};

inline std::vector<Item> &items() {
    static std::vector<Item> all;
    return all;
}

// The name of encoding E (defined in engine/encoding.h).
template <class E>
const char *encoding_name();

inline void note(const char *encoding, const char *kind, const symbol *bytes, int size) {
    items().push_back({encoding, kind, std::string(reinterpret_cast<const char *>(bytes), std::size_t(size))});
}

// Passes a table's entries through, noting each entry string.
template <class E, class Entries>
Entries noted_table(const Entries &entries) {
    for (const among_entry &e : entries) note(encoding_name<E>(), "table", e.chars, e.length);
    return entries;
}

// Passes a literal's bytes through, noting them.
template <class E, class Bytes>
Bytes noted_literal(const Bytes &bytes, int size) {
    note(encoding_name<E>(), "literal", bytes.data(), size);
    return bytes;
}

// Passes a group through, noting each member as its encoded character.
template <class E, class G>
G noted_group(const G &g) {
    for (int v = g.min; v <= g.max; v++) {
        const int k = v - g.min;
        if ((g.bitmap[std::size_t(k >> 3)] >> (k & 7) & 1) == 0) continue;
        symbol c[3];
        int n;
        if (!E::utf8 || v < 0x80) {
            c[0] = symbol(v);
            n = 1;
        } else {
            c[0] = symbol(0xC0 | (v >> 6));
            c[1] = symbol(0x80 | (v & 0x3F));
            n = 2;
        }
        note(encoding_name<E>(), "group", c, n);
    }
    return g;
}

}  // namespace collect
}  // namespace vk

#endif
