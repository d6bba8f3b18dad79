# Stemming from R: the two functions people call, over the two native entry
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

stem_words <- function(words, language = "english", encoding = NULL) {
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

    input <- in_variant_encoding(words, variant$iconv, encoding)
    stems <- .Call("R_stem_words", input, language, encoding,
                   character(length(input)), variant$mark, PACKAGE = "Vuverev")
    # Single-byte stems come back as that encoding's bytes; hand them out as
    # UTF-8 like every other result.
    if (encoding != "UTF_8")
        stems <- iconv(stems, from = variant$iconv, to = "UTF-8")
    names(stems) <- names(words)
    stems
}

# The words as the bytes the variant reads: first UTF-8, then, for a
# single-byte variant, converted to its encoding.  Missing values stay
# missing; a word that cannot be read or represented is an error rather than
# a silent NA.
in_variant_encoding <- function(words, to, encoding) {
    present <- !is.na(words)
    first <- function(bad) which(bad)[1L]
    declared <- Encoding(words)
    bytes <- present & declared == "bytes"
    if (any(bytes))
        stop(sprintf("word %d is marked as \"bytes\": its encoding is unknown",
                     first(bytes)))
    # Strings in the native encoding go through iconv, which gives NA for
    # bytes that are not valid there (enc2utf8 would rewrite them as "<xx>");
    # strings marked latin1 or UTF-8 through enc2utf8, which honours the mark.
    native <- declared == "unknown"
    text <- words
    text[native] <- iconv(words[native], from = "", to = "UTF-8")
    text[!native] <- enc2utf8(words[!native])
    invalid <- present & (is.na(text) | !validUTF8(text))
    if (any(invalid))
        stop(sprintf("word %d is not valid text in its declared encoding",
                     first(invalid)))
    if (to == "UTF-8")
        return(text)
    converted <- iconv(text, from = "UTF-8", to = to)
    lost <- present & is.na(converted)
    if (any(lost))
        stop(sprintf("word %d (\"%s\") cannot be written in %s",
                     first(lost), text[first(lost)], encoding))
    converted
}
