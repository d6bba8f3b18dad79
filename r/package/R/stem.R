# Stemming from R: the two functions people call, over the native entry
# points of the Vuverev module (found by name, hence PACKAGE = "Vuverev").

# The encodings an algorithm variant may read: the name iconv knows each by,
# and the code the native side marks the stems with (1 = UTF-8, 2 = latin1,
# 3 = bytes; R has no mark for the other single-byte encodings).
variant_encodings <- list(
    UTF_8      = list(iconv = "UTF-8",      mark = 1L),
    ISO_8859_1 = list(iconv = "latin1",     mark = 2L),
    ISO_8859_2 = list(iconv = "ISO-8859-2", mark = 3L),
    KOI8_R     = list(iconv = "KOI8-R",     mark = 3L)
)

stemmer_algorithms <- function() {
    .Call("R_vk_stemmer_list", PACKAGE = "Vuverev")
}

stem_words <- function(words, language = "english", encoding = NULL,
                       keep = NULL, override = NULL) {
    if (!is.character(words))
        stop("'words' must be a character vector")
    if (!is.character(language) || length(language) != 1L || is.na(language))
        stop("'language' must be one algorithm name or alias")
    if (is.null(encoding))
        encoding <- "UTF_8"
    if (!is.character(encoding) || length(encoding) != 1L || is.na(encoding) ||
        !(encoding %in% names(variant_encodings)))
        stop("'encoding' must be NULL or one of ",
             paste0("\"", names(variant_encodings), "\"", collapse = ", "))
    variant <- variant_encodings[[encoding]]
    fixed <- fixed_words(keep, override)

    # Text repeats its words: each distinct word is converted and stemmed
    # once, and its stem handed to every element that has it.  Only the
    # words that are not ASCII may need converting to UTF-8.
    distinct <- .Call("R_vk_distinct", words, PACKAGE = "Vuverev")
    text <- distinct[[1L]]
    at <- distinct[[2L]]    # NULL when every word is distinct
    wide <- distinct[[3L]]  # NULL when not known
    if (is.null(wide)) {
        text <- as_utf8(text, "word", at = at)
    } else if (length(wide) > 0L) {
        text[wide] <- as_utf8(text[wide], "word", at = at, positions = wide)
    }
    input <- in_variant_encoding(text, variant$iconv, encoding, at)
    stems <- .Call("R_stem_words", input, language, encoding,
                   character(length(input)), variant$mark, PACKAGE = "Vuverev")
    # Single-byte stems come back as that encoding's bytes; hand them out as
    # UTF-8 like every other result.
    if (encoding != "UTF_8")
        stems <- iconv(stems, from = variant$iconv, to = "UTF-8")
    if (length(fixed$words) > 0L) {
        listed <- match(text, fixed$words)
        hit <- !is.na(listed)
        stems[hit] <- fixed$output[listed[hit]]
    }
    if (!is.null(at))
        stems <- stems[at]
    names(stems) <- names(words)
    stems
}

