#include "platform/render/render_system.h"

#include <algorithm>
#include <filesystem>

#include "platform/render/sdl_draw.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer_component.h"
#include "platform/render/screen.h"

namespace fh {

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
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) {
    std::erase_if(overlays_, [&](const Layer& l) { return l.overlay == overlay; });
}

void RenderSystem::EndFrame() {
    if (Input::GetKeyDown(Key::F11)) window_.ToggleFullscreen();
}

void RenderSystem::Render() {
    if (!window_.isOpen()) return;
    DrawFrame(keepNext_ || !pendingShots_.empty());
    keepNext_ = false;
    for (const std::string& path : pendingShots_) window_.CaptureScreenshot(path);
    pendingShots_.clear();
    window_.Present();
    ++frames_;
}

bool RenderSystem::CaptureScreenshot(const std::string& pngPath) {
    if (!window_.isOpen()) return false;
    if (!window_.frameKept()) DrawFrame(true);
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

void RenderSystem::DrawFrame(bool keep) {
    SDL_Renderer* r = window_.renderer();
    window_.BeginFrame(keep);

    DrawContext ctx;
    ctx.renderer = r;
    ctx.textures = textures_.get();
    const int w = window_.pixelWidth(), h = window_.pixelHeight();
    Camera* cam = Camera::main();
    ctx.view = cam ? cam->MakeView(w, h) : View::Make({0, 0}, 5.f, w, h);
    const SDL_Color bg = ToSdlColor(cam ? cam->backgroundColor : Color::Black());
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r);

    world_.Clear();
    ctx.list = &world_;
    for (RendererComponent* rc : RendererComponent::Active())
        if (rc->isActiveAndEnabled()) rc->Draw(ctx);
    world_.Submit(r);
    drawCalls_ = world_.drawCalls();

    // One overlay at a time: an overlay may also draw with SDL directly, and must land over the ones before it.
    ctx.list = &overlay_;
    for (const Layer& layer : overlays_) {
        overlay_.Clear();
        layer.overlay->DrawOverlay(ctx);
        overlay_.Submit(r);
        drawCalls_ += overlay_.drawCalls();
    }
}

bool CaptureScreenshot(const std::string& pngPath) {
    Engine* e = Engine::Current();
    RenderSystem* rs = e ? e->GetSystem<RenderSystem>() : nullptr;
    return rs && rs->CaptureScreenshot(pngPath);
}

}  // namespace fh
