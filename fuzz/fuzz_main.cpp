// A libFuzzer target: FH_FUZZ_TARGET names the entry point (see fuzz_entries.cpp).
// With FH_FUZZ_SEEDS set to a folder, the target first copies its seeds and crash reproducers there, so
// the list of seeds lives in one place.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_entries.h"

namespace {

const fh::fuzz::Target& TheTarget() {
    static const fh::fuzz::Target* target = [] {
        const fh::fuzz::Target* t = fh::fuzz::Find(FH_FUZZ_TARGET);
        if (!t) {
            std::fprintf(stderr, "no fuzz target '%s'\n", FH_FUZZ_TARGET);
            std::abort();
        }
        return t;
    }();
    return *target;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("FH_FUZZ_SEEDS"); dir && *dir) {
        const int n = fh::fuzz::WriteSeeds(TheTarget(), FH_SOURCE_DIR, dir);
        std::fprintf(stderr, "%s: %d seeds and reproducers in %s\n", FH_FUZZ_TARGET, n, dir);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TheTarget().run(data, size);
    return 0;
}
