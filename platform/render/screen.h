#pragma once
#include "platform/core/math.h"

namespace fh {

/// The size of the drawn frame in pixels. Headless runs report the configured size (1280 x 720 by default).
class Screen {
public:
    static int width();
    static int height();
    /// Sets the pixel size; pixelsPerWindowUnit > 1 on high-DPI displays, where SDL reports pointer
    /// positions in window units smaller than pixels.
    static void SetSize(int width, int height, float pixelsPerWindowUnit = 1.f);
    /// A pointer position as SDL gives it (window units, y down) in frame pixels (y down).
    static Vec2 WindowToPixels(Vec2 windowPos);
    static float pixelsPerWindowUnit();
};

}  // namespace fh
