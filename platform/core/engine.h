#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/pool.h"
#include "platform/core/sequence.h"
#include "platform/core/template.h"
#include "platform/core/time.h"
#include "platform/core/tree_copy.h"

namespace fh {

namespace detail {
std::size_t NextSystemSlot();
/// A number for each system class asked for, so an engine can keep what it found for that class.
template <class T> std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
}
std::size_t NextStateSlot();
/// Likewise for each class of engine state.
template <class T> std::size_t StateSlot() {
    static const std::size_t slot = NextStateSlot();
    return slot;
}
}  // namespace detail

/// An engine service that takes part in the frame (physics, input, audio, drawing, the settings store).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame, before time advances: input is polled here.
    virtual void BeginFrame() {}
    /// One fixed step, after every component's FixedUpdate: the physics step and its contact reports.
    virtual void FixedStep() {}
    /// After the frame's destructions: durable writes, scene switches.
    virtual void EndFrame() {}
    /// Drawing; skipped in headless runs.
    virtual void Render() {}
    /// Called when every object of the scene has just been removed.
    virtual void SceneCleared() {}
};

/// The frame loop and the set of live objects. One engine exists at a time; Engine::Current() reaches it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    /// State an engine part keeps for this engine alone (input, the settings kept in memory), made on first
    /// use and gone with the engine, so the next engine starts clean.
    template <class T> T& State() {
        // Kept by class, so the clock, the input and the renderer lists read every frame cost an index, not a
        // search comparing type names.
        const std::size_t slot = detail::StateSlot<T>();
        if (slot < stateCache_.size() && stateCache_[slot]) return *static_cast<T*>(stateCache_[slot]);
        void* state = FindState(typeid(T));
        if (!state) state = AddState(typeid(T), std::make_shared<T>());
        if (slot >= stateCache_.size()) stateCache_.resize(slot + 1, nullptr);
        stateCache_[slot] = state;
        return *static_cast<T*>(state);
    }

    /// Runs one frame of the given real duration (seconds); the frame time is capped at 1/3 s.
    void Frame(double realDt);
    void RunFrames(int count, double dt = 1.0 / 60.0);
    bool rendering() const { return rendering_; }
    void SetRendering(bool on) { rendering_ = on; }

    // Objects.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    /// Spawns a copy of the template's tree (root named after the template + "(Clone)").
    GameObject* Instantiate(const Template* tpl, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template* tpl, GameObject* parent = nullptr);
    /// Spawns a copy of a live object's tree.
    GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    /// Moves a tree built as data into the scene and brings it to life (awake, enable, start pending).
    GameObject* Adopt(std::vector<std::unique_ptr<GameObject>> tree);
    /// Removed at the end of the first frame at which `delay` seconds of scaled time have passed.
    void Destroy(GameObject* obj, float delay = 0.f);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* obj);
    /// The object outlives scene changes.
    void DontDestroyOnLoad(GameObject* obj);
    /// Removes every object not marked to survive (a scene change).
    void ClearScene();

    // Searches over objects active in the scene.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T> T* FindObjectOfType() const {
        for (Component* c : live_)
            if (c && !c->destroyed() && c->gameObject()->activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : live_)
            if (c && !c->destroyed() && c->gameObject()->activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    /// Every component in the scene, active or not, in the order they joined; destroyed ones stay until the end
    /// of their frame (test destroyed()).
    const PooledVector<Component*>& liveComponents() const { return live_; }
    /// Every live object, active or not, in creation order (reports, editors).
    std::vector<GameObject*> AllObjects() const;
    std::size_t objectCount() const;

    // Timed sequences and delayed calls.
    SequenceId StartSequence(Component* owner, Sequence seq);
    void StopSequence(SequenceId id);
    void StopSequences(const Component* owner);
    bool IsSequenceRunning(SequenceId id) const;
    void Invoke(Component* owner, const std::string& method, float delay);
    bool IsInvoking(const Component* owner, const std::string& method) const;

    // Services.
    void AddSystem(std::shared_ptr<EngineSystem> system);
    /// The first system of class T (looked for once per class until a system is added).
    template <class T> T* GetSystem() const {
        const std::size_t slot = detail::SystemSlot<T>();
        if (slot < systemCache_.size() && systemCache_[slot].known) return static_cast<T*>(systemCache_[slot].system);
        T* found = nullptr;
        for (const auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        if (slot >= systemCache_.size()) systemCache_.resize(slot + 1);
        systemCache_[slot] = {found, true};
        return found;
    }

    /// Called at the end of every frame, after destructions (the scene manager switches scenes here).
    void OnEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    struct SeqEntry;
    struct InvokeEntry;
    struct ScratchList;
    struct PendingDestroy {
        GameObject* obj;
        double start;
        double delay;
    };

    void Birth(const PooledVector<GameObject*>& preorder);
    void Register(GameObject* obj);
    void RegisterComponent(Component* c);
    void AwakeComponent(Component* c);
    void ActivationChanged(GameObject* obj, bool nowActive);
    void RunPendingStarts();
    /// Something that decides whether a waiting component may start changed (activation, enabling, parent).
    void StartsMayRun() { startsDirty_ = true; }
    void ResumeSequences();
    void RunInvokes();
    void FlushDestroys();
    void Resume(SeqEntry* e);
    void DestroyTree(GameObject* obj);
    GameObject* CloneTree(const GameObject* src, GameObject* parent, const std::string& rootName);
    /// Copies a tree into the scene under its clone name and brings it to life.
    GameObject* Spawn(const GameObject* src, const std::string& name, GameObject* parent, const Vec3* position,
                      const Quat* rotation);
    void* FindState(const std::type_info& type) const;
    void* AddState(const std::type_info& type, std::shared_ptr<void> state);

    // The engine's lists take their room from the pool, so the next engine (a level played again) finds it.
    PooledVector<std::unique_ptr<GameObject>> objects_;
    PooledVector<std::unique_ptr<GameObject>> graveyard_;
    // Kept for their room; a deque keeps them in place.
    std::deque<PooledVector<GameObject*>, PoolAllocator<PooledVector<GameObject*>>> scratchLists_;
    std::size_t scratchDepth_ = 0;  // destroyed objects stay readable until the scene ends
    // What copying a tree works in, and the name of the copy, kept for their room.
    TreeCopyScratch copyScratch_;
    bool copying_ = false;
    std::string cloneName_;
    PooledVector<Component*> live_;
    // The live components that override each pass, in the same order.
    PooledVector<Component*> liveFixed_, liveUpdate_, liveLate_;
    PooledVector<Component*> pendingStart_;
    PooledVector<Component*> stillWaiting_;  // reused by each pass over pendingStart_
    PooledVector<std::unique_ptr<SeqEntry>> sequences_;
    std::unique_ptr<SeqEntry> spareSequences_;  // ended entries, linked, reused by the next to start
    PooledVector<std::unique_ptr<InvokeEntry>> invokes_;
    std::unique_ptr<InvokeEntry> spareInvokes_;  // done delayed calls, linked, reused likewise
    void DropEndedInvokes();
    PooledVector<PendingDestroy> destroys_;
    std::vector<std::shared_ptr<EngineSystem>> systems_;
    struct CachedSystem {
        void* system = nullptr;  // the T* found, for the class of its slot
        bool known = false;
    };
    mutable std::vector<CachedSystem> systemCache_;
    std::vector<std::function<void()>> endOfFrame_;
    double accumulator_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    SequenceId nextSeq_ = 1;
    bool rendering_ = false;
    bool liveDirty_ = false;
    // Components parked on inactive objects are rescanned only after something that could wake them.
    bool startsDirty_ = false;
    std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>> states_;  // outlives the objects
    std::vector<void*> stateCache_;  // by StateSlot: what states_ holds for that class
};

/// The current engine's T, or one kept for the process while no engine runs.
template <class T> T& CurrentState() {
    if (Engine* e = Engine::Current()) return e->State<T>();
    static T outside;
    return outside;
}

// The current engine's object services, for game code.
inline GameObject* Instantiate(const Template* tpl, Vec3 pos, Quat rot, GameObject* parent = nullptr) {
    return Engine::Current()->Instantiate(tpl, pos, rot, parent);
}
inline void Destroy(GameObject* obj, float delay = 0.f) { Engine::Current()->Destroy(obj, delay); }
inline GameObject* FindObject(const std::string& name) { return Engine::Current()->Find(name); }
inline GameObject* FindWithTag(const std::string& tag) { return Engine::Current()->FindWithTag(tag); }
template <class T> T* FindObjectOfType() { return Engine::Current()->FindObjectOfType<T>(); }

}  // namespace fh
