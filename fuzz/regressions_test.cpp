// Every input that ever broke a parser (regressions/<target>/) and every seed (corpus/<target>/), fed
// to the entries that the fuzz programs of `make fuzz` call. A broken promise aborts the test.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/targets.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& t : Targets()) names.push_back(t.name);
    return names;
}

class FuzzInputs : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzInputs, EveryKnownInputParsesSafely) {
    Prepare();
    const Target* target = Find(GetParam());
    ASSERT_TRUE(target);
    bool seeded = false;
    for (const char* kind : {"corpus", "regressions"}) {
        fs::path dir = fs::path(PLENIVO_FUZZ_DIR) / kind / GetParam();
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            target->run(bytes);
            seeded = seeded || std::string_view(kind) == "corpus";
        }
    }
    EXPECT_TRUE(seeded) << "no seeds in corpus/" << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace fuzz
