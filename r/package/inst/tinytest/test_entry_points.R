# The module's two native entry points, called as stem_words() calls them
# and as a careless caller might.

stem_call <- function(words, language = "swedish", encoding = character(0),
                      result = character(length(words)), encoding_code = 1L) {
    .Call("R_stem_words", words, language, encoding, result, encoding_code,
          PACKAGE = "Vuverev")
}
error_of <- function(expr) tryCatch({ expr; "" }, error = conditionMessage)

expect_identical(.Call("R_vk_stemmer_list", PACKAGE = "Vuverev"), stemmer_algorithms())

# A missing word gives a missing stem, not the stem of the letters "NA".
expect_identical(stem_call(c("pojkarna", NA, "NA")), c("pojk", NA, "NA"))

# No encoding name, an empty one and "UTF_8" all name the UTF-8 variant.
for (encoding in list(character(0), "", c("", "KOI8_R"), "UTF_8")) {
    expect_identical(stem_call("\u00f6gonen", encoding = encoding), "\u00f6gon",
                     info = paste(encoding, collapse = ","))
}

# The stems carry the encoding code given, over bytes left as they are.
latin1_word <- iconv("k\u00e4rleksfullt", from = "UTF-8", to = "latin1")
latin1_stem <- stem_call(latin1_word, encoding = "ISO_8859_1", encoding_code = 2L)
expect_identical(Encoding(latin1_stem), "latin1")
expect_identical(latin1_stem, "k\u00e4rleksfull")
bytes_stem <- stem_call(latin1_word, encoding = "ISO_8859_1", encoding_code = 3L)
expect_identical(Encoding(bytes_stem), "bytes")
expect_identical(charToRaw(bytes_stem), charToRaw(latin1_stem))
expect_identical(Encoding(stem_call("k\u00e4rleksfullt")), "UTF-8")

# A longer result keeps its elements beyond the words; it is the value.
expect_identical(stem_call("pojkarna", result = c("x", "y", "z")), c("pojk", "y", "z"))
expect_identical(stem_call(character(0), result = "x"), "x")

# The error for what the registry does not offer, word for word, even for
# no words; a missing name offers nothing either.
for (args in list(list("a", "klingon"),
                  list(character(0), "klingon"),
                  list("a", "swedish", "KOI8_R"),
                  list("a", "swedish", "utf-8"),
                  list("a", NA_character_),
                  list("a", "swedish", NA_character_))) {
    expect_identical(error_of(do.call(stem_call, args)), "cannot create stemmer object",
                     info = paste(format(args), collapse = " "))
}

# Arguments of the wrong type or too short raise an error, never a read or
# write out of bounds.
bad_calls <- list(
    words_number     = list(words = 1:2, result = character(2)),
    words_null       = list(words = NULL, result = character(1)),
    words_list       = list(words = list("a"), result = character(1)),
    language_empty   = list(words = "a", language = character(0)),
    language_null    = list(words = "a", language = NULL),
    language_number  = list(words = "a", language = 1L),
    encoding_null    = list(words = "a", encoding = NULL),
    encoding_number  = list(words = "a", encoding = 4L),
    result_short     = list(words = c("a", "b"), result = "x"),
    result_empty     = list(words = "a", result = character(0)),
    result_number    = list(words = "a", result = 1:3),
    result_list      = list(words = "a", result = list("x")),
    code_empty       = list(words = "a", encoding_code = integer(0)),
    code_double      = list(words = "a", encoding_code = 1),
    code_na          = list(words = "a", encoding_code = NA_integer_),
    code_unknown     = list(words = "a", encoding_code = 7L)
)
for (name in names(bad_calls)) {
    message <- error_of(do.call(stem_call, bad_calls[[name]]))
    expect_true(nzchar(message) && message != "cannot create stemmer object", info = name)
}

# A result that was too short is left as it was.
short <- c("x", "y")
error_of(stem_call(c("pojkarna", "bilar", "stens"), result = short))
expect_identical(short, c("x", "y"))

# Protection stays balanced: R warns of a stack imbalance otherwise.
expect_silent(stem_call(c("pojkarna", NA, "flickornas")))
expect_silent(.Call("R_vk_stemmer_list", PACKAGE = "Vuverev"))
