#pragma once

namespace fh::detail {
// Called where the physics world is made, so a static link always takes the quiet timer below.
void KeepQuietBox2dTimer();
}  // namespace fh::detail
