/*
 * Keeps a queue of scene loads and switches the engine from one scene to the next. A queued load
 * fills a SceneLoadOperation, on a worker thread or on the calling one; SwitchPending() takes
 * finished ones from the front and hands them to Activate(). LoadSceneNow() bypasses the queue, so
 * loads already waiting there can still switch later.
 */
#include "platform/scene/scene_manager.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace fh {

namespace {
constexpr float kHeld = 0.9f;  // a read scene waiting for permission, as the loading screen expects
}

std::shared_ptr<SceneManager> SceneManager::Install(Engine& engine, std::filesystem::path assetsRoot) {
    auto manager = std::make_shared<SceneManager>(engine, std::move(assetsRoot));
    engine.AddSystem(manager);
    manager->hooked_ = true;
    // The callback holds the manager weakly, so it neither keeps it alive nor calls it once it is
    // gone.
    std::weak_ptr<SceneManager> weak = manager;
    engine.OnEndOfFrame([weak] {
        if (auto m = weak.lock()) m->SwitchPending();
    });
    return manager;
}

SceneManager* SceneManager::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<SceneManager>() : nullptr;
}

SceneManager::SceneManager(Engine& engine, std::filesystem::path assetsRoot) : engine_(engine), loader_(std::move(assetsRoot)) {}

SceneManager::~SceneManager() {
    // A worker uses loader_ and its operation, so both must outlive it; destroying a std::thread
    // that is still joinable would also end the program.
    for (auto& op : queue_)
        if (op->worker_.joinable()) op->worker_.join();
}

void SceneManager::LogFailure(const std::string& name, const std::vector<std::string>& errors) const {
    for (const std::string& e : errors) Debug::Log(e);
    Debug::Log("Scene '" + name + "' couldn't be loaded; staying in " + (active_.empty() ? std::string("the current scene") : "'" + active_ + "'"));
}

std::shared_ptr<SceneLoadOperation> SceneManager::Failed(const std::string& name, std::vector<std::string> errors) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = name;
    op->done_ = true;
    op->failed_ = true;
    op->errors_ = std::move(errors);
    LogFailure(name, op->errors_);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto source = loader_.Resolve(name);
    // LoadByName() is called here for its error text.
    if (!source) return Failed(name, loader_.LoadByName(name).problems.ErrorLines());
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = source->name;
    SceneLoadOperation* raw = op.get();
    // The worker touches only the operation's result and its atomics; the queue keeps the operation alive.
    auto read = [this, raw, src = *source] {
        // The reader's 0..1 is scaled to 0..0.9, so 0.5 shows as 0.45.
        raw->result_ = loader_.Load(src, [raw](float p) { raw->progress_.store(p * kHeld); });
        raw->progress_.store(kHeld);
        // Set last, so that whoever sees it true finds result_ complete.
        raw->ready_.store(true);
    };
#ifdef __EMSCRIPTEN__
    read();  // the browser build has no threads: the scene is read now and switches when allowed
#else
    if (finishLoadsEachFrame_) op->deferredRead_ = read;
    else op->worker_ = std::thread(read);
#endif
    queue_.push_back(op);
    return op;
}

bool SceneManager::LoadScene(const std::string& name) {
    LoadedScene scene = loader_.LoadByName(name);
    if (!scene.ok()) {
        LogFailure(name, scene.problems.ErrorLines());
        return false;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = scene.name;
    op->result_ = std::move(scene);
    op->progress_.store(kHeld);
    op->ready_.store(true);
    // Joins the queue behind earlier loads, so the switch waits while one of those is unread or
    // held.
    queue_.push_back(op);
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    LoadedScene scene = loader_.LoadByName(name);
    if (!scene.ok()) {
        LogFailure(name, scene.problems.ErrorLines());
        return false;
    }
    SceneLoadOperation op;
    op.name_ = scene.name;
    op.result_ = std::move(scene);
    Activate(op);
    return true;
}

void SceneManager::SwitchPending() {
    // Scenes switch in the order they were asked for; a held one holds back those behind it.
    while (!queue_.empty()) {
        SceneLoadOperation& op = *queue_.front();
        // Emptied as it is called, so the scene is read once even if it is then held for several
        // frames.
        if (op.deferredRead_) std::exchange(op.deferredRead_, nullptr)();
        if (!op.ready_.load() && !finishLoadsEachFrame_) return;
        if (op.worker_.joinable()) op.worker_.join();
        // Checked before allow_, so a failed load leaves the queue even while activation is held
        // back.
        if (!op.result_.ok()) {
            op.failed_ = true;
            op.done_ = true;
            op.errors_ = op.result_.problems.ErrorLines();
            op.result_ = LoadedScene{};
            LogFailure(op.name_, op.errors_);
            queue_.erase(queue_.begin());
            continue;
        }
        if (!op.allow_) return;
        // Without this copy, erasing the queue's pointer could destroy op before Activate() uses
        // it, if the caller kept none.
        auto keep = queue_.front();
        queue_.erase(queue_.begin());
        Activate(op);
    }
}

void SceneManager::Activate(SceneLoadOperation& op) {
    // The old objects are cleared before activeTemplates_ is replaced, because their template
    // fields point into that library.
    engine_.ClearScene();
    // The old scene's templates go with it; the new one's stay while it lives.
    activeTemplates_ = std::move(op.result_.templates);
    engine_.Adopt(std::move(op.result_.objects));
    op.result_ = LoadedScene{};
    // Until Adopt() returns, ActiveSceneName() still gives the previous scene. Name, done flag and
    // history are all set before the listeners run.
    active_ = op.name_;
    op.progress_.store(1.f);
    op.done_ = true;
    history_.push_back({active_, Time::frameCount()});
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](active_);
}

}  // namespace fh
