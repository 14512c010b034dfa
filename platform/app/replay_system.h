#pragma once
#include <vector>

#include "platform/app/input_script.h"
#include "platform/core/engine.h"

namespace fh {

/// Feeds a recorded input script into the frame: key and on-screen button events become input state for
/// the frame they name; a click presses the UI button on the named object.
class ReplaySystem : public EngineSystem {
public:
    explicit ReplaySystem(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    /// Must run before the input system's poll so the frame sees the scripted state.
    void BeginFrame() override;
    /// Clicks run after the frame's input is known, before any update.
    void FixedStep() override {}

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::vector<std::string> pendingReleases_;
};

/// Clicks the UI button on the active object with this name; false when there is none.
bool ClickObject(const std::string& name);

}  // namespace fh
