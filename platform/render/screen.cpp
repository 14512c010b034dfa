/*
 * Holds the frame size and pixel density for the whole program; SetSize turns zero or negative
 * values into 1, so readers never get a zero size or scale.
 */
#include "platform/render/screen.h"

namespace fh {

namespace {
int g_width = 1280;
int g_height = 720;
float g_density = 1.f;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::pixelsPerWindowUnit() { return g_density; }

void Screen::SetSize(int width, int height, float pixelsPerWindowUnit) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
    g_density = pixelsPerWindowUnit > 0.f ? pixelsPerWindowUnit : 1.f;
}

// At a density of 2, window point (100, 50) becomes pixel (200, 100).
Vec2 Screen::WindowToPixels(Vec2 p) { return {p.x * g_density, p.y * g_density}; }

}  // namespace fh
