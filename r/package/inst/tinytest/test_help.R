# The help page ?Vuverev has a table of the algorithms, written from the
# registry's source when the package is staged: it must list every
# algorithm the package offers, names that work, and exactly the encodings
# each is offered in.

rd <- tools::Rd_db("Vuverev", lib.loc = dirname(find.package("Vuverev")))[["Vuverev-package.Rd"]]
expect_false(is.null(rd))
page <- paste(as.character(rd), collapse = "")
table_text <- regmatches(page, regexpr("(?s)\\\\tabular\\{lll\\}\\{.*?\\n\\s*\\}", page, perl = TRUE))
rows <- trimws(strsplit(table_text, "\\cr", fixed = TRUE)[[1]])
rows <- rows[grepl("\\tab", rows, fixed = TRUE) & !grepl("\\strong", rows, fixed = TRUE)]
cells <- lapply(strsplit(rows, "\\tab", fixed = TRUE), trimws)
listed <- vapply(cells, `[[`, "", 1L)

expect_identical(sort(listed), stemmer_algorithms())

all_encodings <- c("UTF_8", "ISO_8859_1", "ISO_8859_2", "KOI8_R")
offered <- function(language, encoding)
    tryCatch({ stem_words(character(0), language, encoding); TRUE }, error = function(e) FALSE)
for (row in cells) {
    algorithm <- row[[1L]]
    names <- strsplit(row[[2L]], ", ", fixed = TRUE)[[1]]
    encodings <- strsplit(row[[3L]], ", ", fixed = TRUE)[[1]]
    expect_true(algorithm %in% names, info = algorithm)
    for (name in names)
        expect_true(offered(name, "UTF_8"), info = paste(algorithm, name))
    expect_identical(sort(encodings),
                     sort(all_encodings[vapply(all_encodings, offered, TRUE, language = algorithm)]),
                     info = algorithm)
}
