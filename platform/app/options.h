#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fh {

/// What the game executable was asked to do.
struct RunOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool validate = false;
    std::string scene;           // empty: the game's first scene
    long long frames = -1;       // -1: until the window closes (headless needs a count)
    double frameDt = 1.0 / 60.0;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string storePath;       // empty: the user's data folder (or $FERNHOP_STORE)
    std::string inputPath;
    std::string recordPath;      // --record: write the player's input as a script
    std::string reportPath;
    std::string screenshotPath;
    std::string frameTimesPath;  // --frame-times: each windowed frame's start and interval, for pacing checks
    std::string configPath;
    std::string assetsRoot;      // empty: the assets beside the executable or in the source tree
    int width = 1280, height = 720;
    bool touchControls = false;
};

/// Whether every frame of the run is one fixed frame time (frameDt) rather than the real time it took: a
/// headless run, a recorded play and a script played back in a window, so a script plays the same frames
/// whether it is recorded, replayed headless or watched in a window.
inline bool FrameLocked(const RunOptions& o) { return o.headless || !o.recordPath.empty() || !o.inputPath.empty(); }

/// Parses argv; on a bad argument returns nullopt and sets error to a one-line reason.
std::optional<RunOptions> ParseOptions(const std::vector<std::string>& args, std::string* error);
/// The --help text; sceneHelp lists the scenes the game has.
std::string UsageText(const std::string& sceneHelp);

}  // namespace fh
