# Times R's stem_words on a list of words in which every word is distinct
# (one a line, UTF-8), so that each is stemmed and most stems are new R
# strings, and the two native calls it makes: finding the distinct words
# (R_vk_distinct) and stemming them (R_stem_words).  Each call is timed on
# its own after a garbage collection, so that none of them pays for garbage
# left by another; prints the fastest and the median of RUNS calls in
# nanoseconds a word.  Reading the file is not timed.  Needs the package
# Vuverev on the library path.
#
#   Rscript bench/distinct_r.R FILE [RUNS [ALGORITHM]]     (default: 15 english)
args <- commandArgs(trailingOnly = TRUE)
file <- args[1]
runs <- if (length(args) >= 2) as.integer(args[2]) else 15L
algorithm <- if (length(args) >= 3) args[3] else "english"
library(Vuverev)
words <- readLines(file, encoding = "UTF-8")
n <- length(words)
stopifnot(!anyDuplicated(words))
stems <- stem_words(words, algorithm)  # warm-up
cat(sprintf("%d words, %d stems equal to their word, %d distinct stems\n",
            n, sum(stems == words), length(unique(stems))))

calls <- list(
    stem_words = function() stem_words(words, algorithm),
    distinct = function() .Call("R_vk_distinct", words, PACKAGE = "Vuverev"),
    native = function() .Call("R_stem_words", words, algorithm, "UTF_8", character(n), 1L,
                              PACKAGE = "Vuverev"))
times <- matrix(NA_real_, runs, length(calls), dimnames = list(NULL, names(calls)))
for (r in seq_len(runs))
    for (k in names(calls))
        times[r, k] <- system.time(calls[[k]](), gcFirst = TRUE)[["elapsed"]] / n * 1e9
for (k in names(calls))
    cat(sprintf("%-10s  fastest %5.0f ns/word  median %5.0f ns/word\n",
                k, min(times[, k]), median(times[, k])))
