// The stemming loop of the command-line tool: input is read in blocks of
// whole lines, each block is stemmed line by line into an output block, and
// the output blocks are written in input order.  With one thread that is a
// plain loop; with more, the main thread reads and writes while the workers
// stem, each with its own handle and cache, and a fixed number of blocks is
// in flight at any time, so memory does not depend on the size of the input.
#ifndef VUVEREV_CLI_PIPELINE_H
#define VUVEREV_CLI_PIPELINE_H

#include <vector>

#include <vuverev/registry.h>

#include "fixed_words.h"

namespace vuverev_cli {

struct StemOptions {
    // The algorithm and encoding, known to be offered.
    const char *language = nullptr;
    const char *encoding = nullptr;
    unsigned threads = 1;
    const FixedWords *fixed = nullptr;
    bool cache = true;
};

// Stems the lines of each path in turn ("-" is standard input) to standard
// output.  A file that cannot be read is reported (after the output of the
// files before it) and skipped.  Returns the exit status: 0, or 1 when a
// file could not be read, memory ran out (the tool then stops) or the
// output could not be written.
int stem_files(const StemOptions &options, const std::vector<const char *> &paths);

}  // namespace vuverev_cli

#endif
