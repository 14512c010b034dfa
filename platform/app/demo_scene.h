#pragma once

namespace fh {

class Engine;

/// The scene built in code that the runner offers as "Demo": a box falling onto static ground.
void BuildDemoScene(Engine& engine);

/// Where the demo's falling body starts, and its half height, for checks against free fall.
constexpr float kDemoDropHeight = 30.f;
constexpr float kDemoBodyHalf = 0.5f;
constexpr float kDemoGroundTop = 0.5f;

}  // namespace fh
