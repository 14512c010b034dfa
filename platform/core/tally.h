#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace fh {

/// Named counts the game keeps for run reports (kills, hits taken, coins, wins), each with the frames of
/// its first and last count: a replay's figures are read from them.
struct TallyEntry {
    long long count = 0;
    std::int64_t firstFrame = 0;
    std::int64_t lastFrame = 0;
};

class Tally {
public:
    static void Add(const std::string& name, long long n = 1);
    static long long Count(const std::string& name);
    static const std::map<std::string, TallyEntry>& All();
    static void Clear();
};

}  // namespace fh
