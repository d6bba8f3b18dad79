# keep and override: applied after stemming, compared with the words in
# UTF-8 whatever the variant and the declared encoding, and checked before
# anything is stemmed.

words <- c(a = "pojkarna", b = "flickornas", c = NA, d = "bilar",
           e = "k\u00e4rleksfullt", f = "NA")
latin1_words <- words
latin1_words[] <- iconv(words, from = "UTF-8", to = "latin1")
keep <- c("flickornas", "NA")
override <- c(bilar = "bilen", "k\u00e4rleksfullt" = "k\u00e4rlek")
expected <- c(a = "pojk", b = "flickornas", c = NA, d = "bilen",
              e = "k\u00e4rlek", f = "NA")

for (encoding in list(NULL, "ISO_8859_1")) {
    for (input in list(words, latin1_words)) {
        info <- paste("variant", format(encoding), "input", Encoding(input[["e"]]))
        stems <- stem_words(input, "swedish", encoding, keep = keep, override = override)
        expect_identical(stems, expected, info = info)
        expect_identical(Encoding(stems[["e"]]), "UTF-8", info = info)
    }
}

# keep and override given in latin1 match the same words.
latin1_override <- override
latin1_override[] <- iconv(override, from = "UTF-8", to = "latin1")
names(latin1_override) <- iconv(names(override), from = "UTF-8", to = "latin1")
expect_identical(
    stem_words(words, "sv", keep = iconv(keep, from = "UTF-8", to = "latin1"),
               override = latin1_override),
    expected)

# Empty lists change nothing, repeated kept words are fine, and words
# match exactly (no case folding, no partial match).
plain <- stem_words(words, "swedish")
expect_identical(stem_words(words, "swedish", keep = character(0), override = character(0)), plain)
expect_identical(stem_words(words, "swedish", keep = c("bilar", "bilar"))[["d"]], "bilar")
expect_identical(stem_words(c("Bilar", "bilarna", "bilar"), "swedish", keep = "bilar"),
                 c("Bil", "bil", "bilar"))
expect_identical(stem_words(character(0), "swedish", keep = "bilar"), character(0))

# Bad values raise an error naming the element, before any stemming (so
# also for no words at all).
invalid <- "bil\xff"
Encoding(invalid) <- "UTF-8"
marked_bytes <- "uppl\u00f6st"
Encoding(marked_bytes) <- "bytes"
unnamed_second <- c(bilar = "bil", "x")
na_name <- c("x", "y")
names(na_name) <- c("bilar", NA)
bad <- list(
    keep_number        = list(keep = 1:2, error = "'keep' must be NULL or a character vector"),
    keep_list          = list(keep = list("bilar"), error = "'keep' must be NULL or a character vector"),
    keep_missing       = list(keep = c("bilar", NA), error = "element 2 of 'keep' is missing"),
    keep_invalid       = list(keep = c("bilar", invalid), error = "element 2 of 'keep' is not valid text"),
    keep_bytes         = list(keep = marked_bytes, error = "element 1 of 'keep' is marked as \"bytes\""),
    override_unnamed   = list(override = "bil", error = "'override' must be named"),
    override_number    = list(override = c(bilar = 1), error = "'override' must be NULL or a named character vector"),
    override_factor    = list(override = factor(c(bilar = "bil")), error = "'override' must be NULL or a named character vector"),
    override_no_name   = list(override = unnamed_second, error = "element 2 of 'override' has no name"),
    override_na_name   = list(override = na_name, error = "element 2 of 'override' has no name"),
    override_na_stem   = list(override = c(bilar = NA_character_),
                              error = "element 1 of 'override' (\"bilar\") has a missing stem"),
    override_empty     = list(override = c(bilar = ""),
                              error = "element 1 of 'override' (\"bilar\") has an empty stem"),
    override_invalid   = list(override = c(bilar = invalid), error = "element 1 of 'override' is not valid text"),
    override_twice     = list(override = c(bilar = "bil", stens = "sten", bilar = "bilen"),
                              error = "elements 1 and 3 of 'override' both give a stem for \"bilar\""),
    override_same_twice = list(override = c(bilar = "bil", bilar = "bil"),
                               error = "elements 1 and 2 of 'override' both give a stem for \"bilar\""),
    override_encodings = list(override = structure(c("a", "b"), names = c("k\u00e4rlek", iconv("k\u00e4rlek", "UTF-8", "latin1"))),
                              error = "elements 1 and 2 of 'override' both give a stem"),
    kept_and_overridden = list(keep = c("stens", "bilar"), override = c(bilar = "bil"),
                               error = "\"bilar\" is in 'keep' and is given a stem in 'override' (element 1)")
)
for (name in names(bad)) {
    case <- bad[[name]]
    for (input in list(words, character(0))) {
        expect_error(stem_words(input, "swedish", keep = case$keep, override = case$override),
                     case$error, fixed = TRUE, info = name)
    }
}
