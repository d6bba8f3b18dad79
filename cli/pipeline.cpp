#include "pipeline.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "word_cache.h"

namespace vuverev_cli {
namespace {

// Input is read this much at a time.  A block holds whole lines, so a line
// longer than this makes its block longer; such a block's memory is given
// back once it is written.
constexpr std::size_t block_size = 256 * 1024;

// 2^15 entries of 64 bytes: 2 MiB a thread.  Man pages, for instance, have
// some 34,000 distinct words among 12 million; the few thousand that make
// up most of the text stay in the cache.
constexpr unsigned cache_bits = 15;

// A byte buffer that grows with realloc, so that the block of a huge line
// grows in place rather than being copied into a new one each time.
class Buffer {
public:
    Buffer() = default;
    Buffer(const Buffer &) = delete;
    Buffer &operator=(const Buffer &) = delete;
    ~Buffer() { std::free(data_); }

    char *data() { return data_; }
    const char *data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }
    void resize(std::size_t n) { size_ = n; }  // within the capacity

    // Room for at least n bytes in all; false when memory runs out.  Grows
    // at least twofold, so that a buffer settles at its size after a few
    // blocks: giving memory back to the system and taking it again would
    // cost every thread a flush of its address translations.
    bool reserve(std::size_t n) {
        if (n <= capacity_) return true;
        if (n < 2 * capacity_) n = 2 * capacity_;
        void *p = std::realloc(data_, n);
        if (p == nullptr) return false;
        data_ = static_cast<char *>(p);
        capacity_ = n;
        return true;
    }

    // Appends `text` and a newline; false when memory runs out.
    bool append_line(std::string_view text) {
        std::size_t need = size_ + text.size() + 1;
        if (need > capacity_ && !reserve(need)) return false;
        std::memcpy(data_ + size_, text.data(), text.size());
        data_[need - 1] = '\n';
        size_ = need;
        return true;
    }

    // Gives the memory back when the buffer grew well beyond `normal` (for
    // a long line).
    void shrink(std::size_t normal) {
        if (capacity_ <= 8 * normal) return;
        std::free(data_);
        data_ = nullptr;
        size_ = capacity_ = 0;
    }

private:
    char *data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Reads a file in blocks of whole lines.
class BlockReader {
public:
    enum Result { lines, end, read_error, no_memory };

    explicit BlockReader(int fd) : fd_(fd) {}

    // Fills `block` with the next lines of the file, each ending with a
    // newline: at least one line, all there is up to the block size, or
    // what came in at once on a pipe or terminal.  A last line without a
    // newline gets one.  read_error (with errno) after the lines read
    // before the error.
    Result next(Buffer &block);

private:
    int fd_;
    bool eof_ = false;
    int error_ = 0;   // a read error, reported once the lines before it are out
    Buffer carry_;    // the start of a line, read after the last newline of a block
};

BlockReader::Result BlockReader::next(Buffer &block) {
    if (error_ != 0) {
        errno = error_;
        return read_error;
    }
    if (eof_ && carry_.size() == 0) return end;
    block.clear();
    // Room for the carried start of a line and a block's worth more: the
    // blocks of a file are all about the same size, so the buffer is
    // allocated once.
    if (!block.reserve(carry_.size() + block_size)) return no_memory;
    if (carry_.size() > 0) std::memcpy(block.data(), carry_.data(), carry_.size());
    block.resize(carry_.size());
    carry_.clear();
    carry_.shrink(block_size);

    // One past the last newline in the block, 0 while there is none (the
    // carried start of a line has none).
    std::size_t lines_end = 0;
    while (!eof_) {
        if (block.size() == block.capacity()) {
            if (lines_end > 0) break;
            // One line longer than the block: make room for more of it.
            if (!block.reserve(2 * block.capacity())) return no_memory;
        }
        ssize_t got = ::read(fd_, block.data() + block.size(), block.capacity() - block.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            eof_ = true;
            if (lines_end == 0) {
                carry_.clear();
                errno = error_;
                return read_error;
            }
            block.resize(lines_end);  // the lines so far; the partial one is lost
            return lines;
        }
        if (got == 0) {
            eof_ = true;
            break;
        }
        std::size_t start = block.size();
        block.resize(start + std::size_t(got));
        const void *nl = memrchr(block.data() + start, '\n', std::size_t(got));
        if (nl != nullptr) lines_end = std::size_t(static_cast<const char *>(nl) - block.data()) + 1;
        // A pipe or terminal gives what it has: stem the lines that came
        // rather than wait for a full block.
        if (lines_end > 0 && block.size() < block.capacity()) break;
    }
    if (eof_ && block.size() > lines_end) {
        // The last line, without a newline: give it one.
        if (!block.reserve(block.size() + 1)) return no_memory;
        block.data()[block.size()] = '\n';
        block.resize(block.size() + 1);
        lines_end = block.size();
    }
    if (block.size() == 0) return end;
    std::size_t rest = block.size() - lines_end;
    if (rest > 0) {
        if (!carry_.reserve(rest)) return no_memory;
        std::memcpy(carry_.data(), block.data() + lines_end, rest);
        carry_.resize(rest);
    }
    block.resize(lines_end);
    return lines;
}

// Whether the cache pays is watched as the lines go by.  Over each window
// of lookups the hits are counted; when fewer than one in min_hit_share
// hit (a list of distinct words, say), the cache is left alone for the next
// rest_lines lines, no hashing, lookups or inserts, and then tried again.
// Text that repeats its words keeps it on throughout.
constexpr unsigned probe_lookups = 4096;
constexpr unsigned min_hit_share = 8;
constexpr std::size_t rest_lines = 1 << 16;

// What one thread stems with: its own handle and cache, made by the thread
// itself, so that they lie in its own part of the heap, apart from the
// other threads' (handles side by side would share cache lines, which each
// thread writes as it stems).
struct Worker {
    vk_stemmer *stemmer = nullptr;
    const FixedWords *fixed = nullptr;
    std::unique_ptr<WordCache> cache;  // null without the cache
    unsigned lookups = 0, hits = 0;    // in the current window
    std::size_t resting = 0;           // lines left to go without the cache

