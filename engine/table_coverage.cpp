// The counts behind engine/table_coverage.h, kept only in a build that
// defines VUVEREV_TABLE_COVERAGE.
#include "engine/table_coverage.h"

#ifdef VUVEREV_TABLE_COVERAGE

#include <algorithm>
#include <array>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/encoding.h"

namespace vk::table_coverage {
namespace {

thread_local const char *current = "(engine tests)";

struct Table {
    int n = 0;
    std::vector<long> hits;
};

struct Counts {
    std::mutex lock;
    std::map<std::pair<std::string, const among_entry *>, Table> tables;
    ~Counts() { write(); }

    // One line per entry: variant, table, entry (as UTF-8 text), times chosen.
    // A table is named by its entries, so that the same table of another
    // variant, or of another process, gets the same name.
    void write() {
        const char *prefix = std::getenv("VUVEREV_TABLE_HITS");
        if (prefix == nullptr || *prefix == '\0') return;
        // One file per process, so that processes run at once do not mix lines.
        const std::string path = std::string(prefix) + "." + std::to_string(getpid());
        std::FILE *out = std::fopen(path.c_str(), "w");
        if (out == nullptr) return;
        for (const auto &[key, t] : tables) {
            const std::string &variant = key.first;
            std::vector<std::string> texts;
            for (int i = 0; i < t.n; i++) texts.push_back(text(variant, key.second[i]));
            std::vector<std::string> sorted = texts;
            std::sort(sorted.begin(), sorted.end());
            std::string name;
            for (const std::string &s : sorted) name += " " + quoted(s);
            unsigned long h = 5381;
            for (unsigned char c : name) h = h * 33 + c;
            // For the reader: the table's size and first entries in text order
            // (the search order differs between encodings).
            std::string label = std::to_string(t.n) + " entries:";
            for (int i = 0; i < t.n && i < 3; i++) label += " " + quoted(sorted[std::size_t(i)]);
            if (t.n > 3) label += " ...";
            for (int i = 0; i < t.n; i++)
                std::fprintf(out, "%s\t%08lx (%s)\t%s\t%ld\n", variant.c_str(), h & 0xFFFFFFFFul,
                             label.c_str(), quoted(texts[std::size_t(i)]).c_str(),
                             t.hits[std::size_t(i)]);
        }
        std::fclose(out);
    }

    static std::string quoted(const std::string &s) { return s.empty() ? "''" : s; }

    // The entry's bytes as UTF-8 text, decoded by the variant's encoding.
    static std::string text(const std::string &variant, const among_entry &e) {
        const std::array<char16_t, 128> *upper = nullptr;
        if (variant.ends_with("ISO_8859_1")) upper = &latin1_upper;
        if (variant.ends_with("ISO_8859_2")) upper = &latin2_upper;
        if (variant.ends_with("KOI8_R")) upper = &koi8r_upper;
        std::string out;
        for (int k = 0; k < e.length; k++) {
            const unsigned c = e.chars[k];
            if (upper == nullptr || c < 0x80) {
                out += char(c);
                continue;
            }
            const unsigned cp = (*upper)[c - 0x80];
            if (cp < 0x800) {
                out += char(0xC0 | (cp >> 6));
            } else {
                out += char(0xE0 | (cp >> 12));
                out += char(0x80 | ((cp >> 6) & 0x3F));
            }
            out += char(0x80 | (cp & 0x3F));
        }
        return out;
    }
};

Counts &counts() {
    static Counts c;
    return c;
}

}  // namespace

void enter_variant(const char *label) { current = label; }

void searched(const among_entry *v, int n, int chosen) {
    Counts &c = counts();
    std::lock_guard<std::mutex> guard(c.lock);
    Table &t = c.tables[{current, v}];
    if (t.n == 0) {
        t.n = n;
        t.hits.assign(std::size_t(n), 0);
    }
    if (chosen >= 0 && chosen < n) t.hits[std::size_t(chosen)]++;
}

}  // namespace vk::table_coverage

#endif
