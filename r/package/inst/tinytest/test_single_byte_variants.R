# The single-byte variants that only R's iconv can reach (ISO-8859-2 for
# Romanian, KOI8-R for Russian) give the same stems as the UTF-8 variants,
# handed back as UTF-8.

words <- list(
    romanian = c("c\u0103r\u0163ile", "rom\u00e2neasc\u0103", "\u00eenv\u0103\u0163\u0103torilor",
                 "\u0163\u0103ranii", "\u015fcolile", "frumoaselor", "\u00eent\u00e2mpl\u0103rile"),
    russian = c("\u043a\u043d\u0438\u0433\u0430\u043c\u0438",
                "\u043f\u0440\u0435\u043a\u0440\u0430\u0441\u043d\u044b\u0439",
                "\u0441\u0442\u043e\u043b\u0430\u043c\u0438",
                "\u0451\u043b\u043a\u0430\u043c\u0438",
                "\u0447\u0438\u0442\u0430\u044e\u0449\u0438\u0439")
)
single_byte <- c(romanian = "ISO_8859_2", russian = "KOI8_R")

for (language in names(words)) {
    if (!(language %in% stemmer_algorithms())) next
    w <- words[[language]]
    utf8 <- stem_words(w, language)
    single <- stem_words(w, language, encoding = single_byte[[language]])
    expect_identical(single, utf8, info = language)
    expect_true(all(Encoding(single[grepl("[^ -~]", single)]) == "UTF-8"), info = language)
    # Stemming strips something from most of these words.
    expect_true(sum(nchar(single) < nchar(w)) >= length(w) - 2, info = language)
}
