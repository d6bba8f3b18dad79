\name{stemmer_algorithms}
\alias{stemmer_algorithms}
\title{Names of the Stemming Algorithms}
\description{
  Lists the stemming algorithms that \code{\link{stem_words}} offers, by
  their names.
}
\usage{
stemmer_algorithms()
}
\value{
  A character vector of algorithm names in alphabetical order.  Aliases
  (such as \code{"sv"} for \code{"swedish"}) are accepted by
  \code{\link{stem_words}} but not listed.
}
\seealso{
  \code{\link{stem_words}}
}
\examples{
stemmer_algorithms()
"swedish" \%in\% stemmer_algorithms()
}
\keyword{character}
