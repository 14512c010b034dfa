/*
 * Opens a window or an offscreen target with an SDL renderer and runs the frame cycle on it.
 * BeginFrame chooses where drawing goes, Present finishes the frame, and ReadPixels and
 * CaptureScreenshot fetch a frame that was kept. kept_ tells whether the last frame can be read
 * back, showing_ whether the window still shows what was last presented. An SDL event watch
 * reports resizes, focus changes and lost contents, which update those flags and the Screen size.
 * Close takes down whatever Open built, even a half-finished attempt.
 */
#include "platform/render/window.h"

#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/render/screen.h"

namespace fh {

Window::~Window() { Close(); }

// Opening again first closes what was open. A failed attempt is rolled back through Close, which
// leaves renderer_ null, and the frame methods then return at once.
bool Window::Open(const WindowConfig& config) {
    Close();
    config_ = config;
    // Each side falls back on its own: 0 x 600 opens as 1280 x 600.
    if (config_.width <= 0) config_.width = 1280;
    if (config_.height <= 0) config_.height = 720;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");  // pixel art stays crisp when scaled
    IMG_Init(IMG_INIT_PNG);
    bool ok = config_.offscreen ? OpenOffscreen() : OpenWindowed();
    if (!ok) {
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    kept_ = config_.offscreen;  // an offscreen frame always stays in its texture
    // The plain surface path has no window and so nothing to watch; a hidden window is watched
    // like a visible one.
    if (window_) {
        SDL_AddEventWatch(&Window::Watch, this);
        watching_ = true;
    }
    SyncSize();
    return true;
}

bool Window::OpenOffscreen() {
    // A hidden window on the dummy or offscreen driver when there is one; a plain surface otherwise.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        videoInit_ = true;
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   config_.width, config_.height, SDL_WINDOW_HIDDEN);
        if (window_ && config_.offscreenAccelerated)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        // Read before the software attempt below, which would also fill renderer_.
        accelerated_ = renderer_ != nullptr;
        if (window_ && !renderer_)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (renderer_ && MakeFrameTexture(config_.width, config_.height)) return true;
        // Without a frame texture the hidden window is of no use, so it is given up for the plain
        // surface. The renderer goes before its window, and videoInit_ stays set so that Close
        // still ends the video subsystem.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        accelerated_ = false;
    }
    // Here the renderer draws straight into the surface and frame_ stays null; BeginFrame and
    // ReadPixels then work on the default target.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config_.width, config_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Debug::Log(std::string("Window: cannot create an offscreen renderer: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Window::OpenWindowed() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::Log(std::string("Window: SDL video does not start: ") + SDL_GetError());
        return false;
    }
    videoInit_ = true;
    // With high DPI allowed the renderer may have more pixels than the window has units; SyncSize
    // measures both.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                               config_.height, flags);
    if (!window_) {
        Debug::Log(std::string("Window: cannot open the window: ") + SDL_GetError());
        return false;
    }
    fullscreen_ = config_.fullscreen;
    Uint32 accel = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (config_.vsync) accel |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, accel);
    accelerated_ = renderer_ != nullptr;
    // The software fallback asks for neither vsync nor target textures, so whether a frame can be
    // kept is settled by MakeFrameTexture.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Debug::Log(std::string("Window: no renderer works: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Keeps a texture that already has the right size, so a steady window size makes no new one per
// frame. On failure frame_ is null, and BeginFrame draws to the window instead.
bool Window::MakeFrameTexture(int w, int h) {
    if (frame_) {
        int fw = 0, fh = 0;
        if (SDL_QueryTexture(frame_, nullptr, nullptr, &fw, &fh) == 0 && fw == w && fh == h) return true;
        SDL_DestroyTexture(frame_);
    }
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frame_) Debug::Log(std::string("Window: cannot make a frame texture: ") + SDL_GetError());
    return frame_ != nullptr;
}

// The watch goes first, so no event reaches a window being taken down. Then the texture goes
// before its renderer, and the renderer before the window or surface it draws to. Clearing the
// pointers and flags lets Close run again without freeing anything twice.
void Window::Close() {
    if (watching_) SDL_DelEventWatch(&Window::Watch, this);
    watching_ = false;
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    frame_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    kept_ = false;
    showing_ = false;
    // SDL counts the starts of a subsystem, so only a start made by this window is undone here.
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
    accelerated_ = false;
}

