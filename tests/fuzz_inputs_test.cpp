// The fuzz target's checks, run on its seed corpus and on every input kept
// in fuzz/regressions/ (each one an input that once found a fault), through
// every variant of the registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/stem_input.h"

namespace {

namespace fs = std::filesystem;

// The input files of one directory under fuzz/, in name order; a missing
// directory holds none.
std::vector<fs::path> inputs_in(const char *directory) {
    std::vector<fs::path> files;
    const fs::path dir = fs::path(VUVEREV_SOURCE_DIR) / "fuzz" / directory;
    if (!fs::is_directory(dir)) return files;
    for (const fs::directory_entry &e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name[0] != '.' && name != "README.md") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string contents(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each input through every variant on fresh handles, and as the fuzz target
// takes it (its first byte picking the variant, on handles kept from input
// to input).
void run_all(const std::vector<fs::path> &files) {
    for (const fs::path &f : files) {
        const std::string input = contents(f);
        const auto *data = reinterpret_cast<const std::uint8_t *>(input.data());
        EXPECT_EQ(vkfuzz::stem_input(data, input.size()), "") << f.filename();
        EXPECT_EQ(vkfuzz::Session::get().stem_selected(data, input.size()), "") << f.filename();
    }
}

TEST(FuzzInputs, SeedCorpusPassesEveryVariant) {
    const std::vector<fs::path> files = inputs_in("corpus");
    ASSERT_GE(files.size(), 20u) << "the seed corpus is in fuzz/corpus";
    run_all(files);
}

TEST(FuzzInputs, KeptRegressionsPassEveryVariant) { run_all(inputs_in("regressions")); }

}  // namespace
