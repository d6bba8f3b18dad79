// Benchmark: every variant of the registry stems the real words of its
// language through a handle; beside it, on the same words in the same run,
// the floor (loading each word into the environment and terminating it, all
// that the handle does besides stemming) and Hunspell's stem() with the
// language's dictionary, fed the same words in the dictionary's encoding.
// Reports CPU time per word, words per second, and heap allocations per word
// once the handle is warm (the library reaches the heap only through
// vk::memory, which counts them).
//
// Then running text: the UTF-8 variant of each algorithm stems the tokens
// of the language's manual pages (scripts/bench-tokens.sh makes them) in
// their order, repetitions included.  The throughput of the vuverev command
// and of R's stem_words on the same tokens, which scripts/bench-text.sh
// measures, join it in the table when that script has written its times.
//
// Ends with the results as Markdown tables; --tsv=FILE also writes the
// per-variant figures as tab-separated values (for the figure).
//
// Flags besides Google Benchmark's:
//   --text_dir=DIR      the token files, ALGORITHM.txt (default: build-bench/text)
//   --text_times=FILE   the command's and R's times (default: TEXT_DIR/times.tsv)
//   --tsv=FILE          where to write the per-variant figures (variant,
//                       algorithm, words, ns/word, floor ns/word, Hunspell
//                       ns/word or NA, and why there is none)
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/memory.h"
#include "tests/every_variant.h"

#ifndef VUVEREV_BENCH_TEXT_DIR
#define VUVEREV_BENCH_TEXT_DIR "build-bench/text"
#endif

namespace {

using vktest::RegistryVariant;

// Words per algorithm, spread evenly over its lists.
constexpr size_t words_per_algorithm = 100000;

const char hunspell_dir[] = "/usr/share/hunspell";

// The Hunspell dictionary each algorithm is measured against, and the Debian
// package that has it; an algorithm without one says why.
struct Dictionary {
    const char *algorithm;
    const char *name;     // /usr/share/hunspell/NAME.aff and .dic; null: none
    const char *package;  // or, without a dictionary, the reason
};

constexpr Dictionary dictionaries[] = {
    {"danish", "da_DK", "hunspell-da"},
    {"dutch", "nl", "hunspell-nl"},
    {"english", "en_US", "hunspell-en-us"},
    {"finnish", nullptr, "no Hunspell dictionary in Debian"},
    {"french", "fr_FR", "hunspell-fr"},
    {"german", "de_DE", "hunspell-de-de"},
    {"hungarian", "hu_HU", "hunspell-hu"},
    {"italian", "it_IT", "hunspell-it"},
    {"norwegian", "nb_NO", "hunspell-no"},
    {"porter", "en_US", "hunspell-en-us"},
    {"portuguese", "pt_PT", "hunspell-pt-pt"},
    {"romanian", "ro_RO", "hunspell-ro"},
    {"russian", "ru_RU", "hunspell-ru"},
    {"spanish", "es_ES", "hunspell-es"},
    {"swedish", "sv_SE", "hunspell-sv"},
    {"turkish", "tr_TR", "hunspell-tr"},
};

const Dictionary *dictionary_for(const std::string &algorithm) {
    for (const Dictionary &d : dictionaries)
        if (algorithm == d.algorithm) return &d;
    return nullptr;
}

bool readable(const std::string &path) { return std::ifstream(path).good(); }

// ---- What is measured --------------------------------------------------------

struct Load {
    RegistryVariant variant;
    std::vector<std::string> words;  // in the variant's encoding
};

// Hunspell on one algorithm's sample: the UTF-8 variant's words, converted
// to the dictionary's encoding.  The dictionary is loaded when its benchmark
// first runs and dropped when the next one loads its own, so that one at a
// time takes memory.
struct HunspellLoad {
    std::string algorithm, dictionary, encoding;
    std::vector<std::string> utf8_words;
    std::vector<std::string> words;  // in the dictionary's encoding
    size_t unrepresentable = 0;      // words of the sample it cannot hold
    size_t with_stem = 0;            // words for which stem() gives something
    std::string error;               // why it cannot be measured
    std::unique_ptr<Hunspell> speller;

