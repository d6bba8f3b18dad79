// Compares the speed of two builds of the shared library on the word
// benchmark's words, in one process.
//
//   compare_builds OLD.so NEW.so [ROUNDS [VARIANT-SUBSTRING]]
//
// Both libraries are loaded side by side (dlopen, each with its own symbols)
// and, per variant, stem the same words (those of stem_bench: up to 100,000
// of the language's lists, in the variant's encoding) in turn, ROUNDS times
// (default 20).  Printed per variant: the fastest round of each, in ns a
// word, and the median over the rounds of NEW's time over OLD's in the same
// round.  On a shared or noisy machine two separate runs drift apart by a
// third; two builds timed in alternation on one core see the same drift, so
// the median ratio stays within a percent or two.
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/every_variant.h"

namespace {

constexpr size_t words_per_algorithm = 100000;

// The handle interface of one build, looked up by name in its own library.
struct Build {
    vk_stemmer *(*make)(const char *, const char *) = nullptr;
    const symbol *(*stem)(vk_stemmer *, const symbol *, int) = nullptr;
    int (*length)(const vk_stemmer *) = nullptr;
    void (*release)(vk_stemmer *) = nullptr;

    explicit Build(const char *path) {
        // RTLD_LOCAL keeps each library's names to itself, so that each
        // build's functions call their own engine, not the other's.
        void *lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) {
            std::fprintf(stderr, "compare_builds: %s\n", dlerror());
            std::exit(2);
        }
        make = reinterpret_cast<decltype(make)>(dlsym(lib, "vk_stemmer_new"));
        stem = reinterpret_cast<decltype(stem)>(dlsym(lib, "vk_stemmer_stem"));
        length = reinterpret_cast<decltype(length)>(dlsym(lib, "vk_stemmer_length"));
        release = reinterpret_cast<decltype(release)>(dlsym(lib, "vk_stemmer_delete"));
        if (make == nullptr || stem == nullptr || length == nullptr || release == nullptr) {
            std::fprintf(stderr, "compare_builds: %s lacks the handle interface\n", path);
            std::exit(2);
        }
    }
};

// One pass over the words; ns a word.  The stems' lengths are summed into
// `sink` so that no call can be left out.
double time_pass(const Build &b, vk_stemmer *s, const std::vector<std::string> &words, long &sink) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string &w : words) {
        b.stem(s, reinterpret_cast<const symbol *>(w.data()), int(w.size()));
        sink += b.length(s);
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / double(words.size());
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: compare_builds OLD.so NEW.so [ROUNDS [VARIANT-SUBSTRING]]\n");
        return 2;
    }
    const Build old_build(argv[1]), new_build(argv[2]);
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
    const std::string filter = argc > 4 ? argv[4] : "";
    long sink = 0;
    std::printf("%-24s %10s %10s %12s\n", "variant", "old ns", "new ns", "median new/old");
    for (const vktest::RegistryVariant &v : vktest::all_variants()) {
        const std::string label = v.label();
        if (label.find(filter) == std::string::npos) continue;
        const std::vector<std::string> words =
            vktest::in_encoding(vktest::words_for(v.algorithm, words_per_algorithm), v.encoding);
        if (words.empty()) continue;
        vk_stemmer *a = old_build.make(v.row_name.c_str(), v.encoding_label());
        vk_stemmer *b = new_build.make(v.row_name.c_str(), v.encoding_label());
        if (a == nullptr || b == nullptr) {
            std::fprintf(stderr, "compare_builds: %s: no handle in one of the builds\n", label.c_str());
            return 1;
        }
        // A first pass of each grows the buffers and warms the caches.
        time_pass(old_build, a, words, sink);
        time_pass(new_build, b, words, sink);
        double best_old = 1e300, best_new = 1e300;
        std::vector<double> ratios;
        for (int r = 0; r < rounds; r++) {
            const double t_old = time_pass(old_build, a, words, sink);
            const double t_new = time_pass(new_build, b, words, sink);
            best_old = std::min(best_old, t_old);
            best_new = std::min(best_new, t_new);
            ratios.push_back(t_new / t_old);
        }
        std::sort(ratios.begin(), ratios.end());
        std::printf("%-24s %10.1f %10.1f %12.3f\n", label.c_str(), best_old, best_new, ratios[ratios.size() / 2]);
        std::fflush(stdout);
        old_build.release(a);
        new_build.release(b);
    }
    return sink == 42 ? 1 : 0;  // never: keeps the sum alive
}
