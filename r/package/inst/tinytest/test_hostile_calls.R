# Over a thousand calls of stem_words() and of the two native entry points
# with generated arguments, most of them wrong: each call must either raise
# an R error or give the right stems, never crash or hand back a wrong or
# stale stem.

set.seed(20261224)

invalid_utf8 <- "k\xe4rlek"
Encoding(invalid_utf8) <- "UTF-8"
marked_latin1 <- iconv("k\u00e4rleksfullt", from = "UTF-8", to = "latin1")
marked_bytes <- "pojkarna"
Encoding(marked_bytes) <- "bytes"
long_word <- paste0(strrep("ta", 200000L), "pojkarna")

# Values of every kind a careless caller might pass.
odd_values <- list(
    NULL, NA, NA_character_, NA_integer_, TRUE, 1L, 2.5, -1L, 0L, 4L, 1:3, c(1L, 2L),
    integer(0), character(0), "", "swedish", "sv", "UTF_8", "ISO_8859_1", "KOI8_R",
    "ISO_8859_2", "Swedish", "utf-8", c("swedish", "english"), c(NA, "swedish"),
    as.raw(1:3), raw(0), list("pojkarna"), list(), factor("pojkarna"),
    c("pojkarna", NA, "flickornas"), invalid_utf8, marked_latin1, marked_bytes,
    long_word, strrep("x", 100000L), "\u043a\u043d\u0438\u0433\u0430\u043c\u0438",
    c(a = "bilar", b = "hoppade"), matrix(c("bilar", "stens"), 1L), 1i,
    quote(x), function() "bilar", new.env(), as.list(c("bilar", "stens"))
)
pick <- function() odd_values[[sample.int(length(odd_values), 1L)]]

# The stem of one word by the plain, well-formed call.
reference <- function(word, language, encoding) {
    if (is.na(word)) return(NA_character_)
    stem_words(word, language, encoding)
}

algorithm_of <- function(language) {
    if (is.character(language) && length(language) == 1L && !is.na(language) &&
        language %in% c("swedish", "sv")) "swedish" else NA
}

errors <- 0L
answers <- 0L

# stem_words(): a result must hold the reference stem of every word.
for (i in seq_len(700L)) {
    words <- pick()
    language <- if (runif(1) < 0.5) "swedish" else pick()
    encoding <- if (runif(1) < 0.5) NULL else pick()
    out <- tryCatch(stem_words(words, language, encoding), error = function(e) e)
    if (inherits(out, "error")) {
        errors <- errors + 1L
        next
    }
    answers <- answers + 1L
    expect_true(is.character(out) && length(out) == length(words), info = paste("call", i))
    expect_identical(names(out), names(words), info = paste("call", i))
    algorithm <- algorithm_of(language)
    expect_false(is.na(algorithm), info = paste("call", i, "accepted an odd language"))
    want <- vapply(seq_along(words), function(k) reference(words[[k]], algorithm, encoding), "")
    expect_identical(unname(out), want, info = paste("call", i))
}

# The native entry point, given what stem_words() would never pass.
codes <- list(0L, 1L, 2L, 3L, 4L, -1L, NA_integer_, 1, "1", integer(0), c(1L, 5L), NULL, TRUE)
for (i in seq_len(700L)) {
    words <- pick()
    language <- if (runif(1) < 0.5) "swedish" else pick()
    encoding <- if (runif(1) < 0.5) character(0) else pick()
    result <- switch(sample.int(5L, 1L),
                     character(if (is.character(words)) length(words) else 1L),
                     character(0), pick(), c("x", "y", "z", "w"),
                     rep(NA_character_, 50L))
    code <- codes[[sample.int(length(codes), 1L)]]
    before <- result
    out <- tryCatch(.Call("R_stem_words", words, language, encoding, result, code,
                          PACKAGE = "Vuverev"),
                    error = function(e) e)
    if (inherits(out, "error")) {
        errors <- errors + 1L
        next
    }
    answers <- answers + 1L
    # Accepted only with words and a result long enough, both character.
    expect_true(is.character(words) && is.character(out) && length(out) >= length(words),
                info = paste("native call", i))
    n <- length(words)
    for (k in seq_len(n)) {
        if (is.na(words[k])) {
            expect_true(is.na(out[k]), info = paste("native call", i, "word", k))
        } else if (validUTF8(words[k]) && code[1L] %in% c(0L, 1L) &&
                   (length(encoding) == 0L || identical(encoding, "") ||
                    identical(encoding, "UTF_8") ||
                    (length(encoding) > 1L && encoding[1L] %in% c("", "UTF_8")))) {
            expect_identical(enc2utf8(out[k]), reference(enc2utf8(words[k]), "swedish", NULL),
                             info = paste("native call", i, "word", k))
        }
    }
    if (length(out) > n)
        expect_identical(out[-seq_len(n)], before[-seq_len(n)], info = paste("native call", i))
}

# The list of algorithms takes no arguments; given some, R refuses the call.
for (args in list(list(), list(1L), list("x", "y"))) {
    out <- tryCatch(do.call(.Call, c(list("R_vk_stemmer_list"), args, PACKAGE = "Vuverev")),
                    error = function(e) e)
    if (length(args) == 0L) expect_identical(out, stemmer_algorithms()) else
        expect_true(inherits(out, "error"), info = paste(length(args), "arguments"))
}

# Both kinds of outcome occurred, and the calls were made.
expect_true(errors > 100L && answers > 100L)
expect_true(errors + answers >= 1400L)
