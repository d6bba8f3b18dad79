// vuverev: stems words read one per line from files or standard input and
// writes one stem per line to standard output.  Words the user lists with
// --keep are written as they are, and words listed with --override get the
// stem given there instead of the algorithm's.
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <vuverev/registry.h>
#include <vuverev/version.h>

namespace {

const char usage[] =
    "Usage: vuverev -l LANGUAGE [-e ENCODING] [--keep FILE] [--override FILE] [FILE...]\n"
    "       vuverev --list\n"
    "\n"
    "Stems the words read one per line from the FILEs (or from standard input when\n"
    "there are none, or for the FILE \"-\") and writes one stem per line.\n"
    "\n"
    "  -l, --language NAME   algorithm name or alias, e.g. english, en, swedish, sv\n"
    "  -e, --encoding NAME   encoding of the input: UTF_8 (default), ISO_8859_1,\n"
    "                        ISO_8859_2 or KOI8_R, where the algorithm offers it\n"
    "      --keep FILE       words, one per line, written as they are\n"
    "      --override FILE   lines WORD<TAB>STEM: STEM is written for WORD\n"
    "      --list            list the algorithms and exit\n"
    "      --version         show the version and exit\n"
    "  -h, --help            show this help and exit\n"
    "\n"
    "--keep and --override may be given more than once; their words are in the\n"
    "input encoding and match an input line byte for byte.\n";

int list_algorithms() {
    for (const char *const *name = vk_stemmer_list(); *name != nullptr; name++)
        std::printf("%s\n", *name);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

bool known_encoding(const char *name) {
    for (const stemmer_encoding_name *e = encoding_names; e->name != nullptr; e++)
        if (std::strcmp(e->name, name) == 0) return true;
    return false;
}

// ---- Kept words and overrides ------------------------------------------------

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

// One --keep or --override option, in the order given.
struct WordFile {
    bool keep;
    const char *path;
};

// Calls line(text, number) for every line of the file at `path`, without its
// newline and trailing CR; false (with a message) when the file cannot be
// read, or as soon as `line` returns false.
template <class LineFn>
bool for_each_line(const char *path, LineFn line) {
    std::FILE *in = std::fopen(path, "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "vuverev: cannot read %s: %s\n", path, std::strerror(errno));
        return false;
    }
    char *buffer = nullptr;
    std::size_t capacity = 0;
    long number = 0;
    bool ok = true;
    ssize_t n;
    while (ok && (n = getline(&buffer, &capacity, in)) >= 0) {
        number++;
        if (n > 0 && buffer[n - 1] == '\n') n--;
        if (n > 0 && buffer[n - 1] == '\r') n--;
        ok = line(std::string_view(buffer, std::size_t(n)), number);
    }
    if (ok && std::ferror(in)) {
        std::fprintf(stderr, "vuverev: cannot read %s: %s\n", path, std::strerror(errno));
        ok = false;
    }
    std::free(buffer);
    std::fclose(in);
    return ok;
}

// Adds one kept word or override; false (with a message naming both lines)
// when it contradicts one listed before.  Repeating the same entry is fine.
bool add_fixed(FixedWords &fixed, std::string_view word, Fixed entry) {
    auto [it, inserted] = fixed.try_emplace(std::string(word), entry);
    if (inserted) return true;
    const Fixed &old = it->second;
    if (old.kept == entry.kept && old.output == entry.output) return true;
    const std::string w(word);
    if (old.kept)
        std::fprintf(stderr, "vuverev: %s:%ld: '%s' is given the stem '%s', but %s:%ld keeps it\n",
                     entry.file, entry.line, w.c_str(), entry.output.c_str(), old.file, old.line);
    else if (entry.kept)
        std::fprintf(stderr, "vuverev: %s:%ld: '%s' is kept, but %s:%ld gives it the stem '%s'\n",
                     entry.file, entry.line, w.c_str(), old.file, old.line, old.output.c_str());
    else
        std::fprintf(stderr,
                     "vuverev: %s:%ld: '%s' is given the stem '%s', but %s:%ld gives it '%s'\n",
                     entry.file, entry.line, w.c_str(), entry.output.c_str(), old.file, old.line,
                     old.output.c_str());
    return false;
}

// Reads a --keep file (one word a line) or an --override file (WORD<TAB>STEM
// a line) into `fixed`; false, with a message naming the file and line, for
// a file that cannot be read or a line that is not right.
bool read_word_file(const WordFile &f, FixedWords &fixed) {
    return for_each_line(f.path, [&](std::string_view text, long number) {
        auto bad = [&](const char *what) {
            std::fprintf(stderr, "vuverev: %s:%ld: %s\n", f.path, number, what);
            return false;
        };
        std::size_t tab = text.find('\t');
        if (f.keep) {
            if (tab != text.npos) return bad("a tab in a kept word (lines WORD<TAB>STEM go in --override)");
            return add_fixed(fixed, text, Fixed{std::string(text), true, f.path, number});
        }
        if (tab == text.npos) return bad("no tab between the word and its stem (lines are WORD<TAB>STEM)");
        if (text.find('\t', tab + 1) != text.npos) return bad("more than one tab (lines are WORD<TAB>STEM)");
        if (tab == 0) return bad("no word before the tab");
        if (tab + 1 == text.size()) return bad("no stem after the tab");
        return add_fixed(fixed, text.substr(0, tab),
                         Fixed{std::string(text.substr(tab + 1)), false, f.path, number});
    });
}

// ---- Stemming ------------------------------------------------------------------

// Stems every line of `in`, or writes what `fixed` has for it; false when a
// word could not be stemmed.
bool stem_stream(vk_stemmer *stemmer, const FixedWords &fixed, std::FILE *in, char *&line,
                 std::size_t &capacity) {
    ssize_t n;
    while ((n = getline(&line, &capacity, in)) >= 0) {
        if (n > 0 && line[n - 1] == '\n') n--;
        if (n > 0 && line[n - 1] == '\r') n--;
        if (!fixed.empty()) {
            auto it = fixed.find(std::string_view(line, std::size_t(n)));
            if (it != fixed.end()) {
                std::fwrite(it->second.output.data(), 1, it->second.output.size(), stdout);
                std::putchar('\n');
                continue;
            }
        }
        if (n > 0x7FFFFFFF) n = -1;
        const symbol *stem =
            n < 0 ? nullptr : vk_stemmer_stem(stemmer, reinterpret_cast<const symbol *>(line), int(n));
        if (stem == nullptr) {
            std::fprintf(stderr, "vuverev: out of memory while stemming\n");
            return false;
        }
        std::fwrite(stem, 1, std::size_t(vk_stemmer_length(stemmer)), stdout);
        std::putchar('\n');
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    const char *language = nullptr;
    const char *encoding = nullptr;
    std::vector<WordFile> word_files;
    static const option options[] = {
        {"language", required_argument, nullptr, 'l'},
        {"encoding", required_argument, nullptr, 'e'},
        {"keep", required_argument, nullptr, 'K'},
        {"override", required_argument, nullptr, 'O'},
        {"list", no_argument, nullptr, 'L'},
        {"version", no_argument, nullptr, 'V'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    int c;
    while ((c = getopt_long(argc, argv, "l:e:h", options, nullptr)) != -1) {
        switch (c) {
            case 'l':
                language = optarg;
                break;
            case 'e':
                encoding = optarg;
                break;
            case 'K':
            case 'O':
                word_files.push_back(WordFile{c == 'K', optarg});
                break;
            case 'L':
                return list_algorithms();
            case 'V':
                std::printf("vuverev %s\n", VUVEREV_VERSION_STRING);
                return std::fflush(stdout) == 0 ? 0 : 1;
            case 'h':
                std::fputs(usage, stdout);
                return 0;
            default:
                std::fputs(usage, stderr);
                return 2;
        }
    }
    if (language == nullptr) {
        std::fprintf(stderr, "vuverev: no language given (-l NAME; vuverev --list shows them)\n");
        return 2;
    }
    if (encoding != nullptr && !known_encoding(encoding)) {
        std::fprintf(stderr,
                     "vuverev: unknown encoding '%s' (use UTF_8, ISO_8859_1, ISO_8859_2 or "
                     "KOI8_R)\n",
                     encoding);
        return 2;
    }

    // Every list is read, and every conflict found, before a line is written.
    FixedWords fixed;
    try {
        for (const WordFile &f : word_files)
            if (!read_word_file(f, fixed)) return 2;
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "vuverev: out of memory while reading the word lists\n");
        return 1;
    }

    vk_stemmer *stemmer = vk_stemmer_new(language, encoding);
    if (stemmer == nullptr) {
        std::fprintf(stderr,
                     "vuverev: no algorithm '%s' for encoding %s (vuverev --list shows the "
                     "algorithms)\n",
                     language, encoding != nullptr ? encoding : "UTF_8");
        return 2;
    }

    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    char *line = nullptr;
    std::size_t capacity = 0;
    int status = 0;
    bool stemming_failed = false;  // out of memory: stop at once
    if (optind == argc) stemming_failed = !stem_stream(stemmer, fixed, stdin, line, capacity);
    for (int i = optind; i < argc && !stemming_failed; i++) {
        const char *path = argv[i];
        bool from_stdin = std::strcmp(path, "-") == 0;
        std::FILE *in = from_stdin ? stdin : std::fopen(path, "rb");
        if (in == nullptr) {
            std::fflush(stdout);
            std::fprintf(stderr, "vuverev: cannot read %s: %s\n", path, std::strerror(errno));
            status = 1;
            continue;
        }
        stemming_failed = !stem_stream(stemmer, fixed, in, line, capacity);
        if (std::ferror(in)) {
            std::fflush(stdout);
            std::fprintf(stderr, "vuverev: cannot read %s: %s\n", path, std::strerror(errno));
            status = 1;
        }
        if (!from_stdin) std::fclose(in);
    }
    std::free(line);
    vk_stemmer_delete(stemmer);
    if (stemming_failed) status = 1;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vuverev: cannot write the output\n");
        return 1;
    }
    return status;
}
