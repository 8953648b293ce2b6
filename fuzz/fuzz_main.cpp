// One libFuzzer program per target: PLENIVO_FUZZ_TARGET names it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Prepare();
    // Checked before the first input, so an unknown name stops the program at once and the pointer
    // below needs no test.
    if (!fuzz::Find(PLENIVO_FUZZ_TARGET)) {
        std::fprintf(stderr, "no fuzz target %s\n", PLENIVO_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Looked up on the first input, then kept.
    static const fuzz::Target* target = fuzz::Find(PLENIVO_FUZZ_TARGET);
    target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
