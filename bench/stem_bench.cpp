// Benchmark: every variant of the registry stems the real words of its
// language through a handle; beside it, on the same words in the same run,
// the floor: loading each word into the environment and terminating it, all
// that the handle does besides stemming.  Reports CPU time per word, words
// per second, and heap allocations per word once the handle is warm (the
// library reaches the heap only through vk::memory, which counts them).
// Ends with the results as one Markdown table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/memory.h"
#include "tests/every_variant.h"

namespace {

using vktest::RegistryVariant;

// Words per algorithm, spread evenly over its lists.
constexpr size_t words_per_algorithm = 100000;

struct Load {
    RegistryVariant variant;
    std::vector<std::string> words;  // in the variant's encoding
};

void stem_words(benchmark::State &state, const Load *load) {
    vktest::Handle h(load->variant);
    if (h.s == nullptr) {
        state.SkipWithError("no handle");
        return;
    }
    const std::vector<std::string> &words = load->words;
    for (const std::string &w : words)  // warm-up: the buffers reach their size
        vk_stemmer_stem(h.s, reinterpret_cast<const symbol *>(w.data()), int(w.size()));
    const long before = vk::memory::allocations();
    for (auto _ : state)
        for (const std::string &w : words) {
            const symbol *stem =
                vk_stemmer_stem(h.s, reinterpret_cast<const symbol *>(w.data()), int(w.size()));
            benchmark::DoNotOptimize(stem);
        }
    const double stemmed = double(state.iterations()) * double(words.size());
    state.SetItemsProcessed(int64_t(stemmed));
    state.counters["words"] = double(words.size());
    state.counters["allocs_per_word"] = double(vk::memory::allocations() - before) / stemmed;
}

// What vk_stemmer_stem does apart from stemming: load the word, write the
// terminating zero byte.
void floor_words(benchmark::State &state, const Load *load) {
    vktest::Handle h(load->variant);
    if (h.s == nullptr) {
        state.SkipWithError("no handle");
        return;
    }
    VK_env *z = h.s->env;
    const std::vector<std::string> &words = load->words;
    for (const std::string &w : words)
        VK_set_current(z, int(w.size()), reinterpret_cast<const symbol *>(w.data()));
    const long before = vk::memory::allocations();
    for (auto _ : state)
        for (const std::string &w : words) {
            VK_set_current(z, int(w.size()), reinterpret_cast<const symbol *>(w.data()));
            z->text[z->limit] = 0;
            benchmark::DoNotOptimize(z->text);
        }
    const double loaded = double(state.iterations()) * double(words.size());
    state.SetItemsProcessed(int64_t(loaded));
    state.counters["words"] = double(words.size());
    state.counters["allocs_per_word"] = double(vk::memory::allocations() - before) / loaded;
}

// The console output, and the results kept for the closing table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double ns_per_word = 0, words = 0, allocs_per_word = 0;
    };
    std::map<std::string, Result> stems, floors;
    std::vector<std::string> order;

    TableReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.benchmark_name();
            const size_t slash = name.find('/');
            const std::string kind = name.substr(0, slash), label = name.substr(slash + 1);
            Result res;
            res.words = r.counters.at("words").value;
            res.ns_per_word = r.cpu_accumulated_time * 1e9 / (double(r.iterations) * res.words);
            if (r.counters.count("allocs_per_word")) res.allocs_per_word = r.counters.at("allocs_per_word").value;
            if (kind == "stem") {
                stems[label] = res;
                order.push_back(label);
            } else {
                floors[label] = res;
            }
        }
    }

    void print_table() {
        std::sort(order.begin(), order.end());
        std::printf("\n| variant | words | ns/word | words/s | floor ns/word | stemming ns/word "
                    "(less the floor) | allocations/word |\n");
        std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
        for (const std::string &label : order) {
            const Result &s = stems.at(label);
            const double f = floors.count(label) ? floors.at(label).ns_per_word : 0;
            std::printf("| %s | %.0f | %.1f | %.2fM | %.1f | %.1f | %.3g |\n", label.c_str(), s.words,
                        s.ns_per_word, 1e3 / s.ns_per_word, f, s.ns_per_word - f,
                        s.allocs_per_word);
        }
    }
};

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<Load> loads;
    for (const RegistryVariant &v : vktest::all_variants()) {
        std::vector<std::string> words;
        try {
            words = vktest::words_for(v.algorithm, words_per_algorithm);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        if (words.empty()) {
            std::printf("%s: no word list, not measured\n", v.label().c_str());
            continue;
        }
        loads.push_back({v, vktest::in_encoding(words, v.encoding)});
    }
    for (const Load &l : loads) {
        benchmark::RegisterBenchmark(("stem/" + l.variant.label()).c_str(), stem_words, &l);
        benchmark::RegisterBenchmark(("floor/" + l.variant.label()).c_str(), floor_words, &l);
    }
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_table();
    benchmark::Shutdown();
    return 0;
}
