# stem_words() stems each distinct word of its input once and hands the
# stem to every element that has it: the result must be, element for
# element, what stemming each word on its own gives, with repeats, missing
# values, names, kept and overridden words and words in other encodings.

one_by_one <- function(words, ...) {
    vapply(seq_along(words), function(i) {
        if (is.na(words[[i]])) NA_character_ else unname(stem_words(words[[i]], ...))
    }, "")
}
error_of <- function(expr) tryCatch({ expr; "" }, error = conditionMessage)

set.seed(20261225)
vocabulary <- c("pojkarna", "flickornas", "bilar", "hoppade", "kaktus", "stens",
                "\u00f6gonen", "k\u00e4rleksfullt", "\u00f6gon", "NA", "", "bil")
words <- sample(c(vocabulary, NA), 3000L, replace = TRUE)
names(words) <- paste0("w", seq_along(words))

# Repeats, missing values and names, in both variants.
for (encoding in list(NULL, "ISO_8859_1")) {
    stems <- stem_words(words, "swedish", encoding)
    expect_identical(names(stems), names(words), info = format(encoding))
    expect_identical(unname(stems), one_by_one(words, "swedish", encoding), info = format(encoding))
    expect_true(all(Encoding(stems[grepl("[^ -~]", stems)]) == "UTF-8"), info = format(encoding))
}
expect_identical(stem_words(c(NA, "bilar", NA, "bilar", NA), "sv"), c(NA, "bil", NA, "bil", NA))
expect_identical(stem_words(rep("bilar", 5L), "sv"), rep("bil", 5L))
expect_identical(stem_words(rep(NA_character_, 3L), "sv"), rep(NA_character_, 3L))

# Kept and overridden words among repeats, in either place they may fall.
keep <- c("bilar", "NA")
override <- c(hoppade = "hopp!", "\u00f6gonen" = "\u00f6ga")
listed <- stem_words(words, "swedish", keep = keep, override = override)
want <- one_by_one(words, "swedish")
want[words %in% keep] <- words[words %in% keep]
for (w in names(override)) want[!is.na(words) & words == w] <- override[[w]]
expect_identical(unname(listed), want)
expect_identical(names(listed), names(words))

# The same word marked latin1 and UTF-8 (two different strings to R) gets
# one stem, handed back as UTF-8; so does a repeated latin1 word, and an
# unmarked one in a UTF-8 locale.
latin1 <- iconv("k\u00e4rleksfullt", from = "UTF-8", to = "latin1")
mixed <- c(latin1, "k\u00e4rleksfullt", latin1, "bilar", latin1)
expect_identical(Encoding(mixed[1:2]), c("latin1", "UTF-8"))
for (encoding in list(NULL, "ISO_8859_1")) {
    stems <- stem_words(mixed, "swedish", encoding)
    expect_identical(stems, c(rep("k\u00e4rleksfull", 3L), "bil", "k\u00e4rleksfull"),
                     info = format(encoding))
    expect_true(all(Encoding(stems[-4L]) == "UTF-8"), info = format(encoding))
}
if (isTRUE(l10n_info()[["UTF-8"]])) {
    native <- c("\u00f6gon", "\u00f6gonen")
    Encoding(native) <- "unknown"
    expect_identical(stem_words(c(native, native), "sv"), rep("\u00f6gon", 4L))
    expect_identical(Encoding(stem_words(native, "sv")), c("UTF-8", "UTF-8"))
}

# Errors name the caller's first bad element, wherever its repeats are.
invalid <- "bil\xff"
Encoding(invalid) <- "UTF-8"
marked_bytes <- "uppl\u00f6st"
Encoding(marked_bytes) <- "bytes"
expect_identical(error_of(stem_words(c("bil", "bil", "k\u00e4rlek", invalid, "bil", invalid), "sv")),
                 "word 4 is not valid text in its declared encoding")
expect_identical(error_of(stem_words(c("bilar", "bilar", marked_bytes, marked_bytes), "sv")),
                 "word 3 is marked as \"bytes\": its encoding is unknown")
expect_identical(error_of(stem_words(c("bilar", "bilar", "\u0142\u00f3d\u017a", "bilar", "\u0142\u00f3d\u017a"),
                                     "sv", "ISO_8859_1")),
                 "word 3 (\"\u0142\u00f3d\u017a\") cannot be written in ISO_8859_1")

# The entry point itself: the distinct strings in the order they first
# appear, where each element's string is among them, and which of them are
# not ASCII.
distinct <- function(x) .Call("R_vk_distinct", x, PACKAGE = "Vuverev")
d <- distinct(c("b", "a", "b", NA, "\u00e5", "a", NA, "\u00e5"))
expect_identical(d, list(c("b", "a", NA, "\u00e5"), c(1L, 2L, 1L, 3L, 4L, 2L, 3L, 4L), 4L))
every <- c("x", "\u00e4", NA)
expect_identical(distinct(every), list(every, NULL, 2L))
expect_identical(distinct(character(0)), list(character(0), NULL, integer(0)))
# Enough distinct strings for the table to grow several times, each seen
# several times over.
many <- sample(sprintf("w%05d", 1:20000))
x <- sample(c(many, many, many, paste0(many[1:500], "\u00e9")))
d <- distinct(x)
expect_identical(d[[1L]][d[[2L]]], x)
expect_identical(d[[1L]], unique(x))
expect_identical(d[[3L]], which(grepl("\u00e9", d[[1L]])))
expect_true(nzchar(error_of(distinct(1:3))))
expect_true(nzchar(error_of(distinct(list("a")))))
# R refuses a call with another number of arguments.
expect_true(nzchar(error_of(.Call("R_vk_distinct", PACKAGE = "Vuverev"))))
expect_true(nzchar(error_of(.Call("R_vk_distinct", "a", "b", PACKAGE = "Vuverev"))))

# A word that is its own stem comes back marked as the caller asked.
stem_call <- function(words, code)
    .Call("R_stem_words", words, "swedish", character(0), character(length(words)), code,
          PACKAGE = "Vuverev")
own <- c("\u00f6gon", "kaktus")
expect_identical(stem_call(own, 1L), own)
expect_identical(Encoding(stem_call(own, 1L)), c("UTF-8", "unknown"))
expect_identical(Encoding(stem_call(own, 2L)), c("latin1", "unknown"))
expect_identical(Encoding(stem_call(own, 3L)), c("bytes", "unknown"))
expect_identical(charToRaw(stem_call(own, 3L)[1L]), charToRaw(own[1L]))
