// vuverev: stems words read one per line from files or standard input and
// writes one stem per line to standard output.
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <vuverev/registry.h>
#include <vuverev/version.h>

namespace {

const char usage[] =
    "Usage: vuverev -l LANGUAGE [-e ENCODING] [FILE...]\n"
    "       vuverev --list\n"
    "\n"
    "Stems the words read one per line from the FILEs (or from standard input when\n"
    "there are none, or for the FILE \"-\") and writes one stem per line.\n"
    "\n"
    "  -l, --language NAME   algorithm name or alias, e.g. english, en, swedish, sv\n"
    "  -e, --encoding NAME   encoding of the input: UTF_8 (default), ISO_8859_1,\n"
    "                        ISO_8859_2 or KOI8_R, where the algorithm offers it\n"
    "      --list            list the algorithms and exit\n"
    "      --version         show the version and exit\n"
    "  -h, --help            show this help and exit\n";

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

// Stems every line of `in`; false when a word could not be stemmed.
bool stem_stream(vk_stemmer *stemmer, std::FILE *in, char *&line, std::size_t &capacity) {
    ssize_t n;
    while ((n = getline(&line, &capacity, in)) >= 0) {
        if (n > 0 && line[n - 1] == '\n') n--;
        if (n > 0 && line[n - 1] == '\r') n--;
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
    static const option options[] = {
        {"language", required_argument, nullptr, 'l'},
        {"encoding", required_argument, nullptr, 'e'},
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
    if (optind == argc) stemming_failed = !stem_stream(stemmer, stdin, line, capacity);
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
        stemming_failed = !stem_stream(stemmer, in, line, capacity);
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
