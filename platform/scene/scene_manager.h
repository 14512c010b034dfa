#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene/scene_loader.h"

namespace fh {

class SceneManager;

/// A scene being read in the background. Main thread only, except progress(), which may be read anywhere.
class SceneLoadOperation {
public:
    const std::string& sceneName() const { return name_; }
    /// 0 to 0.9 while reading; exactly 0.9 once read and held back by allowSceneActivation; 1 when switched.
    float progress() const { return progress_.load(); }
    /// True once the scene has been switched to, or once the load has failed.
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    /// The faults of a failed load, "file:object:field: message".
    const std::vector<std::string>& errors() const { return errors_; }

    /// While false, a scene that has been read waits (at progress 0.9) and the current scene stays.
    bool allowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }

private:
    friend class SceneManager;
    std::string name_;
    std::atomic<float> progress_{0.f};
    std::atomic<bool> ready_{false};  // the worker has finished building
    bool allow_ = true;
    bool done_ = false;
    bool failed_ = false;
    std::vector<std::string> errors_;
    LoadedScene result_;
    std::thread worker_;
    std::function<void()> deferredRead_;  // frame-locked runs: read at the end of the frame that asked
};

/// One finished scene switch, for run reports.
struct SceneLoadEvent {
    std::string scene;
    std::int64_t frame = 0;
};

/// Scenes by name. Reading and building run on a worker thread; the switch itself (every object but those
/// kept across loads ends, then the new objects awake) happens on the main thread at the end of a frame,
/// so no object vanishes in the middle of an update. A scene that fails to load is logged and the current
/// scene stays.
class SceneManager : public EngineSystem {
public:
    /// Adds a manager to the engine and hooks it to the end of the frame.
    static std::shared_ptr<SceneManager> Install(Engine& engine, std::filesystem::path assetsRoot);
    /// The current engine's manager, or null.
    static SceneManager* Current();

    SceneManager(Engine& engine, std::filesystem::path assetsRoot);
    ~SceneManager() override;

    /// Starts reading the named scene in the background. An unknown name gives an operation that is done and
    /// failed at once (and a log line).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    /// Reads the scene now, on this thread; the switch follows at the end of this frame. False (and a log
    /// line) when it cannot be read.
    bool LoadScene(const std::string& name);
    /// Reads and switches at once. Only outside the frame: at start-up, in tools and in tests.
    bool LoadSceneNow(const std::string& name);

    /// The canonical name of the scene shown ("Level7"); empty before the first switch.
    const std::string& ActiveSceneName() const { return active_; }
    /// Called with the scene's name after every switch, once its objects have awoken.
    void OnSceneLoaded(std::function<void(const std::string&)> fn) { listeners_.push_back(std::move(fn)); }
    /// Every switch so far, with the frame it happened in.
    const std::vector<SceneLoadEvent>& LoadHistory() const { return history_; }
    const SceneLoader& loader() const { return loader_; }

    /// Runs the switches that are due (the end-of-frame hook).
    void SwitchPending();
    /// Headless and frame-locked runs: a load started in a frame is read at the end of that frame, on this
    /// thread, so neither the frame a scene switches in nor the progress code sees in the meantime depends
    /// on how fast the machine reads (a background reader could finish before the frame's own code looked).
    void SetFinishLoadsEachFrame(bool on) { finishLoadsEachFrame_ = on; }
    /// A manager added without Install switches in its own EndFrame instead.
    void EndFrame() override {
        if (!hooked_) SwitchPending();
    }

private:
    std::shared_ptr<SceneLoadOperation> Failed(const std::string& name, std::vector<std::string> errors);
    void Activate(SceneLoadOperation& op);
    void LogFailure(const std::string& name, const std::vector<std::string>& errors) const;

    Engine& engine_;
    SceneLoader loader_;
    bool finishLoadsEachFrame_ = false;
    std::vector<std::shared_ptr<SceneLoadOperation>> queue_;  // in the order asked for
    std::shared_ptr<TemplateLibrary> activeTemplates_;
    std::string active_;
    std::vector<std::function<void(const std::string&)>> listeners_;
    std::vector<SceneLoadEvent> history_;
    bool hooked_ = false;
};

}  // namespace fh
