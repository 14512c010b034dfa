#pragma once
#include "platform/core/engine.h"

namespace fh {

/// Drives every web request once a frame, before components run, so a sequence waiting on a request sees
/// it finish in the same frame's resume pass.
class WebPollSystem : public EngineSystem {
public:
    void BeginFrame() override;
};

}  // namespace fh
