\name{Vuverev-package}
\alias{Vuverev}
\alias{Vuverev-package}
\docType{package}
\title{Word Stemming with Rule-Based Algorithms}
\description{
  Vuverev reduces words to their stems: it strips the inflectional and
  derivational endings of a word, so that the forms of a word fall
  together as one stem (\emph{pojkarna}, \emph{pojkar}, \emph{pojke} all
  give \emph{pojk}).  Stems are meant for indexing, searching and counting
  text, not for reading: a stem need not be a word.

  \code{\link{stem_words}} stems a character vector with one algorithm;
  \code{\link{stemmer_algorithms}} lists the algorithms.  The package is
  the R face of the Vuverev C++ library and is built from its sources.
}
\details{
  Each algorithm is written for one language.  It looks at the end of a
  word and removes or replaces endings in a few steps (case and number
  endings, then derivational suffixes, then a final tidying such as
  undoubling a consonant or removing an accent), each step trying the
  longest ending it knows first.  Endings are removed only from the part
  of the word after its first syllable or two (the word's regions), so
  that short words and word roots stay as they are.  The rules are fixed:
  there is no dictionary and nothing is learned, so the same word always
  gives the same stem, and a word the rules get wrong for a given use
  (a name, a brand) can be listed in \code{keep} or \code{override} of
  \code{\link{stem_words}}.

  Every algorithm reads UTF-8, and most also one single-byte encoding;
  the variants of one algorithm give the same stems.  The algorithms, under their names
  and aliases (any of which \code{\link{stem_words}} takes), and their
  encodings:

@ALGORITHMS@

  \code{"english"} and \code{"porter"} both stem English:
  \code{"porter"} is the classic Porter algorithm, \code{"english"} a
  later revision of it that handles more endings and a few exceptional
  words.

  Words are expected one at a time and in lower case: the package does
  not split text into words, fold case or remove stop words, which base R
  does well enough (see the example).  A long call can be interrupted
  (Ctrl-C) and releases everything it holds.
}
\seealso{
  \code{\link{stem_words}}, \code{\link{stemmer_algorithms}}
}
\examples{
# The words of a short text, their stems, and how often each stem occurs.
text <- "The walkers walked on; walking is what a walker does, and the
         talks they talked of were talking points."
words <- strsplit(tolower(text), "[^[:alpha:]]+")[[1]]
words <- words[words != ""]
stems <- stem_words(words, language = "english")
table(stems)

# Kept words and overrides, for words the rules get wrong for a given use.
stem_words(c("jones", "mining", "university"), "english",
           keep = "jones", override = c(university = "university"))
}
\keyword{package}
