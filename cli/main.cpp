// vuverev: stems words read one per line from files or standard input and
// writes one stem per line to standard output.  Words the user lists with
// --keep are written as they are, and words listed with --override get the
// stem given there instead of the algorithm's.  Input is stemmed in blocks of
// lines, by one thread or by several (-j), with a cache of recent words.
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <vuverev/registry.h>
#include <vuverev/version.h>

#include "fixed_words.h"
#include "pipeline.h"

namespace {

using vuverev_cli::Fixed;
using vuverev_cli::FixedWords;

// The most threads -j accepts.
constexpr long max_threads = 64;

const char usage[] =
    "Usage: vuverev -l LANGUAGE [-e ENCODING] [-j N] [--keep FILE] [--override FILE] [FILE...]\n"
    "       vuverev --list\n"
    "\n"
    "Stems the words read one per line from the FILEs (or from standard input when\n"
    "there are none, or for the FILE \"-\") and writes one stem per line.\n"
    "\n"
    "  -l, --language NAME   algorithm name or alias, e.g. english, en, swedish, sv\n"
    "  -e, --encoding NAME   encoding of the input: UTF_8 (default), ISO_8859_1,\n"
    "                        ISO_8859_2 or KOI8_R, where the algorithm offers it\n"
    "  -j, --threads N       stem with N threads (1 to 64; default 1); the output\n"
    "                        is the same, in the same order\n"
    "      --no-cache        do not keep recent words and their stems (the output\n"
    "                        is the same; slower on text that repeats its words)\n"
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

// The thread count of -j: a whole number from 1 to max_threads, or -1.
long parse_threads(const char *text) {
    if (*text < '0' || *text > '9') return -1;
    char *end = nullptr;
    errno = 0;
    long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || n < 1 || n > max_threads) return -1;
    return n;
}

}  // namespace

int main(int argc, char **argv) {
    const char *language = nullptr;
    const char *encoding = nullptr;
    long threads = 1;
    bool cache = true;
    std::vector<WordFile> word_files;
    static const option options[] = {
        {"language", required_argument, nullptr, 'l'},
        {"encoding", required_argument, nullptr, 'e'},
        {"threads", required_argument, nullptr, 'j'},
        {"no-cache", no_argument, nullptr, 'C'},
        {"keep", required_argument, nullptr, 'K'},
        {"override", required_argument, nullptr, 'O'},
        {"list", no_argument, nullptr, 'L'},
        {"version", no_argument, nullptr, 'V'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    int c;
    while ((c = getopt_long(argc, argv, "l:e:j:h", options, nullptr)) != -1) {
        switch (c) {
            case 'l':
                language = optarg;
                break;
            case 'e':
                encoding = optarg;
                break;
            case 'j':
                threads = parse_threads(optarg);
                if (threads < 0) {
                    std::fprintf(stderr,
                                 "vuverev: bad thread count '%s' (-j takes a whole number from 1 "
                                 "to %ld)\n",
                                 optarg, max_threads);
                    return 2;
                }
                break;
            case 'C':
                cache = false;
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

    vk_stemmer *probe = vk_stemmer_new(language, encoding);
    if (probe == nullptr) {
        std::fprintf(stderr,
                     "vuverev: no algorithm '%s' for encoding %s (vuverev --list shows the "
                     "algorithms)\n",
                     language, encoding != nullptr ? encoding : "UTF_8");
        return 2;
    }
    vk_stemmer_delete(probe);

    vuverev_cli::StemOptions stem_options;
    stem_options.language = language;
    stem_options.encoding = encoding;
    stem_options.threads = unsigned(threads);
    stem_options.fixed = &fixed;
    stem_options.cache = cache;
    int status;
    try {
        status = vuverev_cli::stem_files(stem_options,
                                         std::vector<const char *>(argv + optind, argv + argc));
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "vuverev: out of memory\n");
        status = 1;
    } catch (const std::system_error &e) {
        std::fprintf(stderr, "vuverev: cannot start the threads: %s\n", e.what());
        status = 1;
    }
    return status;
}
