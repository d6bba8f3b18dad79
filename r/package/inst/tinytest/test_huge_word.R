# A word of 10 MB gets the right stem, in memory bounded by a small multiple
# of its size: the process's peak resident size grows by less than ten times
# the word (the word, its UTF-8 and variant copies, the stem, the result).

peak_kib <- function() {
    status <- readLines("/proc/self/status")
    as.numeric(sub("^VmHWM:\\s*([0-9]+) kB$", "\\1", grep("^VmHWM:", status, value = TRUE)))
}

front <- strrep("ta", 5L * 1024L * 1024L)
word <- paste0(front, "pojkarna")
if (file.exists("/proc/self/status")) {
    gc()
    before <- peak_kib()
    stem <- stem_words(word, "swedish")
    grown <- peak_kib() - before
    expect_identical(stem, paste0(front, "pojk"))
    expect_true(grown < 10 * nchar(word, "bytes") / 1024, info = paste(grown, "KiB"))
}
expect_identical(stem_words(c(word, "bilar"), "sv", "ISO_8859_1"), c(paste0(front, "pojk"), "bil"))
