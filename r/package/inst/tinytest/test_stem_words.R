# stem_words() and stemmer_algorithms(), as people call them.  Stems are
# checked with Swedish; every other algorithm is only known to be listed.

cases <- data.frame(
    word = c("pojkarna", "flickornas", "bilar", "hoppade", "kaktus", "stens",
             "\u00f6gonen", "k\u00e4rleksfullt", "uppl\u00f6st", "", "bil"),
    stem = c("pojk", "flick", "bil", "hopp", "kaktus", "sten",
             "\u00f6gon", "k\u00e4rleksfull", "uppl\u00f6s", "", "bil"),
    stringsAsFactors = FALSE
)
non_ascii <- grepl("[^ -~]", cases$stem)

# Both variants give the same stems, handed back as UTF-8.
for (encoding in list(NULL, "UTF_8", "ISO_8859_1")) {
    stems <- stem_words(cases$word, language = "swedish", encoding = encoding)
    expect_identical(stems, cases$stem, info = paste("encoding", format(encoding)))
    expect_true(all(Encoding(stems[non_ascii]) == "UTF-8"),
                info = paste("encoding", format(encoding)))
}

# Input marked latin1 is read as the characters it holds, in either variant.
latin1_words <- iconv(cases$word, from = "UTF-8", to = "latin1")
expect_true(any(Encoding(latin1_words) == "latin1"))
expect_identical(stem_words(latin1_words, "swedish"), cases$stem)
expect_identical(stem_words(latin1_words, "swedish", "ISO_8859_1"), cases$stem)

# The aliases name the same algorithm.
expect_identical(stem_words(cases$word, "sv"), cases$stem)
expect_identical(stem_words(cases$word, "swe"), cases$stem)

# Missing values stay missing, names and length are kept.
expect_identical(
    stem_words(c(boys = "pojkarna", none = NA, girls = "flickornas"), "swedish"),
    c(boys = "pojk", none = NA, girls = "flick"))
expect_identical(stem_words(c(NA_character_, "NA"), "swedish", "ISO_8859_1"),
                 c(NA, "NA"))
expect_identical(stem_words(character(0), "swedish"), character(0))

# Names that are not offered, even for no words at all.
expect_error(stem_words("pojkarna", "klingon"), "^cannot create stemmer object$")
expect_error(stem_words(character(0), "klingon"), "^cannot create stemmer object$")
expect_error(stem_words("pojkarna", "Swedish"), "^cannot create stemmer object$")
expect_error(stem_words("pojkarna", "swedish", "KOI8_R"), "^cannot create stemmer object$")
expect_error(stem_words("pojkarna", "swedish", "latin1"), "encoding")
expect_error(stem_words("pojkarna", c("swedish", "sv")), "language")
expect_error(stem_words("pojkarna", NA_character_), "language")

# Words that cannot be read as text, or not written in the variant's encoding.
expect_error(stem_words(factor("pojkarna"), "swedish"), "words")
expect_error(stem_words("\u0142\u00f3d\u017a", "swedish", "ISO_8859_1"), "word 1")
expect_identical(stem_words("\u0142\u00f3d\u017a", "swedish"), "\u0142\u00f3d\u017a")
expect_error(stem_words(c("bil", "bil\xff"), "swedish"), "word 2")
invalid_utf8 <- "bil\xff"
Encoding(invalid_utf8) <- "UTF-8"
expect_error(stem_words(c("bil", invalid_utf8), "swedish"), "word 2")
marked_bytes <- "uppl\u00f6st"
Encoding(marked_bytes) <- "bytes"
expect_error(stem_words(marked_bytes, "swedish"), "bytes")

# The list of algorithms: distinct names in order, each one usable.
algorithms <- stemmer_algorithms()
expect_true(is.character(algorithms))
expect_true("swedish" %in% algorithms)
expect_false(anyNA(algorithms) || anyDuplicated(algorithms) > 0)
expect_false(is.unsorted(algorithms, strictly = TRUE))
expect_false("sv" %in% algorithms)
for (algorithm in algorithms) {
    expect_identical(stem_words(character(0), algorithm), character(0), info = algorithm)
}
