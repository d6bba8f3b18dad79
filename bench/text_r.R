# Times R's stem_words over running text: for each algorithm named, the
# tokens of TEXT_DIR/ALGORITHM.txt as one character vector (UTF-8), stemmed
# with one call; prints the algorithm, the number of tokens and the seconds
# of a call (elapsed time, the fastest of RUNS measurements: on a machine
# doing other work too, the one least disturbed), tab-separated.
# Reading the file is not timed.  Needs the package Vuverev on the library path.
#
#   Rscript bench/text_r.R TEXT_DIR RUNS ALGORITHM...
args <- commandArgs(trailingOnly = TRUE)
text_dir <- args[1]
runs <- as.integer(args[2])
library(Vuverev)
# One measurement: the elapsed seconds of `reps` calls, per call.
per_call <- function(tokens, algorithm, reps) {
    t <- system.time(for (i in seq_len(reps)) stem_words(tokens, language = algorithm),
                     gcFirst = TRUE)[["elapsed"]]
    t / reps
}
for (algorithm in args[-(1:2)]) {
    tokens <- readLines(file.path(text_dir, paste0(algorithm, ".txt")), encoding = "UTF-8")
    stems <- stem_words(tokens, language = algorithm)  # warm-up
    stopifnot(length(stems) == length(tokens), !anyNA(stems))
    # Enough calls in each measurement for a quarter of a second, as R's
    # clock counts milliseconds.
    reps <- max(1L, as.integer(ceiling(0.25 / max(per_call(tokens, algorithm, 1L), 0.001))))
    seconds <- vapply(seq_len(runs), function(i) per_call(tokens, algorithm, reps), numeric(1))
    cat(algorithm, length(tokens), sprintf("%.6f", min(seconds)), sep = "\t")
    cat("\n")
}
