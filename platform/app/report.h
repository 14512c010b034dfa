#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fh {

class Engine;

/// Where the hero was at one frame (the run report samples it, so a replay's path can be read back).
struct PathPoint {
    std::int64_t frame;
    float x, y;
};

struct SceneLoadRecord {
    std::int64_t frame;
    std::string scene;
};

/// Everything a run report holds, gathered at the end of a run.
struct RunReport {
    long long frames = 0;
    std::string finalScene;
    std::vector<SceneLoadRecord> sceneLoads;
    std::map<std::string, int> store;
    std::vector<PathPoint> heroPath;
};

/// Writes the run report as JSON: frames, final scene, debug log with frames, scene loads, store contents and
/// every live object's name, tag, layer, active flag, world position, rotation and scale, and the hero's path.
bool WriteRunReport(const std::string& path, const RunReport& report, const Engine& engine, std::string* error);

}  // namespace fh
