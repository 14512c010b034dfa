// The browser build's answers to its page (and so to the browser tests): linked into the page's executable.
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/net/web_request.h"
#include "platform/render/screen.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/prefs.h"
#include "platform/ui/onscreen_button.h"
#include "platform/ui/ui_rect.h"

/// The page's view of the game, as JSON: the scene, the frame count, the settings store, the hero's place and
/// where the on-screen controls are (in canvas pixels). The page and the browser tests read it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fh_web_state() {
    using nlohmann::json;
    static std::string text;
    json out;
    fh::Engine* engine = fh::Engine::Current();
    fh::SceneManager* scenes = fh::SceneManager::Current();
    out["scene"] = scenes ? scenes->ActiveSceneName() : "";
    out["frame"] = fh::Time::frameCount();
    json store = json::object();
    for (const auto& [key, value] : fh::Prefs::Store().All()) store[key] = value;
    out["store"] = store;
    out["hero"] = nullptr;
    out["controls"] = json::object();
    out["controlsVisible"] = fh::OnScreenControls::Visible();
    out["screen"] = {{"w", fh::Screen::width()}, {"h", fh::Screen::height()}};
    if (engine) {
        if (fh::GameObject* hero = engine->Find("Player")) {
            const fh::Vec3 p = hero->transform().position();
            out["hero"] = {{"x", p.x}, {"y", p.y}};
        }
        for (fh::OnScreenButton* b : engine->FindObjectsOfType<fh::OnScreenButton>()) {
            fh::GameObject* o = b->gameObject();
            auto* rect = o ? o->GetComponent<fh::UiRect>() : nullptr;
            if (!rect || !o->activeInHierarchy()) continue;
            const auto& r = rect->screenRect();
            out["controls"][b->buttonName] = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}, {"down", b->isDown()}};
        }
    }
    text = out.dump();
    return text.c_str();
}

// Web requests started by the page (the browser tests use these to check the fetch transport from inside the
// game's own request code): an id, then the request's outcome once the game's frames have polled it.
namespace {
std::vector<std::shared_ptr<fh::WebRequest>>& PageRequests() {
    static std::vector<std::shared_ptr<fh::WebRequest>> list;
    return list;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int fh_web_request_start(const char* url, int maxBodyBytes, int totalTimeoutMs) {
    fh::WebLimits limits;
    if (maxBodyBytes > 0) limits.maxBodyBytes = maxBodyBytes;
    if (totalTimeoutMs > 0) limits.totalTimeoutMs = totalTimeoutMs;
    PageRequests().push_back(fh::WebRequest::Get(url ? url : "", limits));
    return static_cast<int>(PageRequests().size()) - 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* fh_web_request_result(int id) {
    static std::string text;
    nlohmann::json out;
    if (id < 0 || id >= static_cast<int>(PageRequests().size())) {
        out["error"] = "no such request";
    } else {
        const fh::WebRequest& r = *PageRequests()[static_cast<std::size_t>(id)];
        out["done"] = r.IsDone();
        out["status"] = r.Status();
        out["error"] = r.Error();
        out["text"] = r.Text();
    }
    text = out.dump();
    return text.c_str();
}
