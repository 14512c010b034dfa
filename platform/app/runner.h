#pragma once
#include <string>
#include <vector>

#include "platform/app/game_hooks.h"

namespace fh {

/// The game executable's main: parses the options, sets the engine up (headless or windowed), runs the
/// frames, writes the report. Returns the process exit status: 0 for a run that went through, 2 for bad
/// arguments, 3 for bad data (input script, scene, store). The game's hooks say where a run starts and what a
/// level start sets up; the defaults run the engine alone.
int RunGame(const std::vector<std::string>& args, const GameHooks& hooks = {});

}  // namespace fh
