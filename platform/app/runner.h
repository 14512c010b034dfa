#pragma once
#include <string>
#include <vector>

namespace fh {

/// The game executable's main: parses the options, sets the engine up (headless or windowed), runs the
/// frames, writes the report. Returns the process exit status: 0 for a run that went through, 2 for bad
/// arguments, 3 for bad data (input script, scene, store).
int RunGame(const std::vector<std::string>& args);

}  // namespace fh