    Hunspell *open() {
        static HunspellLoad *loaded = nullptr;
        if (loaded != this) {
            if (loaded != nullptr) loaded->speller.reset();
            loaded = this;
            const std::string base = std::string(hunspell_dir) + "/" + dictionary;
            speller = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
            encoding = speller->get_dict_encoding();
            words.clear();
            unrepresentable = 0;
            if (encoding == "UTF-8") {
                words = utf8_words;
            } else {
                try {
                    vktest::Converter to("UTF-8", encoding.c_str());
                    for (const std::string &w : utf8_words) {
                        std::optional<std::string> c = to(w);
                        if (c)
                            words.push_back(std::move(*c));
                        else
                            unrepresentable++;
                    }
                } catch (const std::exception &e) {  // an encoding iconv does not know
                    error = e.what();
                }
            }
        }
        return error.empty() ? speller.get() : nullptr;
    }
};

// Running text: the tokens of one language, in order, for its UTF-8 variant.
struct TextLoad {
    RegistryVariant variant;
    std::vector<std::string> tokens;
    size_t distinct = 0;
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

// Hunspell's stem() on every word, as a program that uses it would call it
// (it returns the stems as a vector of strings).
void hunspell_words(benchmark::State &state, HunspellLoad *load) {
    Hunspell *speller = load->open();
    if (speller == nullptr) {
        state.SkipWithError(load->error.c_str());
        return;
    }
    const std::vector<std::string> &words = load->words;
    size_t found = 0;
    for (const std::string &w : words)  // warm-up, and how many words it knows
        found += speller->stem(w).empty() ? 0 : 1;
    load->with_stem = found;
    for (auto _ : state)
        for (const std::string &w : words) {
            std::vector<std::string> stems = speller->stem(w);
            benchmark::DoNotOptimize(stems.data());
        }
    const double stemmed = double(state.iterations()) * double(words.size());
    state.SetItemsProcessed(int64_t(stemmed));
    state.counters["words"] = double(words.size());
}

// The library's loop over running text: one handle, the tokens in order.
void stem_text(benchmark::State &state, const TextLoad *load) {
    vktest::Handle h(load->variant);
    if (h.s == nullptr) {
        state.SkipWithError("no handle");
        return;
    }
    const std::vector<std::string> &tokens = load->tokens;
    for (const std::string &w : tokens)
        vk_stemmer_stem(h.s, reinterpret_cast<const symbol *>(w.data()), int(w.size()));
    const long before = vk::memory::allocations();
    for (auto _ : state)
        for (const std::string &w : tokens) {
            const symbol *stem =
                vk_stemmer_stem(h.s, reinterpret_cast<const symbol *>(w.data()), int(w.size()));
            benchmark::DoNotOptimize(stem);
        }
    const double stemmed = double(state.iterations()) * double(tokens.size());
    state.SetItemsProcessed(int64_t(stemmed));
    state.counters["words"] = double(tokens.size());
    state.counters["allocs_per_word"] = double(vk::memory::allocations() - before) / stemmed;
}

// ---- Reading the token files and the other programs' times -------------------

std::vector<std::string> read_lines(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> split_tabs(const std::string &line) {
    std::vector<std::string> fields;
    std::stringstream s(line);
    std::string f;
    while (std::getline(s, f, '\t')) fields.push_back(f);
    return fields;
}

// Tab-separated rows by their first field, the header line left out.
std::map<std::string, std::vector<std::string>> read_table(const std::string &path) {
    std::map<std::string, std::vector<std::string>> rows;
    std::vector<std::string> lines = read_lines(path);
    for (size_t i = 1; i < lines.size(); i++) {
        std::vector<std::string> f = split_tabs(lines[i]);
        if (!f.empty()) rows[f[0]] = f;
    }
    return rows;
}

// Where each algorithm's text came from (sources.tsv of scripts/bench-tokens.sh:
// algorithm, source, tokens), and tokens per second through the command and
// through R (times.tsv of scripts/bench-text.sh: algorithm, tokens, command
// seconds, R seconds or "-"); 0 when not measured.
struct OtherTimes {
    std::string source;
    double command_per_s = 0, r_per_s = 0;
};

std::map<std::string, OtherTimes> read_other_times(const std::string &sources,
                                                   const std::string &times) {
    std::map<std::string, OtherTimes> out;
    for (const auto &[algorithm, f] : read_table(sources))
        if (f.size() >= 2) out[algorithm].source = f[1];
    for (const auto &[algorithm, f] : read_table(times)) {
        if (f.size() < 4) continue;
        const double tokens = std::atof(f[1].c_str());
        const double command_s = std::atof(f[2].c_str()), r_s = std::atof(f[3].c_str());
        OtherTimes &t = out[algorithm];
        if (command_s > 0) t.command_per_s = tokens / command_s;
        if (r_s > 0) t.r_per_s = tokens / r_s;
    }
    return out;
}

// ---- Reporting -------------------------------------------------------------------

std::string millions(double per_s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fM", per_s / 1e6);
    return buf;
}

// The console output, and the results kept for the closing tables.
class TableReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double ns_per_word = 0, words = 0, allocs_per_word = 0;
    };
    std::map<std::string, Result> stems, floors, hunspells, texts;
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
            } else if (kind == "floor") {
                floors[label] = res;
            } else if (kind == "hunspell") {
                hunspells[label] = res;
            } else if (kind == "text") {
                texts[label] = res;
            }
        }
    }
};

