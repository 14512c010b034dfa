#include "platform/render/render_system.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/render/sdl_draw.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer_component.h"
#include "platform/render/screen.h"

namespace fh {

namespace {
// A window keeps showing its last presented frame until the next one. A browser's WebGL canvas shows it too,
// but its picture can be read back (the page's own frame samples) only in the task that drew it: there every
// frame is drawn.
#ifdef __EMSCRIPTEN__
constexpr bool kRepeatsShownFrames = false;
#else
constexpr bool kRepeatsShownFrames = true;
#endif
}  // namespace

RenderSystem::RenderSystem(WindowConfig config) : config_(std::move(config)) {
    // Headless runs still answer Screen::width()/height() with the configured size.
    Screen::SetSize(config_.width > 0 ? config_.width : 1280, config_.height > 0 ? config_.height : 720);
}

RenderSystem::~RenderSystem() {
    textures_->Clear();  // textures go before their renderer
    window_.Close();
}

bool RenderSystem::Open() {
    textures_->SetRenderer(nullptr);
    if (!window_.Open(config_)) return false;
    textures_->SetRenderer(window_.renderer());
    frames_ = 0;
    presented_ = 0;
    shownKnown_ = false;
    return true;
}

void RenderSystem::AddOverlay(RenderOverlay* overlay, int order) {
    if (!overlay) return;
    RemoveOverlay(overlay);
    // After every overlay of the same or a lower order: an overlay added late (the UI attaches at its first
    // frame) still lands under a higher one added early (the ads).
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const Layer& l) { return o < l.order; });
    overlays_.insert(at, {overlay, order});
    shownKnown_ = false;
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) {
    std::erase_if(overlays_, [&](const Layer& l) { return l.overlay == overlay; });
    shownKnown_ = false;
}

void RenderSystem::EndFrame() {
    if (Input::GetKeyDown(Key::F11)) window_.ToggleFullscreen();
}

void RenderSystem::Render() {
    if (!window_.isOpen()) return;
    const bool keep = keepNext_ || !pendingShots_.empty();
    keepNext_ = false;
    ++frames_;
    if (!DrawFrame(keep, kRepeatsShownFrames && !keep && !window_.offscreen())) return;
    for (const std::string& path : pendingShots_) window_.CaptureScreenshot(path);
    pendingShots_.clear();
    window_.Present();
    ++presented_;
}

bool RenderSystem::CaptureScreenshot(const std::string& pngPath) {
    if (!window_.isOpen()) return false;
    if (!window_.frameKept()) {
        DrawFrame(true);
        shownKnown_ = false;  // drawn for the picture only: the window still shows what it showed
    }
    return window_.CaptureScreenshot(pngPath);
}

bool RenderSystem::RequestScreenshot(const std::string& pngPath) {
    if (!window_.isOpen()) return false;
    if (window_.offscreen()) return CaptureScreenshot(pngPath);
    const std::filesystem::path folder = std::filesystem::path(pngPath).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        Debug::Log("Window: cannot save the screenshot " + pngPath + ": no folder " + folder.string());
        return false;
    }
    pendingShots_.push_back(pngPath);
    return true;
}

bool RenderSystem::SameAsShown(SDL_Color background, int w, int h) const {
    if (!shownKnown_ || !window_.showsLastFrame()) return false;
    if (background.r != shownBackground_.r || background.g != shownBackground_.g || background.b != shownBackground_.b)
        return false;
    if (w != shownW_ || h != shownH_ || textures_->changes() != shownTextures_) return false;
    if (!world_.SameDrawingAs(shownWorld_) || shownOverlays_.size() != overlays_.size()) return false;
    for (std::size_t i = 0; i < overlays_.size(); ++i) {
        if (drawsDirect_[i] != shownDrawsDirect_[i]) return false;
        if (drawsDirect_[i] ? direct_[i] == 0 || direct_[i] != shownDirect_[i]
                            : !overlayLists_[i].SameDrawingAs(shownOverlays_[i]))
            return false;
    }
    return true;
}

bool RenderSystem::DrawFrame(bool keep, bool mayRepeat) {
    SDL_Renderer* r = window_.renderer();
    window_.UpdateSize();

    DrawContext ctx;
    ctx.textures = textures_.get();
    const int w = window_.pixelWidth(), h = window_.pixelHeight();
    Camera* cam = Camera::main();
    ctx.view = cam ? cam->MakeView(w, h) : View::Make({0, 0}, 5.f, w, h);
    const SDL_Color bg = ToSdlColor(cam ? cam->backgroundColor : Color::Black());

    // The whole frame is worked out before anything is drawn: the world, then each overlay into a list of its
    // own, or, for one that draws with SDL directly, the mark of what it will draw.
    world_.Clear();
    ctx.list = &world_;
    for (RendererComponent* rc : RendererComponent::Active())
        if (rc->isActiveAndEnabled()) rc->Draw(ctx);
    const std::size_t n = overlays_.size();
    overlayLists_.resize(n);
    direct_.resize(n);
    drawsDirect_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        RenderOverlay* overlay = overlays_[i].overlay;
        overlayLists_[i].Clear();
        drawsDirect_[i] = overlay->DrawsDirectly();
        direct_[i] = drawsDirect_[i] ? overlay->DirectPicture() : 0;
        if (drawsDirect_[i]) continue;
        ctx.list = &overlayLists_[i];
        overlay->DrawOverlay(ctx);
    }
    if (mayRepeat && SameAsShown(bg, w, h)) return false;

    window_.BeginFrame(keep);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r);
    world_.Submit(r);
    drawCalls_ = world_.drawCalls();
    ctx.renderer = r;
    for (std::size_t i = 0; i < n; ++i) {
        DrawList& list = overlayLists_[i];
        // An overlay that draws directly lands over the ones before it: they are drawn by then.
        if (drawsDirect_[i]) {
            ctx.list = &list;
            overlays_[i].overlay->DrawOverlay(ctx);
        }
        list.Submit(r);
        drawCalls_ += list.drawCalls();
    }
    // Kept as what the window will show once this frame is presented.
    shownKnown_ = true;
    shownBackground_ = bg;
    shownW_ = w;
    shownH_ = h;
    shownTextures_ = textures_->changes();
    shownWorld_.CopyDrawingOf(world_);
    shownOverlays_.resize(n);
    shownDirect_ = direct_;
    shownDrawsDirect_ = drawsDirect_;
    for (std::size_t i = 0; i < n; ++i) shownOverlays_[i].CopyDrawingOf(overlayLists_[i]);
    return true;
}

bool CaptureScreenshot(const std::string& pngPath) {
    Engine* e = Engine::Current();
    RenderSystem* rs = e ? e->GetSystem<RenderSystem>() : nullptr;
    return rs && rs->CaptureScreenshot(pngPath);
}

}  // namespace fh