// Offscreen the size is the configured one at density 1. In a window it is the renderer's output
// in pixels, and density is pixels per window unit: 2560 pixels across a window 1280 wide give 2.
void Window::SyncSize() {
    if (!renderer_) return;
    int w = config_.width, h = config_.height;
    float density = 1.f;
    if (!config_.offscreen) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0) density = static_cast<float>(w) / static_cast<float>(ww);
        // A kept frame of the old size is no longer what the window shows.
        if (w != pixelW_ || h != pixelH_) kept_ = showing_ = false;
    }
    pixelW_ = w;
    pixelH_ = h;
    Screen::SetSize(w, h, density);
}

void Window::UpdateSize() {
    // An offscreen frame keeps the size it was opened with, so there is nothing to measure.
    if (renderer_ && !config_.offscreen) SyncSize();
}

void Window::BeginFrame(bool keep) {
    if (!renderer_) return;
    if (config_.offscreen) {
        // Bound anew for each frame, in case drawing left another target set.
        if (frame_) SDL_SetRenderTarget(renderer_, frame_);
        kept_ = true;
        return;
    }
    // Measured before the frame texture is made, so that the texture matches the window's present
    // size.
    SyncSize();
    // Drawing to the frame texture and copying it costs a software GL driver a second pass over every pixel:
    // only a frame that is to be read back takes that way.
    kept_ = keep && MakeFrameTexture(pixelW_, pixelH_);
    // A null target is the window itself.
    SDL_SetRenderTarget(renderer_, kept_ ? frame_ : nullptr);
}

void Window::Present() {
    if (!renderer_) return;
    if (config_.offscreen) {
        SDL_RenderFlush(renderer_);  // the frame is finished now, and stays in its texture for reading
        return;
    }
    if (kept_) {
        // The target must return to the window before the copy, or the texture would be copied
        // onto itself. Its contents stay, so the frame can still be read after Present.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    showing_ = true;
}

// The outputs are untouched when there is no renderer or no kept frame; when the read itself fails
// they have already been resized.
bool Window::ReadPixels(std::vector<std::uint32_t>& pixels, int& w, int& h) {
    if (!renderer_) return false;
    if (!kept_) {
        Debug::Log("Window: the last frame went straight to the window and cannot be read back");
        return false;
    }
    w = pixelW_;
    h = pixelH_;
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
    // Present leaves the window as the target, so the frame texture is bound for the read and the
    // earlier target is put back whether or not it worked.
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    // The last argument is the row length in bytes, 4 per pixel with no padding: 5120 for a width
    // of 1280.
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    if (frame_) SDL_SetRenderTarget(renderer_, before);
    if (rc != 0) Debug::Log(std::string("Window: cannot read the frame back: ") + SDL_GetError());
    return rc == 0;
}

bool Window::CaptureScreenshot(const std::string& pngPath) {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    if (!ReadPixels(px, w, h)) return false;
    // The surface borrows the memory of px, which has to outlive it; freeing the surface leaves
    // the pixels to the vector.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    int rc = IMG_SavePNG(s, pngPath.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) Debug::Log("Window: cannot save the screenshot " + pngPath + ": " + IMG_GetError());
    return rc == 0;
}

void Window::ToggleFullscreen() {
    if (!window_ || config_.offscreen) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    showing_ = false;
    // Screen gets the new size now, without waiting for the resize event.
    SyncSize();
}

void Window::SetFocused(bool on) {
    // One change can arrive as several events, such as minimized and focus lost; onFocus_ runs
    // once for it.
    if (on == focused_) return;
    focused_ = on;
    if (onFocus_) onFocus_(on);
}

void Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            // The watch sees the events of every window in the process, so those of others are
            // dropped.
            if (window_ && e.window.windowID != SDL_GetWindowID(window_)) return;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    showing_ = false;
                    SyncSize();
                    break;
                // What the window showed may be gone: the next frame is presented even if it is the same.
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED: showing_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: SetFocused(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                    showing_ = false;
                    SetFocused(true);
                    break;
                default: break;
            }
            break;
        // The contents of render targets may be lost after these, so the next frame cannot count
        // as already shown.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: showing_ = false; break;
        case SDL_APP_WILLENTERBACKGROUND: SetFocused(false); break;
        case SDL_APP_DIDENTERFOREGROUND:
            showing_ = false;
            SetFocused(true);
            break;
        default: break;
    }
}

// SDL calls this as an event is added to its queue, before anyone polls it, and ignores the result
// for a watch. self is the pointer given in Open, so the Window must not move in memory while it
// is open.
int Window::Watch(void* self, SDL_Event* e) {
    static_cast<Window*>(self)->HandleEvent(*e);
    return 0;
}

}  // namespace fh
