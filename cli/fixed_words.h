// The words listed with --keep and --override, and what each is written as.
#ifndef VUVEREV_CLI_FIXED_WORDS_H
#define VUVEREV_CLI_FIXED_WORDS_H

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vuverev_cli {

// What a word listed with --keep or --override is written as, and where it
// was listed (for the messages about conflicting lines).
struct Fixed {
    std::string output;  // the word itself when kept, else the stem given
    bool kept;
    const char *file;
    long line;
};

struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using FixedWords = std::unordered_map<std::string, Fixed, Hash, std::equal_to<>>;

}  // namespace vuverev_cli

#endif
