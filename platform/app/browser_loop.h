#pragma once
#include <functional>

namespace fh {

/// The browser build's frame loop. The browser calls `frame(dt)` from its animation frames, at most 60 times a
/// second (a 120 Hz screen skips every other one), and not at all while the tab is hidden, so the game stands
/// still in the background as on a phone. With `fixedDt` above 0 every frame gets that step instead of the time
/// that passed (a replayed input script needs the same frames as on the desktop).
///
/// Does not return: the browser owns the loop from here on, and the caller's stack (with the engine on it)
/// stays as it is for the life of the page. After every frame the page's `Module.fernhopAfterFrame` runs, which
/// saves the settings store to the browser's storage when the frame changed it.
void RunBrowserFrames(std::function<void(double)> frame, double fixedDt);

}  // namespace fh
