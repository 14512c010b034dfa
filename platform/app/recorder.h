#pragma once
// Writes what the player does as an input script (see input_script.h), frame by frame, so that playing the
// file back headless with the same seed reproduces the run: keys (controller buttons arrive as the keys they
// are mapped to), the on-screen buttons by name, and UI buttons clicked with a finger or the mouse by their
// object's name.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace fh {

class UiButton;

class RecordSystem : public EngineSystem {
public:
    /// Lines go to `path` when Finish runs (or the system goes away); the header names the scene and the seed.
    RecordSystem(std::string path, std::string scene, std::uint64_t seed);
    ~RecordSystem() override;

    /// The scene the recording starts in, as the game names it.
    void SetScene(std::string scene) { scene_ = std::move(scene); }
    /// Must run after the input system's poll: it reads what the frame about to run sees.
    void BeginFrame() override;

    /// Writes the script, its header giving the frames run. False, with a reason, when it cannot be written.
    bool Finish(long long frames, std::string* error);
    /// The events so far, one script line each.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void Clicked(const UiButton& button);

    std::string path_, scene_;
    std::uint64_t seed_;
    std::vector<std::string> lines_;
    bool finished_ = false;
};

}  // namespace fh
