// libFuzzer target: the input's first byte picks a variant of the registry,
// the rest is stemmed on handles kept for the whole process (see
// stem_input.h for what is checked).  A fault found is printed and aborts,
// so that libFuzzer keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/stem_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string problem = vkfuzz::Session::get().stem_selected(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "stem fault: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