    Worker() = default;
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;
    ~Worker() { vk_stemmer_delete(stemmer); }

    // False when memory runs out.
    bool make(const StemOptions &options) {
        fixed = options.fixed;
        stemmer = vk_stemmer_new(options.language, options.encoding);
        if (stemmer == nullptr) return false;
        try {
            if (options.cache) cache = std::make_unique<WordCache>(cache_bits);
        } catch (const std::bad_alloc &) {
            return false;
        }
        return true;
    }

    void count_lookup(bool hit) {
        hits += hit;
        if (++lookups < probe_lookups) return;
        if (hits * min_hit_share < lookups) resting = rest_lines;
        lookups = hits = 0;
    }
};

// One input line: the word (without the newline and a trailing CR) and
// where the next line starts.
struct Line {
    std::string_view word;
    const char *next;
};

inline Line line_at(const char *p, const char *end) {
    const char *nl = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
    std::size_t size = std::size_t(nl - p);
    if (size > 0 && p[size - 1] == '\r') size--;
    return Line{std::string_view(p, size), nl + 1};
}

// Writes for each line of `in` (each ends with a newline) its output line
// into `out`: the stem of the line without its newline and trailing CR, or
// what --keep or --override says for it.  False when memory runs out; `out`
// then holds the lines before.
//
// With the cache, each line's hash is taken, and its entry fetched, while
// the line before it is handled, so that the entry is at hand when it is
// looked up.
bool stem_lines(Worker &w, const char *p, std::size_t n, Buffer &out) {
    out.clear();
    if (!out.reserve(n + n / 4 + 64)) return false;
    const char *end = p + n;
    const bool any_fixed = !w.fixed->empty();
    WordCache *cache = w.cache.get();
    auto hash_ahead = [&](std::string_view word, std::uint64_t &hash) {
        if (cache == nullptr || w.resting > 0 || !WordCache::fits(word.size())) return false;
        hash = hash_bytes(word.data(), word.size());
        cache->prefetch(hash);
        return true;
    };

    Line ahead{{}, p};
    std::uint64_t ahead_hash = 0;
    bool ahead_hashed = false;
    if (p < end) {
        ahead = line_at(p, end);
        ahead_hashed = hash_ahead(ahead.word, ahead_hash);
    }
    while (p < end) {
        const std::string_view word = ahead.word;
        std::uint64_t hash = ahead_hash;
        bool hashed = ahead_hashed;
        p = ahead.next;
        if (p < end) {
            ahead = line_at(p, end);
            ahead_hashed = hash_ahead(ahead.word, ahead_hash);
        }

        bool lookup = false;
        if (cache != nullptr) {
            if (w.resting > 0) {
                w.resting--;
            } else if (WordCache::fits(word.size())) {
                lookup = true;
                if (!hashed) hash = hash_bytes(word.data(), word.size());
                const WordCache::Entry *e = cache->find(word, hash);
                w.count_lookup(e != nullptr);
                if (e != nullptr) {
                    if (!out.append_line(WordCache::output(e))) return false;
                    continue;
                }
            }
        }
        std::string_view result;
        bool found = false;
        if (any_fixed) {
            auto it = w.fixed->find(word);
            if (it != w.fixed->end()) {
                result = it->second.output;
                found = true;
            }
        }
        if (!found) {
            if (word.size() > std::size_t(INT_MAX)) return false;
            const symbol *stem = vk_stemmer_stem(
                w.stemmer, reinterpret_cast<const symbol *>(word.data()), int(word.size()));
            if (stem == nullptr) return false;
            result = std::string_view(reinterpret_cast<const char *>(stem),
                                      std::size_t(vk_stemmer_length(w.stemmer)));
        }
        if (lookup) cache->insert(word, hash, result);
        if (!out.append_line(result)) return false;
    }
    return true;
}

bool write_all(int fd, const char *p, std::size_t n) {
    while (n > 0) {
        ssize_t done = ::write(fd, p, n);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += done;
        n -= std::size_t(done);
    }
    return true;
}

// Blocks in flight between the reader, the workers and the writer.  Block
// number b lives in slot b % slots.size() from the moment it is read until
// it is written; the main thread reads a new block only into a slot whose
// last block is written.  With threads, the workers take the blocks in
// turn, and a writer thread writes each as soon as it and the ones before
// it are stemmed, so that output flows while the main thread waits for
// input (a program that writes a word and waits for its stem gets it).
// With no worker threads the main thread stems and writes each block
// itself as it is read.
class Pipeline {
public:
    explicit Pipeline(const StemOptions &options);
    ~Pipeline();

