#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fh {

struct WindowConfig {
    std::string title = "Fernhop";
    int width = 1280;  // window size; in offscreen mode, the frame size
    int height = 720;
    bool offscreen = false;  // no visible window: frames go to a texture (headless screenshots, benchmarks)
    bool fullscreen = false;
    bool vsync = true;
    /// Offscreen frames use SDL's software renderer (the same pixels on every machine) unless this asks for the
    /// GPU driver (with SDL_VIDEODRIVER=offscreen that is OpenGL, possibly llvmpipe).
    bool offscreenAccelerated = false;
};

/// The SDL window and renderer. A window's frames are drawn straight to its back buffer; a frame that is to be
/// read back (a screenshot) is drawn into a frame texture first and then copied to the window. Offscreen frames
/// always go to the frame texture, so the last one can be read at any time. Accelerated with vsync when
/// possible, software otherwise. It knows whether it still shows the last presented frame (see showsLastFrame).
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window (or the offscreen target); false with the reason in the debug log.
    bool Open(const WindowConfig& config);
    void Close();
    bool isOpen() const { return renderer_ != nullptr; }
    bool offscreen() const { return config_.offscreen; }
    bool accelerated() const { return accelerated_; }

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    int pixelWidth() const { return pixelW_; }
    int pixelHeight() const { return pixelH_; }

    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

    /// Called with false when the game loses focus or goes to the background, true when it is back.
    void SetFocusHandler(std::function<void(bool focused)> handler) { onFocus_ = std::move(handler); }
    bool focused() const { return focused_; }
    /// Window and app events (resize, focus, background). SDL delivers them here by itself once the window is
    /// open, whoever polls the event queue; tests may call it directly.
    void HandleEvent(const SDL_Event& e);

    /// Reads the window's size in pixels now (BeginFrame does it too), for a frame worked out before it is drawn.
    void UpdateSize();
    /// Points drawing at the window's back buffer, or at the frame texture (sized to the window's pixels) when
    /// the frame is to be kept for reading; offscreen frames are always kept.
    void BeginFrame(bool keep = false);
    /// Shows the frame.
    void Present();
    /// Whether the last drawn frame is in the frame texture, where it can be read.
    bool frameKept() const { return kept_; }
    /// Whether the window still shows the last frame presented: nothing has resized, exposed or restored it
    /// since, so a frame with the same picture need not be presented again. Never for an offscreen target.
    bool showsLastFrame() const { return showing_; }
    /// The last drawn frame as 0xAARRGGBB pixels, row by row from the top; false (with the reason in the log)
    /// when it was drawn straight to the window and not kept.
    bool ReadPixels(std::vector<std::uint32_t>& pixels, int& w, int& h);
    bool CaptureScreenshot(const std::string& pngPath);

private:
    static int Watch(void* self, SDL_Event* e);
    void SyncSize();
    void SetFocused(bool on);
    bool OpenOffscreen();
    bool OpenWindowed();
    bool MakeFrameTexture(int w, int h);

    WindowConfig config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen without a video driver: a software renderer on a surface
    bool videoInit_ = false;
    bool watching_ = false;
    bool accelerated_ = false;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool kept_ = false;     // the last frame drawn is in frame_
    bool showing_ = false;  // the window still shows the last presented frame
    int pixelW_ = 0, pixelH_ = 0;
    std::function<void(bool)> onFocus_;
};

}  // namespace fh
