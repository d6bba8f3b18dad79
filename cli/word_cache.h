// A bounded cache of recent words and what was written for them, for the
// command-line tool: real text repeats its words, so most lines of a long
// input are a word seen a little earlier.
//
// The cache is direct-mapped: a word's hash picks one 64-byte entry, which
// holds the word and its output side by side; a new word simply replaces
// whatever the entry held.  Its size is fixed when it is made and never
// grows, whatever the input: a file of only distinct words keeps replacing
// entries.  A word and output that do not fit in one entry together are not
// cached (they are rare, and long words are stemmed as before).
#ifndef VUVEREV_CLI_WORD_CACHE_H
#define VUVEREV_CLI_WORD_CACHE_H

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

#include <cstring>
#include <new>
#include <string_view>

namespace vuverev_cli {

// A hash of a short byte string: eight bytes at a time, each mixed in by a
// multiplication, the length folded in.  The last one to eight bytes are
// read as one or two overlapping loads, not byte by byte.
inline std::uint64_t hash_bytes(const char *p, std::size_t n) {
    const std::uint64_t m = 0x9E3779B97F4A7C15ull;
    auto load8 = [](const char *q) {
        std::uint64_t v;
        std::memcpy(&v, q, 8);
        return v;
    };
    auto load4 = [](const char *q) {
        std::uint32_t v;
        std::memcpy(&v, q, 4);
        return std::uint64_t(v);
    };
    std::uint64_t h = (n + 1) * m;
    if (n >= 8) {
        const char *last = p + n - 8;
        while (p < last) {
            h = (h ^ load8(p)) * m;
            h ^= h >> 31;
            p += 8;
        }
        h = (h ^ load8(last)) * m;
    } else if (n >= 4) {
        h = (h ^ (load4(p) | load4(p + n - 4) << 32)) * m;
    } else if (n > 0) {
        const auto *u = reinterpret_cast<const unsigned char *>(p);
        h = (h ^ (std::uint64_t(u[0]) | std::uint64_t(u[n / 2]) << 8 | std::uint64_t(u[n - 1]) << 16)) * m;
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return h;
}

class WordCache {
public:
    // Room for a word and its output together, in one entry.
    static constexpr std::size_t entry_bytes = 58;

    // All zero bytes is an unused entry.
    struct Entry {
        std::uint32_t tag;          // the high half of the word's hash
        std::uint8_t word_size;     // one more than the word's size; 0 unused
        std::uint8_t output_size;
        char bytes[entry_bytes];    // the word, then its output
    };
    static_assert(sizeof(Entry) == 64);

    // A cache of 2^bits entries (64 bytes each); throws std::bad_alloc when
    // there is no memory for it.  The pages are mapped at once, zeroed and
    // writable, rather than left to the system to map as they are used: the
    // first write to a page that was only read so far replaces the page,
    // and in a process with several threads that makes the system interrupt
    // every thread's processor, thousands of times.
    explicit WordCache(unsigned bits)
        : bytes_((std::size_t(1) << bits) * sizeof(Entry)), mask_((std::size_t(1) << bits) - 1) {
        void *p = ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        entries_ = static_cast<Entry *>(p);
    }
    ~WordCache() { ::munmap(entries_, bytes_); }
    WordCache(const WordCache &) = delete;
    WordCache &operator=(const WordCache &) = delete;

    // Whether the word could be cached at all: callers skip the hash for
    // longer words.
    static bool fits(std::size_t word_size) { return word_size < entry_bytes; }

    // Asks the processor to fetch the entry of `hash`, which find() or
    // insert() will want a little later.
    void prefetch(std::uint64_t hash) const { __builtin_prefetch(&entries_[hash & mask_]); }

    // The output cached for `word`, whose hash is `hash`; null when it is
    // not there.
    const Entry *find(std::string_view word, std::uint64_t hash) const;
    // The output of a found entry.
    static std::string_view output(const Entry *e) {
        return std::string_view(e->bytes + e->word_size - 1, e->output_size);
    }

    // Records `output` for `word` (replacing what its entry held), when both
    // fit in an entry.
    void insert(std::string_view word, std::uint64_t hash, std::string_view output);

private:
    std::size_t bytes_;
    std::size_t mask_;
    Entry *entries_;
};

inline const WordCache::Entry *WordCache::find(std::string_view word, std::uint64_t hash) const {
    const Entry &e = entries_[hash & mask_];
    if (e.word_size != word.size() + 1 || e.tag != std::uint32_t(hash >> 32)) return nullptr;
    if (std::memcmp(e.bytes, word.data(), word.size()) != 0) return nullptr;
    return &e;
}

inline void WordCache::insert(std::string_view word, std::uint64_t hash, std::string_view output) {
    if (word.size() + output.size() > entry_bytes) return;
    Entry &e = entries_[hash & mask_];
    e.tag = std::uint32_t(hash >> 32);
    e.word_size = std::uint8_t(word.size() + 1);
    e.output_size = std::uint8_t(output.size());
    std::memcpy(e.bytes, word.data(), word.size());
    std::memcpy(e.bytes + word.size(), output.data(), output.size());
}

}  // namespace vuverev_cli

#endif