    // False when a thread could not make its handle or cache.
    bool ready() const { return ready_; }

    // Stems one file (an open descriptor); false when the tool must stop
    // (memory ran out, the output failed).  `path` names it in messages.
    bool stem_file(int fd, const char *path);
    // Waits until every block read so far is written (or dropped, once the
    // tool has stopped).
    void drain();

    int status();
    bool output_failed();

private:
    // Each on cache lines of its own: a worker updates its output buffer's
    // size line by line, which must not slow down the workers beside it.
    struct alignas(128) Slot {
        Buffer in, out;
        bool done = false;    // stemmed, waiting to be written
        bool failed = false;  // memory ran out while stemming it
    };

    void work(Worker &worker, const StemOptions &options);
    void write_blocks();
    // Writes the block in `slot` (unless the tool has stopped) and notes
    // what went wrong; called with the lock held, which it releases while
    // writing.
    void write_block(Slot &slot, std::unique_lock<std::mutex> &lock);
    bool stopped();

    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<Slot> slots_;
    std::vector<std::thread> threads_;
    // All below is shared between the threads, under mutex_.
    std::mutex mutex_;
    std::condition_variable work_ready_;  // for the workers: a block read, or closing
    std::condition_variable block_done_;  // for the writer: a block stemmed, or closing
    std::condition_variable written_cv_;  // for the main thread: a block written
    std::uint64_t read_ = 0;     // blocks read
    std::uint64_t taken_ = 0;    // blocks a worker took
    std::uint64_t written_ = 0;  // blocks written
    bool closing_ = false;
    unsigned starting_ = 0;      // threads still making their handle and cache
    bool ready_ = true;
    bool stopped_ = false;       // out of memory or the output failed: read no more
    bool output_failed_ = false;
    int status_ = 0;
};

Pipeline::Pipeline(const StemOptions &options) {
    const unsigned n = options.threads < 1 ? 1 : options.threads;
    for (unsigned i = 0; i < n; i++) workers_.push_back(std::make_unique<Worker>());
    // Two blocks a worker and two more: one being stemmed while the next
    // waits, so that no worker idles while the main thread reads.
    slots_ = std::vector<Slot>(n == 1 ? 1 : 2 * n + 2);
    if (n == 1) {
        ready_ = workers_[0]->make(options);
        return;
    }
    starting_ = n;
    try {
        for (auto &w : workers_) {
            Worker *worker = w.get();
            threads_.emplace_back([this, worker, &options] { work(*worker, options); });
        }
        threads_.emplace_back([this] { write_blocks(); });
    } catch (...) {
        // A thread could not be started: the others are stopped and joined
        // before the error goes on.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        work_ready_.notify_all();
        block_done_.notify_all();
        for (std::thread &t : threads_) t.join();
        throw;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    written_cv_.wait(lock, [this] { return starting_ == 0; });
}

Pipeline::~Pipeline() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    work_ready_.notify_all();
    block_done_.notify_all();
    for (std::thread &t : threads_) t.join();
}

void Pipeline::work(Worker &worker, const StemOptions &options) {
    bool made = worker.make(options);
    std::unique_lock<std::mutex> lock(mutex_);
    if (!made) ready_ = false;
    if (--starting_ == 0) written_cv_.notify_one();
    for (;;) {
        work_ready_.wait(lock, [this] { return taken_ < read_ || closing_; });
        if (taken_ == read_) return;
        Slot &slot = slots_[taken_++ % slots_.size()];
        lock.unlock();
        bool ok = stem_lines(worker, slot.in.data(), slot.in.size(), slot.out);
        lock.lock();
        slot.failed = !ok;
        slot.done = true;
        block_done_.notify_one();
    }
}

void Pipeline::write_block(Slot &slot, std::unique_lock<std::mutex> &lock) {
    // Once the tool has stopped, the blocks still in flight are dropped.
    if (!stopped_) {
        lock.unlock();
        bool ok = write_all(STDOUT_FILENO, slot.out.data(), slot.out.size());
        // The lines before the one that failed are written; then stop.
        if (ok && slot.failed) std::fprintf(stderr, "vuverev: out of memory while stemming\n");
        lock.lock();
        if (!ok) output_failed_ = true;
        if (!ok || slot.failed) {
            stopped_ = true;
            status_ = 1;
        }
    }
    slot.in.shrink(block_size);
    slot.out.shrink(block_size);
    slot.done = slot.failed = false;
    written_++;
}

void Pipeline::write_blocks() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        Slot &slot = slots_[written_ % slots_.size()];
        block_done_.wait(lock, [&] { return slot.done || (closing_ && written_ == read_); });
        if (!slot.done) return;
        write_block(slot, lock);
        written_cv_.notify_one();
    }
}

