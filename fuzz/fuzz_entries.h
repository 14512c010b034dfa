#pragma once
// One entry point per loader of outside data, shared by the libFuzzer targets and by the test that replays
// the corpora and crash reproducers. Each takes any bytes and must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fh::fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;                   ///< "tiled_map": fuzz_tiled_map, fuzz/crashes/tiled_map/
    Entry run;
    std::vector<std::string> seeds;     ///< from the source tree: files, or "folder/*.ext"
};

/// Every target, in a fixed order.
const std::vector<Target>& Targets();
const Target* Find(const std::string& name);

/// The seed files of a target that exist under sourceRoot, then its crash reproducers.
std::vector<std::string> SeedFiles(const Target& t, const std::string& sourceRoot);
std::vector<std::string> CrashFiles(const Target& t, const std::string& sourceRoot);
/// Copies the seeds and crash reproducers into folder (a store file SQLite writes for the settings file);
/// how many files it holds of them.
int WriteSeeds(const Target& t, const std::string& sourceRoot, const std::string& folder);
/// The bytes of a small settings store SQLite wrote, the settings file's seed.
std::string StoreSeed();

}  // namespace fh::fuzz
