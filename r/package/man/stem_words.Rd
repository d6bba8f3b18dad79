\name{stem_words}
\alias{stem_words}
\title{Stem Words}
\description{
  Reduces each word of a character vector to its stem with one stemming
  algorithm, stripping inflectional and derivational endings so that the
  different forms of a word fall together as one stem.
}
\usage{
stem_words(words, language = "english", encoding = NULL,
           keep = NULL, override = NULL)
}
\arguments{
  \item{words}{a character vector of words, one word per element, in lower
    case (the algorithms do not fold case).  Strings may be in any declared
    encoding (UTF-8, latin1 or the native one).}
  \item{language}{the algorithm, by name (see
    \code{\link{stemmer_algorithms}}) or alias, such as \code{"swedish"},
    \code{"swe"} or \code{"sv"}.  Names are exact and in lower case.}
  \item{encoding}{\code{NULL} (the default, meaning \code{"UTF_8"}) or the
    encoding of the algorithm's variant to run: \code{"UTF_8"},
    \code{"ISO_8859_1"}, \code{"ISO_8859_2"} or \code{"KOI8_R"}.  Every
    algorithm has a UTF-8 variant; which single-byte variants exist
    depends on the algorithm.  The variants of one algorithm give the same
    stems.}
  \item{keep}{\code{NULL} or a character vector of words that are
    returned as they are instead of stemmed, such as names or brands.}
  \item{override}{\code{NULL} or a named character vector: each name is a
    word, and its value the stem returned for it instead of the
    algorithm's, as in \code{c(news = "news", better = "good")}.}
}
\details{
  The words are first converted to UTF-8 and, for a single-byte variant,
  from UTF-8 to that variant's encoding; they are then stemmed as those
  bytes.

  Each distinct word is converted and stemmed once, and its stem given to
  every element that holds it: text that repeats its words (a long book,
  millions of tokens) costs about as much as its vocabulary.  The result
  is the same as stemming every element.

  The words of \code{keep} and \code{override} are compared with the
  words after both are converted to UTF-8, whatever the variant, and
  match exactly (no case folding).  A word may not be both kept and
  overridden.

  A long call (millions of words) can be interrupted, with Ctrl-C or
  \code{\link{setTimeLimit}}; the stemmer it holds is released.

  Every result is UTF-8: a stem made by the UTF-8 variant is marked as
  UTF-8, and a stem made by a single-byte variant is converted back to
  UTF-8 from that variant's encoding (for \code{"ISO_8859_1"} the stems are
  first exactly marked as latin1).  Stems in plain ASCII carry no mark, as
  usual in R.
}
\value{
  A character vector of the same length as \code{words}, holding the stem
  of each word and keeping the names of \code{words}.  A missing value in
  \code{words} gives a missing value, as does a word that could not be
  stemmed.
}
\section{Errors}{
  An algorithm that is not offered in the requested encoding, or an
  unknown algorithm name, raises the error
  \dQuote{cannot create stemmer object}, even when \code{words} is empty.
  Words marked as \code{"bytes"}, words that are not valid text in their
  declared encoding, and words with characters that the chosen
  single-byte encoding cannot represent also raise an error.

  \code{keep} and \code{override} are checked before any word is
  stemmed: a value that is not a character vector, a missing value, an
  element of \code{override} without a name, an empty stem, a word named
  twice in \code{override}, or a word both in \code{keep} and in
  \code{override} raises an error naming the element.
}
\seealso{
  \code{\link{Vuverev}} for an overview of the algorithms,
  \code{\link{stemmer_algorithms}}
}
\examples{
stem_words(c("pojkarna", "flickornas"), language = "swedish")

# Aliases name the same algorithm; the single-byte variant gives the same
# stems, handed back as UTF-8.
stem_words(c(boys = "pojkarna", girls = "flickornas", NA), language = "sv",
           encoding = "ISO_8859_1")

# Words the rules get wrong for a given use: kept as they are, or given
# their stem.
stem_words(c("jones", "mining", "better", "walking"), "english",
           keep = c("jones", "mining"), override = c(better = "good"))
}
\keyword{character}
