\name{stem_words}
\alias{stem_words}
\title{Stem Words}
\description{
  Reduces each word of a character vector to its stem with one stemming
  algorithm, stripping inflectional and derivational endings so that the
  different forms of a word fall together as one stem.
}
\usage{
stem_words(words, language = "english", encoding = NULL)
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
}
\details{
  The words are first converted to UTF-8 and, for a single-byte variant,
  from UTF-8 to that variant's encoding; they are then stemmed as those
  bytes.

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
}
\seealso{
  \code{\link{stemmer_algorithms}}
}
\examples{
stem_words(c("pojkarna", "flickornas"), language = "swedish")

# Aliases name the same algorithm; the single-byte variant gives the same
# stems, handed back as UTF-8.
stem_words(c(boys = "pojkarna", girls = "flickornas", NA), language = "sv",
           encoding = "ISO_8859_1")
}
\keyword{character}
