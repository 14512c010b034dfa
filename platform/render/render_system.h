#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_context.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture_cache.h"
#include "platform/render/window.h"

namespace fh {

/// Something drawn over the world in screen pixels after it (the UI).
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    virtual void DrawOverlay(DrawContext& ctx) = 0;
    /// Whether this frame's DrawOverlay draws with SDL itself (ctx.renderer) rather than only through
    /// ctx.list. Such an overlay is drawn in its turn, over the overlays before it; one that answers false is
    /// given no renderer and draws into a list of its own before anything of the frame is drawn.
    virtual bool DrawsDirectly() const { return true; }
    /// For a frame it draws directly: a mark of what it draws, the same for two frames (on a window of one size)
    /// only when they draw the same. 0 when it cannot tell; a frame with such an overlay is always presented.
    virtual std::uint64_t DirectPicture() const { return 0; }
};

/// Overlay orders: higher draws later, over the lower ones. The UI sits at 0; a full-screen ad covers everything.
constexpr int kUiOverlay = 0;
constexpr int kTopOverlay = 1000;

/// Draws the frame: the main camera's view of every active renderer in one sorted, texture-batched pass, then the
/// overlays (the UI, adverts) by their order, the ones of one order as they were added. A desktop window frame that would
/// draw exactly what the window already shows (the same geometry, textures, background and size) is not drawn
/// or presented again. F11 toggles fullscreen (read from Input, so nothing else should toggle it). Window events reach the window through an SDL event watch, whoever polls the queue.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(WindowConfig config = {});
    ~RenderSystem() override;

    /// Opens the window; false (reason in the debug log) leaves the system headless.
    bool Open();
    Window& window() { return window_; }
    TextureCache& textures() { return *textures_; }
    /// Adding an overlay again only changes its order.
    void AddOverlay(RenderOverlay* overlay, int order = kUiOverlay);
    void RemoveOverlay(RenderOverlay* overlay);

    void EndFrame() override;
    void Render() override;

    /// Saves the last drawn frame as a PNG. A window's frame that went straight to the screen is drawn again,
    /// into the frame texture, from the scene as it stands: call it between frames (after the last one), when
    /// that is the frame on the screen.
    bool CaptureScreenshot(const std::string& pngPath);
    /// A picture asked for during a frame (the game's screenshot tool): in a window it is taken as this frame is
    /// drawn, which then goes through the frame texture; offscreen it is the last drawn frame, at once. False
    /// when it cannot be saved (no window, or no such folder).
    bool RequestScreenshot(const std::string& pngPath);
    /// Draws the next frame through the frame texture, so it can be read after it is shown.
    void KeepNextFrame() { keepNext_ = true; }
    /// Frames drawn since the system was opened.
    std::int64_t framesRendered() const { return frames_; }
    /// Of those, the ones sent to the window: the others showed what it already showed.
    std::int64_t framesPresented() const { return presented_; }
    /// The world pass of the last frame (for checks of culling and batching).
    const DrawList& worldList() const { return world_; }
    int drawCalls() const { return drawCalls_; }

private:
    /// Draws the frame; false when it was left undrawn because the window already shows the same picture
    /// (only when mayRepeat).
    bool DrawFrame(bool keep, bool mayRepeat = false);
    bool SameAsShown(SDL_Color background, int w, int h) const;

    WindowConfig config_;
    Window window_;
    std::shared_ptr<TextureCache> textures_ = std::make_shared<TextureCache>();
    DrawList world_;
    std::vector<DrawList> overlayLists_;      // one per overlay that draws through a list this frame
    std::vector<std::uint64_t> direct_;       // per overlay: what it draws directly this frame, 0 if none
    std::vector<std::uint8_t> drawsDirect_;   // per overlay: whether it draws directly this frame
    // What the window shows: the last presented frame's drawing, when it was all in draw lists.
    bool shownKnown_ = false;
    SDL_Color shownBackground_{};
    int shownW_ = 0, shownH_ = 0;
    std::uint64_t shownTextures_ = 0;
    DrawList shownWorld_;
    std::vector<DrawList> shownOverlays_;
    std::vector<std::uint64_t> shownDirect_;
    std::vector<std::uint8_t> shownDrawsDirect_;
    struct Layer {
        RenderOverlay* overlay;
        int order;
    };
    std::vector<Layer> overlays_;  // kept sorted by order
    std::int64_t frames_ = 0;
    std::int64_t presented_ = 0;
    int drawCalls_ = 0;
    bool keepNext_ = false;
    std::vector<std::string> pendingShots_;  // pictures to take as the next frame is drawn
};

/// Saves the last drawn frame of the current engine's RenderSystem as a PNG; false without one.
bool CaptureScreenshot(const std::string& pngPath);

}  // namespace fh
