#pragma once
// The parsers of outside input, each behind one entry that takes arbitrary bytes: the libFuzzer
// programs of `make fuzz` call them, and so does the regression test of the normal suite, with every
// input that ever broke one (regressions/<target>/) and the seeds (corpus/<target>/).
// An entry returns normally for any input; a broken promise of its parser aborts.
#include <string_view>
#include <vector>

namespace fuzz {

struct Target {
    const char* name;
    void (*run)(std::string_view bytes);
};

// Once per process before the first input: a world, quiet logs, the sample package template.
void Prepare();
const std::vector<Target>& Targets();
const Target* Find(std::string_view name);

}  // namespace fuzz