void Pipeline::drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (threads_.empty()) {
        while (written_ < read_) write_block(slots_[written_ % slots_.size()], lock);
        return;
    }
    written_cv_.wait(lock, [this] { return written_ == read_; });
}

bool Pipeline::stopped() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopped_;
}

int Pipeline::status() {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
}

bool Pipeline::output_failed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_failed_;
}

bool Pipeline::stem_file(int fd, const char *path) {
    Worker *inline_worker = threads_.empty() ? workers_[0].get() : nullptr;
    BlockReader reader(fd);
    for (;;) {
        Slot *slot;
        {
            // Wait for the slot of the next block to be free.
            std::unique_lock<std::mutex> lock(mutex_);
            written_cv_.wait(lock, [this] { return read_ - written_ < slots_.size() || stopped_; });
            if (stopped_) return false;
            slot = &slots_[read_ % slots_.size()];
        }
        // The slot is the main thread's until the block is counted as read.
        switch (reader.next(slot->in)) {
            case BlockReader::lines:
                if (inline_worker != nullptr) {
                    slot->failed = !stem_lines(*inline_worker, slot->in.data(), slot->in.size(), slot->out);
                    slot->done = true;
                    std::unique_lock<std::mutex> lock(mutex_);
                    read_++;
                    write_block(*slot, lock);
                } else {
                    {
                        std::lock_guard<std::mutex> lock(mutex_);
                        read_++;
                    }
                    work_ready_.notify_one();
                }
                continue;
            case BlockReader::end:
                return true;
            case BlockReader::read_error: {
                int error = errno;
                drain();
                if (stopped()) return false;
                std::fprintf(stderr, "vuverev: cannot read %s: %s\n", path, std::strerror(error));
                std::lock_guard<std::mutex> lock(mutex_);
                status_ = 1;
                return true;
            }
            case BlockReader::no_memory: {
                drain();
                std::lock_guard<std::mutex> lock(mutex_);
                if (!stopped_) std::fprintf(stderr, "vuverev: out of memory while reading %s\n", path);
                stopped_ = true;
                status_ = 1;
                return false;
            }
        }
    }
}

}  // namespace

int stem_files(const StemOptions &options, const std::vector<const char *> &paths) {
    int status = 0;
    bool output_failed = false;
    {
        Pipeline pipeline(options);
        if (!pipeline.ready()) {
            std::fprintf(stderr, "vuverev: out of memory while making %u stemmers\n", options.threads);
            return 1;
        }
        static const char *const standard_input[] = {"-"};
        const char *const *first = paths.empty() ? standard_input : paths.data();
        const std::size_t count = paths.empty() ? 1 : paths.size();
        for (std::size_t i = 0; i < count; i++) {
            const char *path = first[i];
            const bool from_stdin = std::strcmp(path, "-") == 0;
            int fd = from_stdin ? STDIN_FILENO : ::open(path, O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                int error = errno;
                pipeline.drain();
                std::fprintf(stderr, "vuverev: cannot read %s: %s\n", path, std::strerror(error));
                status = 1;
                continue;
            }
            bool go_on = pipeline.stem_file(fd, path);
            if (!from_stdin) ::close(fd);
            if (!go_on) break;
        }
        pipeline.drain();
        if (pipeline.status() != 0) status = pipeline.status();
        output_failed = pipeline.output_failed();
    }
    if (output_failed) std::fprintf(stderr, "vuverev: cannot write the output\n");
    return status;
}

}  // namespace vuverev_cli