struct Report {
    const std::vector<Load> &loads;
    const std::vector<HunspellLoad> &hunspell_loads;
    const std::vector<TextLoad> &text_loads;
    const std::map<std::string, OtherTimes> &other;
    const TableReporter &results;

    const HunspellLoad *hunspell_of(const std::string &algorithm) const {
        for (const HunspellLoad &h : hunspell_loads)
            if (h.algorithm == algorithm) return &h;
        return nullptr;
    }

    // Why an algorithm has no Hunspell figure.
    static std::string no_hunspell(const std::string &algorithm) {
        const Dictionary *d = dictionary_for(algorithm);
        if (d == nullptr) return "no Hunspell dictionary chosen";
        if (d->name == nullptr) return d->package;
        return std::string("Hunspell not measured (") + d->package + ")";
    }

    void variants_table(std::FILE *tsv) const {
        if (results.order.empty()) return;
        std::printf("\n| variant | words | ns/word | words/s | floor ns/word | stemming ns/word "
                    "(less the floor) | allocations/word | Hunspell ns/word | Hunspell / Vuverev |\n");
        std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
        if (tsv != nullptr)
            std::fprintf(tsv, "variant\talgorithm\twords\tns_per_word\tfloor_ns_per_word\t"
                              "hunspell_ns_per_word\thunspell_note\n");
        std::vector<std::string> order = results.order;
        std::sort(order.begin(), order.end());
        for (const std::string &label : order) {
            const Load *load = nullptr;
            for (const Load &l : loads)
                if (l.variant.label() == label) load = &l;
            const std::string algorithm = load != nullptr ? load->variant.algorithm : label;
            const TableReporter::Result &s = results.stems.at(label);
            const double f = results.floors.count(label) ? results.floors.at(label).ns_per_word : 0;
            std::string hunspell = no_hunspell(algorithm), ratio = "";
            double h_ns = 0;
            if (results.hunspells.count(algorithm)) {
                h_ns = results.hunspells.at(algorithm).ns_per_word;
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.0f", h_ns);
                hunspell = buf;
                std::snprintf(buf, sizeof buf, "%.1f", h_ns / s.ns_per_word);
                ratio = buf;
            }
            std::printf("| %s | %.0f | %.1f | %s | %.1f | %.1f | %.3g | %s | %s |\n", label.c_str(),
                        s.words, s.ns_per_word, millions(1e9 / s.ns_per_word).c_str(), f,
                        s.ns_per_word - f, s.allocs_per_word, hunspell.c_str(), ratio.c_str());
            if (tsv != nullptr) {
                std::fprintf(tsv, "%s\t%s\t%.0f\t%.2f\t%.2f\t", label.c_str(), algorithm.c_str(),
                             s.words, s.ns_per_word, f);
                if (h_ns > 0)
                    std::fprintf(tsv, "%.2f\t\n", h_ns);
                else
                    std::fprintf(tsv, "NA\t%s\n", hunspell.c_str());
            }
        }
    }

    void hunspell_table() const {
        if (results.hunspells.empty()) return;
        std::printf("\n| algorithm | Hunspell dictionary | its encoding | words | words it gives a "
                    "stem for | ns/word |\n");
        std::printf("|---|---|---|---:|---:|---:|\n");
        std::vector<std::string> algorithms;
        for (const Load &l : loads)
            if ((results.stems.count(l.variant.label()) || results.hunspells.count(l.variant.algorithm)) &&
                std::find(algorithms.begin(), algorithms.end(), l.variant.algorithm) == algorithms.end())
                algorithms.push_back(l.variant.algorithm);
        std::sort(algorithms.begin(), algorithms.end());
        for (const std::string &a : algorithms) {
            const HunspellLoad *h = hunspell_of(a);
            if (h == nullptr || !results.hunspells.count(a)) {
                std::printf("| %s | %s | | | | |\n", a.c_str(), no_hunspell(a).c_str());
                continue;
            }
            const TableReporter::Result &r = results.hunspells.at(a);
            std::printf("| %s | %s | %s | %.0f | %.1f%% | %.0f |\n", a.c_str(), h->dictionary.c_str(),
                        h->encoding.c_str(), r.words,
                        r.words > 0 ? 100.0 * double(h->with_stem) / r.words : 0.0, r.ns_per_word);
        }
        for (const HunspellLoad &h : hunspell_loads)
            if (h.unrepresentable > 0)
                std::printf("\n(%s: %zu words of the sample have no %s form, which Hunspell's "
                            "dictionary reads; they are left out of its figure.)\n",
                            h.algorithm.c_str(), h.unrepresentable, h.encoding.c_str());
    }

