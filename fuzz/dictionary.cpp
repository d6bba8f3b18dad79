// Writes the fuzz target's dictionary: every table entry, group member and
// literal of every algorithm, in the encoding of each variant, as libFuzzer
// dictionary lines.  Built from the algorithms' own sources with
// VUVEREV_COLLECT_STRINGS, so the dictionary follows the tables.
//
//   vuverev_dictionary [ENCODING]     (all encodings when none is named)
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "engine/collect.h"

namespace {

// A dictionary entry: the bytes in double quotes, every byte outside
// printable ASCII (and the quote and backslash) as \xHH.
std::string quoted(const std::string &bytes) {
    std::string out = "\"";
    char hex[5];
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += char(c);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char **argv) {
    const char *only = argc > 1 ? argv[1] : nullptr;
    std::set<std::string> lines;
    for (const vk::collect::Item &item : vk::collect::items()) {
        if (item.bytes.empty()) continue;
        if (only != nullptr && std::strcmp(only, item.encoding) != 0) continue;
        lines.insert(quoted(item.bytes));
    }
    if (lines.empty()) {
        std::fprintf(stderr, "vuverev_dictionary: no strings%s%s\n", only ? " for " : "", only ? only : "");
        return 1;
    }
    for (const std::string &line : lines) std::printf("%s\n", line.c_str());
    return 0;
}
