# A long stemming call can be interrupted: R gets control back, the call
# stops part way, and the stemmer handle it held is released.  Each case
# runs in a child R process, which starts a call long enough that it could
# not finish before the interrupt (its length is sized from a short probe
# call) and reports what it saw; the interrupt is an elapsed-time limit set
# in the child, or SIGINT (Ctrl-C) sent by this process once the child has
# started the call.

if (.Platform$OS.type != "unix")
    exit_file("SIGINT and the child processes need a Unix system")

child_code <- '
args <- commandArgs(trailingOnly = TRUE)
library(Vuverev, lib.loc = args[1])
how <- args[2]
pid_file <- args[3]
report <- args[4]
call_stemmer <- function(words, result)
    .Call("R_stem_words", words, "swedish", character(0), result, 1L, PACKAGE = "Vuverev")

# About 20 seconds of stemming, going by a probe; the interrupt comes after
# one second at most.  Long words keep the vectors small.
word <- strrep("pojkarnas", 3000)
probe <- rep(word, 1000L)
seconds <- system.time(call_stemmer(probe, character(length(probe))))[["elapsed"]]
n <- as.integer(min(1e7, max(1e5, 20 * length(probe) / max(seconds, 1e-3))))
words <- rep(word, n)
result <- character(n)

if (how == "time limit") {
    setTimeLimit(elapsed = 1)
} else {
    writeLines(as.character(Sys.getpid()), paste0(pid_file, ".new"))
    file.rename(paste0(pid_file, ".new"), pid_file)
}
outcome <- tryCatch({
    call_stemmer(words, result)
    "finished"
}, interrupt = function(e) "interrupted",
   error = function(e) paste("error:", conditionMessage(e)))
setTimeLimit()

stemmed <- sum(result != "")
writeLines(c(outcome,
             if (stemmed > 0L && stemmed < n) "stopped part way" else paste(stemmed, "of", n, "stemmed"),
             paste("open handles:", .Call("R_vk_open_handles", PACKAGE = "Vuverev")),
             paste(stem_words(c("pojkarna", "flickornas"), "sv"), collapse = " ")),
           paste0(report, ".new"))
file.rename(paste0(report, ".new"), report)
'

# Waits for the file a child writes; NULL if it never comes (a generous
# bound, so that a broken child fails the test rather than hanging it).
wait_for <- function(path, bound = 120) {
    for (i in seq_len(bound * 20)) {
        if (file.exists(path)) return(readLines(path))
        Sys.sleep(0.05)
    }
    NULL
}

run_child <- function(how) {
    dir <- tempfile("vuverev-interrupt-")
    dir.create(dir)
    on.exit(unlink(dir, recursive = TRUE))
    script <- file.path(dir, "child.R")
    pid_file <- file.path(dir, "pid")
    report <- file.path(dir, "report")
    writeLines(child_code, script)
    system2(file.path(R.home("bin"), "Rscript"),
            c("--vanilla", shQuote(script), shQuote(dirname(find.package("Vuverev"))),
              shQuote(how), shQuote(pid_file), shQuote(report)),
            stdout = file.path(dir, "out"), stderr = file.path(dir, "out"), wait = FALSE)
    if (how == "SIGINT") {
        pid <- wait_for(pid_file)
        if (is.null(pid)) return("the child did not start the call")
        Sys.sleep(0.5)  # well into the call
        tools::pskill(as.integer(pid), tools::SIGINT)
    }
    lines <- wait_for(report)
    if (is.null(lines)) c("no report", readLines(file.path(dir, "out"))) else lines
}

for (case in list(list(how = "time limit", outcome = "error: reached elapsed time limit"),
                  list(how = "SIGINT", outcome = "interrupted"))) {
    expect_identical(run_child(case$how),
                     c(case$outcome, "stopped part way", "open handles: 0", "pojk flick"),
                     info = case$how)
}

# Between calls no handle is open, after a call that ended normally or by
# an error.
expect_identical(.Call("R_vk_open_handles", PACKAGE = "Vuverev"), 0L)
stem_words("pojkarna", "sv")
try(stem_words("pojkarna", "klingon"), silent = TRUE)
expect_identical(.Call("R_vk_open_handles", PACKAGE = "Vuverev"), 0L)