    void text_table() const {
        if (results.texts.empty()) return;
        std::printf("\n| algorithm | text | tokens | distinct | library ns/token | library "
                    "tokens/s | vuverev command tokens/s | R stem_words tokens/s |\n");
        std::printf("|---|---|---:|---:|---:|---:|---:|---:|\n");
        std::vector<const TextLoad *> sorted;
        for (const TextLoad &t : text_loads) sorted.push_back(&t);
        std::sort(sorted.begin(), sorted.end(), [](const TextLoad *x, const TextLoad *y) {
            return x->variant.algorithm < y->variant.algorithm;
        });
        for (const TextLoad *tp : sorted) {
            const TextLoad &t = *tp;
            const std::string &a = t.variant.algorithm;
            if (!results.texts.count(a)) continue;
            const TableReporter::Result &r = results.texts.at(a);
            const auto o = other.find(a);
            std::string source = "", command = "not measured", r_speed = "not measured";
            if (o != other.end()) {
                source = o->second.source;
                if (o->second.command_per_s > 0) command = millions(o->second.command_per_s);
                if (o->second.r_per_s > 0) r_speed = millions(o->second.r_per_s);
            }
            std::printf("| %s | %s | %zu | %zu | %.1f | %s | %s | %s |\n", a.c_str(),
                        source.c_str(), t.tokens.size(), t.distinct, r.ns_per_word,
                        millions(1e9 / r.ns_per_word).c_str(), command.c_str(), r_speed.c_str());
        }
    }
};

// The value of --NAME=VALUE among the arguments Google Benchmark left, which
// it then no longer sees.
std::string take_flag(int &argc, char **argv, const char *name, const std::string &fallback) {
    const std::string prefix = std::string("--") + name + "=";
    std::string value = fallback;
    int kept = 1;
    for (int i = 1; i < argc; i++) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            value = argv[i] + prefix.size();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return value;
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    const std::string text_dir = take_flag(argc, argv, "text_dir", VUVEREV_BENCH_TEXT_DIR);
    const std::string text_times = take_flag(argc, argv, "text_times", text_dir + "/times.tsv");
    const std::string tsv_path = take_flag(argc, argv, "tsv", "");
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::vector<Load> loads;
    std::vector<HunspellLoad> hunspell_loads;
    std::vector<TextLoad> text_loads;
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
        if (v.encoding != ENCODING_UTF_8) continue;

        // Hunspell and the running text go with the UTF-8 variant.
        const Dictionary *d = dictionary_for(v.algorithm);
        if (d != nullptr && d->name != nullptr) {
            const std::string base = std::string(hunspell_dir) + "/" + d->name;
            if (readable(base + ".aff") && readable(base + ".dic")) {
                HunspellLoad h;
                h.algorithm = v.algorithm;
                h.dictionary = d->name;
                h.utf8_words = words;
                hunspell_loads.push_back(std::move(h));
            } else {
                std::printf("%s: no Hunspell dictionary %s: run scripts/setup.sh (package %s)\n",
                            v.algorithm.c_str(), base.c_str(), d->package);
            }
        }
        const std::string text = text_dir + "/" + v.algorithm + ".txt";
        if (readable(text)) {
            TextLoad t{v, read_lines(text), 0};
            t.distinct = std::unordered_set<std::string>(t.tokens.begin(), t.tokens.end()).size();
            if (!t.tokens.empty()) text_loads.push_back(std::move(t));
        } else {
            std::printf("%s: no running text %s (scripts/bench-tokens.sh makes it)\n",
                        v.algorithm.c_str(), text.c_str());
        }
    }
    for (const Load &l : loads) {
        benchmark::RegisterBenchmark(("stem/" + l.variant.label()).c_str(), stem_words, &l);
        benchmark::RegisterBenchmark(("floor/" + l.variant.label()).c_str(), floor_words, &l);
    }
    for (HunspellLoad &h : hunspell_loads)
        benchmark::RegisterBenchmark(("hunspell/" + h.algorithm).c_str(), hunspell_words, &h);
    for (const TextLoad &t : text_loads)
        benchmark::RegisterBenchmark(("text/" + t.variant.algorithm).c_str(), stem_text, &t);

    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::map<std::string, OtherTimes> other =
        read_other_times(text_dir + "/sources.tsv", text_times);
    const Report report{loads, hunspell_loads, text_loads, other, reporter};
    std::FILE *tsv = tsv_path.empty() ? nullptr : std::fopen(tsv_path.c_str(), "w");
    if (!tsv_path.empty() && tsv == nullptr) std::fprintf(stderr, "cannot write %s\n", tsv_path.c_str());
    report.variants_table(tsv);
    report.hunspell_table();
    report.text_table();
    if (tsv != nullptr) std::fclose(tsv);
    benchmark::Shutdown();
    return 0;
}