# The words of `keep` and `override` and what each is written as, in UTF-8:
# a kept word as itself, an overridden one as the stem given.  A value of
# the wrong kind, or a word given two stems or both kept and given a stem,
# is an error naming the element.
fixed_words <- function(keep, override) {
    if (is.null(keep))
        keep <- character(0)
    if (!is.character(keep))
        stop("'keep' must be NULL or a character vector")
    if (anyNA(keep))
        stop(sprintf("element %d of 'keep' is missing", which(is.na(keep))[1L]))
    keep <- unique(as_utf8(keep, "element", "of 'keep'"))

    if (is.null(override))
        override <- character(0)
    if (!is.character(override))
        stop("'override' must be NULL or a named character vector (names are words, values stems)")
    words <- names(override)
    if (is.null(words)) {
        if (length(override) > 0L)
            stop("'override' must be named: the names are the words, the values their stems")
        words <- character(0)
    }
    nameless <- is.na(words) | words == ""
    if (any(nameless))
        stop(sprintf("element %d of 'override' has no name (the word)", which(nameless)[1L]))
    if (anyNA(override))
        stop(sprintf("element %d of 'override' (\"%s\") has a missing stem",
                     which(is.na(override))[1L], words[which(is.na(override))[1L]]))
    if (any(override == ""))
        stop(sprintf("element %d of 'override' (\"%s\") has an empty stem",
                     which(override == "")[1L], words[which(override == "")[1L]]))
    words <- as_utf8(words, "name", "of 'override'")
    stems <- as_utf8(unname(override), "element", "of 'override'")
    twice <- duplicated(words)
    if (any(twice)) {
        i <- which(twice)[1L]
        stop(sprintf("elements %d and %d of 'override' both give a stem for \"%s\"",
                     match(words[i], words), i, words[i]))
    }
    both <- words %in% keep
    if (any(both))
        stop(sprintf("\"%s\" is in 'keep' and is given a stem in 'override' (element %d)",
                     words[both][1L], which(both)[1L]))
    list(words = c(keep, words), output = c(keep, stems))
}

# The strings as UTF-8.  Missing values stay missing; a string that cannot
# be read as text is an error rather than a silent NA, naming the element
# as "<what> <i> <where>".  When `x` is some of the caller's strings, i is
# the caller's: `positions` (unless NULL) gives the position of each string
# of `x` among the distinct strings, and `at` (unless NULL) the position
# among those of each of the caller's (see R_vk_distinct).
as_utf8 <- function(x, what, where = "", at = NULL, positions = NULL) {
    declared <- Encoding(x)
    # Nothing to convert when no string is marked latin1 or "bytes", the
    # others (ASCII, marked UTF-8 or native) are UTF-8 as they are, and all
    # are valid: the common case, which then costs no copy.
    if (utf8_locale() && !any(declared == "latin1" | declared == "bytes") && all(validUTF8(x)))
        return(x)
    present <- !is.na(x)
    first <- function(bad) {
        i <- which(bad)[1L]
        if (!is.null(positions)) i <- positions[i]
        if (!is.null(at)) i <- match(i, at)
        i
    }
    where <- if (nzchar(where)) paste0(" ", where) else ""
    bytes <- present & declared == "bytes"
    if (any(bytes))
        stop(sprintf("%s %d%s is marked as \"bytes\": its encoding is unknown",
                     what, first(bytes), where))
    # Strings in the native encoding go through iconv, which gives NA for
    # bytes that are not valid there (enc2utf8 would rewrite them as "<xx>");
    # strings marked latin1 or UTF-8 through enc2utf8, which honours the mark.
    native <- declared == "unknown"
    text <- x
    text[native] <- iconv(x[native], from = "", to = "UTF-8")
    text[!native] <- enc2utf8(x[!native])
    invalid <- present & (is.na(text) | !validUTF8(text))
    if (any(invalid))
        stop(sprintf("%s %d%s is not valid text in its declared encoding",
                     what, first(invalid), where))
    text
}

# Whether the native encoding is UTF-8 (so that unmarked strings are UTF-8).
utf8_locale <- function() isTRUE(l10n_info()[["UTF-8"]])

# UTF-8 words as the bytes the variant reads: as they are, or converted to
# its single-byte encoding.  A word that encoding cannot represent is an
# error rather than a silent NA, naming the first word of the caller's
# vector that has it: `text` holds the distinct words, and `at` (unless
# NULL) the position in `text` of each word of the caller's.
in_variant_encoding <- function(text, to, encoding, at = NULL) {
    if (to == "UTF-8")
        return(text)
    converted <- iconv(text, from = "UTF-8", to = to)
    lost <- !is.na(text) & is.na(converted)
    if (any(lost)) {
        i <- which(lost)[1L]
        word <- if (is.null(at)) i else match(i, at)
        stop(sprintf("word %d (\"%s\") cannot be written in %s", word, text[i], encoding))
    }
    converted
}
