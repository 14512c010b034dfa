#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_entries.h"

namespace fh::fuzz {

// Test names and failure lines show the target by its name.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Feed(const Target& t, const std::string& bytes) {
    t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

class FuzzReplay : public ::testing::TestWithParam<Target> {};

// Every seed and every input that once crashed a loader goes through it again: none may crash, hang or
// trip the sanitizers (in the sanitizer build).
TEST_P(FuzzReplay, SeedsAndCrashReproducersLoadWithoutFault) {
    const Target& t = GetParam();
    std::vector<std::string> files = SeedFiles(t, FH_SOURCE_DIR);
    const std::vector<std::string> crashes = CrashFiles(t, FH_SOURCE_DIR);
    files.insert(files.end(), crashes.begin(), crashes.end());
    if (t.seeds.empty()) {
        Feed(t, StoreSeed());  // the settings file's seed is a store SQLite writes
    } else {
        EXPECT_FALSE(SeedFiles(t, FH_SOURCE_DIR).empty()) << "no seed of " << t.name << " was found";
    }
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        Feed(t, ReadBytes(f));
    }
    Feed(t, "");
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(Targets()),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fh::fuzz
