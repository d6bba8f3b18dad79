// Which table entries the searches choose, for the coverage report
// (scripts/coverage.sh).  Only a build that defines VUVEREV_TABLE_COVERAGE
// counts them: there every search reports the table it searched and the
// entry it chose, under the name of the variant that is stemming, and the
// counts are written to the file $VUVEREV_TABLE_HITS.PID when the program
// ends.  In every other build this header is not used.
#ifndef VUVEREV_ENGINE_TABLE_COVERAGE_H
#define VUVEREV_ENGINE_TABLE_COVERAGE_H

#include <vuverev/api.h>

namespace vk::table_coverage {

// The variant stemming on this thread, as "algorithm_ENCODING".
void enter_variant(const char *label);

// A search of table v (n entries) chose entry `chosen` (-1: none).
void searched(const among_entry *v, int n, int chosen);

}  // namespace vk::table_coverage

#endif
