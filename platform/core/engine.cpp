/*
 * Runs the game loop over a set of objects and owns them from birth to removal. Frame advances the
 * clock, starts waiting components, runs fixed steps, Update, sequences, delayed calls and
 * LateUpdate, and then removes what was destroyed. Spawned and adopted trees go through Birth,
 * which registers them, fills the per-pass lists and calls Awake and OnEnable; Start comes later
 * from RunPendingStarts. Destruction first marks components and objects, then FlushDestroys takes
 * them out of the lists and parks the objects in graveyard_, so raw pointers in the queues stay
 * readable until ClearScene or the destructor frees them.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/tree_copy.h"

namespace fh {

namespace {
Engine* g_current = nullptr;
constexpr double kMaxFrame = 1.0 / 3.0;   // a stall does not explode the simulation
constexpr double kStepEpsilon = 1e-9;     // 1/60 s frames must hold a whole 0.02 s step after 6 frames
// Durations are authored as decimals and held in float (0.1f is a hair above 0.1): a microsecond of slack
// keeps a 0.1 s wait at 60 frames per second at 6 frames, as the designer meant.
constexpr double kWaitSlack = 1e-6;

// Appends a parent before its children. Birth, ActivationChanged and DestroyTree take their
// handler order from this, so a parent's handlers run ahead of its children's within each pass.
void Preorder(GameObject* obj, PooledVector<GameObject*>& out) {
    out.push_back(obj);
    for (Transform* ch : obj->transform().children()) Preorder(ch->gameObject(), out);
}

// Ended sequence and delayed-call entries wait in a linked spare list (through their `nextSpare`) for the next
// one to start, so a steady frame allocates none.
template <class Entry> std::unique_ptr<Entry> TakeSpare(std::unique_ptr<Entry>& spares) {
    if (!spares) return nullptr;
    std::unique_ptr<Entry> e = std::move(spares);
    // The head's link moves back into the list, which also leaves the returned entry with a null
    // link, ready for reuse.
    spares = std::move(e->nextSpare);
    return e;
}
/// Closes the list up in place (order kept), moving the entries `ended` picks to the spares.
template <class List, class Entry, class Ended>
void SpareEnded(List& list, std::unique_ptr<Entry>& spares, Ended ended) {
    // Most frames end nothing: the entries before the first ended one stay where they are, untouched.
    std::size_t kept = 0;
    while (kept < list.size() && !ended(*list[kept])) ++kept;
    // With A, B (ended), C: kept stops at 1, B goes to the spares, C moves into slot 1, and the
    // resize to 2 cuts off only an emptied pointer.
    for (std::size_t i = kept; i < list.size(); ++i) {
        if (ended(*list[i])) {
            list[i]->nextSpare = std::move(spares);
            spares = std::move(list[i]);
        } else {
            list[kept++] = std::move(list[i]);
        }
    }
    list.resize(kept);
}
}  // namespace

struct Engine::SeqEntry {
    FH_POOLED_NEW
    SequenceId id;
    Sequence::Handle handle;
    Component* owner;
    // True while the coroutine is inside resume(). A coroutine may only be destroyed while
    // suspended, so a stop that arrives now just sets `dead` and Resume does the destroying.
    bool running = false;
    // Set when the sequence finishes or is stopped. The entry stays listed until ResumeSequences
    // sweeps it.
    bool dead = false;
    std::unique_ptr<SeqEntry> nextSpare;  // the spare list's link
};

struct Engine::InvokeEntry {
    FH_POOLED_NEW
    Component* owner;
    Component::Method method;
    std::string name;
    // Scaled clock time, so a delayed call stands still while the time scale is 0.
    double start;
    // RunInvokes wants a later frame than this one, so even a zero delay does not fire in the
    // frame that asked for it.
    std::int64_t startFrame;
    double delay;
    bool dead = false;
    std::unique_ptr<InvokeEntry> nextSpare;  // the spare list's link
};

Engine::Engine() {
    g_current = this;
    // The clock lives in states_, which is destroyed after the destructor's body has run; the
    // destructor clears this pointer before that happens.
    detail::g_engineClock = &State<detail::TimeState>();  // the clock is read every frame: first in the list
    Debug::Clear();  // a new engine's log starts with its own lines
    Debug::SetFrame(0);
    cloneName_.reserve(64);
}

Engine::~Engine() {
    // Unfinished coroutines are destroyed first, while the objects their locals may point to still
    // exist. The StopSequences calls made by DestroyTree below then find an empty list.
    for (auto& s : sequences_)
        if (s->handle) s->handle.destroy();
    sequences_.clear();
    // Tear down in reverse creation order with the hooks a scene end would run.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (!(*it)->destroyed_ && !(*it)->parent()) DestroyTree(it->get());
    while (!objects_.empty()) objects_.pop_back();
    while (!graveyard_.empty()) graveyard_.pop_back();
    detail::SceneMakeupChanged();
    // Systems go after the objects, so OnDestroy handlers and component destructors run while the
    // systems still exist.
    systems_.clear();
    systemCache_.clear();
    // If another engine has made itself current since, its pointers are left alone.
    if (g_current == this) {
        g_current = nullptr;
        detail::g_engineClock = nullptr;
    }
}

Engine* Engine::Current() { return g_current; }

// A linear search by type. State<T>() comes here only when its slot in stateCache_ is empty, so in
// practice once per class and engine.
void* Engine::FindState(const std::type_info& type) const {
    for (const auto& [t, state] : states_)
        if (*t == type) return state.get();
    return nullptr;
}

void* Engine::AddState(const std::type_info& type, std::shared_ptr<void> state) {
    // The state sits on the heap behind the shared pointer, so the address returned here, and
    // cached by State<T>(), stays good when states_ grows. The pointer also remembers how to
    // delete the real type.
    states_.emplace_back(&type, std::move(state));
    return states_.back().second.get();
}

// ---------------------------------------------------------------------------------------------- the frame

void Engine::Frame(double realDt) {
    auto& clock = detail::Clock();
    // Started and isActiveAndEnabled, read in place: every pass asks it of every component.
    auto runs = [](const Component* c) {
        // Requiring started_ is what keeps FixedUpdate, Update and LateUpdate from reaching a
        // component before its Start.
        return c && c->started_ && c->enabled_ && !c->destroyed_ && c->object_ && c->object_->activeInHierarchy();
    };
    for (auto& s : systems_) s->BeginFrame();

    // Negative durations become 0, so the clock does not run backwards. Realtime advances by the
    // capped value too, not by the raw duration.
    double unscaled = std::clamp(realDt, 0.0, kMaxFrame);
    clock.unscaledDeltaTime = unscaled;
    clock.realtime += unscaled;
    clock.deltaTime = unscaled * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.frameCount += 1;
    Debug::SetFrame(clock.frameCount);

    // Starts run before the fixed steps so that a component present at the top of the frame can
    // take part in the first step.
    RunPendingStarts();
    // Time short of a whole step is carried over. With a 0.02 s step, time scale 1 and nothing
    // carried in, a 0.5 s stall is cut to 1/3 s, gives 16 steps and leaves about 0.0133 s.
    accumulator_ += clock.deltaTime;
    if (clock.timeScale > 0.f) {
        const double step = Time::fixedDeltaTime();
        while (accumulator_ + kStepEpsilon >= step) {
            accumulator_ -= step;
            clock.inFixedStep = true;
            // The count is taken before the pass, so a component added by a FixedUpdate waits for
            // the next step. Indexing, unlike iterators, survives the list growing meanwhile.
            for (std::size_t i = 0, n = liveFixed_.size(); i < n; ++i) {
                Component* c = liveFixed_[i];
                if (runs(c)) c->FixedUpdate();
            }
            for (auto& s : systems_) s->FixedStep();
            clock.inFixedStep = false;
            // Objects spawned during this step get their Start before the next step runs.
            RunPendingStarts();
        }
    }

    // Catches what the passes above made ready, such as a parked component whose object was
    // activated by another's Start. It costs almost nothing when startsDirty_ is unset.
    RunPendingStarts();
    for (std::size_t i = 0, n = liveUpdate_.size(); i < n; ++i) {
        Component* c = liveUpdate_[i];
        if (runs(c)) c->Update();
    }
    // Sequences and delayed calls run between Update and LateUpdate, so LateUpdate sees the
    // positions and states they leave behind.
    ResumeSequences();
    RunInvokes();
    for (std::size_t i = 0, n = liveLate_.size(); i < n; ++i) {
        Component* c = liveLate_[i];
        if (runs(c)) c->LateUpdate();
    }

    // Destroyed objects leave the lists here, after the component passes, so the entries of those
    // passes do not shift while they are being walked.
    FlushDestroys();
    for (auto& s : systems_) s->EndFrame();
    // These run before Render, so a scene switched in a callback is the one drawn this frame.
    for (std::size_t i = 0; i < endOfFrame_.size(); ++i) endOfFrame_[i]();
    if (rendering_)
        for (auto& s : systems_) s->Render();
}

void Engine::RunFrames(int count, double dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

// Calls Start once on each waiting component that is active and enabled, and keeps the others
// parked in their order. Does nothing unless something set startsDirty_ since the last pass.
void Engine::RunPendingStarts() {
    if (pendingStart_.empty() || !startsDirty_) return;
    // Cleared before the loop, not after: a Start that activates an already parked component sets
    // it again, and the next pass then rescans.
    startsDirty_ = false;
    PooledVector<Component*> waiting = std::move(stillWaiting_);
    waiting.clear();
    // Start may spawn objects; those join the list and start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->destroyed_) continue;
        if (!c->isActiveAndEnabled()) { waiting.push_back(c); continue; }
        // Set before the call, so the component already counts as started while its own Start
        // runs.
        c->started_ = true;
        c->Start();
    }
    // The two lists trade places, so both keep their room and later passes need not allocate.
    stillWaiting_ = std::move(pendingStart_);
    pendingStart_ = std::move(waiting);
}

// -------------------------------------------------------------------------------------------- objects

void Engine::Register(GameObject* obj) {
    obj->engine_ = this;
    obj->id_ = nextId_++;
}

void Engine::RegisterComponent(Component* c) {
    c->order_ = nextOrder_++;
    live_.push_back(c);
    detail::SceneMakeupChanged();
    // Phases decides which pass lists the component joins. Each list is appended in step with
    // live_, so components run in the order they joined.
    const unsigned phases = c->Phases();
    if (phases & Component::kFixedUpdate) liveFixed_.push_back(c);
    if (phases & Component::kUpdate) liveUpdate_.push_back(c);
    if (phases & Component::kLateUpdate) liveLate_.push_back(c);
    pendingStart_.push_back(c);
    startsDirty_ = true;
}

void Engine::AwakeComponent(Component* c) {
    if (c->awoken_) return;
    // Set before the call, so a nested attempt to wake the same component returns at once.
    c->awoken_ = true;
    c->Awake();
}

// Works in whole passes over the tree: register objects, register components, Awake, OnEnable. An
// Awake can therefore reach any object of the tree and find it registered. Awake also runs on
// inactive objects; OnEnable does not.
void Engine::Birth(const PooledVector<GameObject*>& preorder) {
    for (GameObject* o : preorder) Register(o);
    for (GameObject* o : preorder)
        for (auto& c : o->components_) RegisterComponent(c.get());
    // Indexed with the size read anew each time, because Awake may add components to the object.
    for (GameObject* o : preorder)
        for (std::size_t i = 0; i < o->components_.size(); ++i) AwakeComponent(o->components_[i].get());
    for (GameObject* o : preorder) {
        // Awake may have destroyed or deactivated the object, so both are checked again here.
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // enabledCalled_ pairs OnEnable with OnDisable. If an Awake already led to OnEnable
            // through ActivationChanged, it is not called twice.
            if (c->enabled_ && !c->destroyed_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        }
    }
}

// A list of objects borrowed for one walk; a walk may start another (a handler activating or destroying
// more), which borrows the next list.
struct Engine::ScratchList {
    Engine& engine;
    PooledVector<GameObject*>& list;
    explicit ScratchList(Engine& e) : engine(e), list(Borrow(e)) {}
    // Lists are given back in the reverse order of borrowing, as scopes close, so a plain depth
    // counter is enough: the outer walk holds list 0, one started inside it holds list 1.
    ~ScratchList() { --engine.scratchDepth_; }
    static PooledVector<GameObject*>& Borrow(Engine& e) {
        if (e.scratchDepth_ == e.scratchLists_.size()) e.scratchLists_.emplace_back();
        PooledVector<GameObject*>& l = e.scratchLists_[e.scratchDepth_++];
        l.clear();
        return l;
    }
};

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(name));
    GameObject* obj = objects_.back().get();
    if (parent) obj->SetParent(parent, false);
    Register(obj);
    return obj;
}

// Builds the copy inside objects_ but registers nothing: the new objects have no engine or id and
// get no Awake until Birth runs.
GameObject* Engine::CloneTree(const GameObject* src, GameObject* parent, const std::string& rootName) {
    auto make = [this](const std::string& name, GameObject* p) {
        objects_.push_back(std::unique_ptr<GameObject>(GameObject::Make(name)));
        GameObject* d = objects_.back().get();
        if (p) d->transform().SetParent(&p->transform(), false);
        return d;
    };
    if (copying_) return CopyTree(src, parent, rootName, make);  // a copy made while copying: lists of its own
    // Guards copyScratch_, which can serve just one copy at a time.
    copying_ = true;
    GameObject* root = CopyTree(src, parent, rootName, make, copyScratch_);
    copying_ = false;
    return root;
}

GameObject* Engine::Spawn(const GameObject* src, const std::string& name, GameObject* parent, const Vec3* position,
                          const Quat* rotation) {
    // Reuses one string's room for the names: "Crate" becomes "Crate(Clone)".
    cloneName_.assign(name);
    cloneName_ += "(Clone)";
    GameObject* root = CloneTree(src, parent, cloneName_);
    // Placed before Birth, so Awake and OnEnable already see the final position and rotation. A
    // null pointer leaves what the copy came with.
    if (position) root->transform_.SetPosition(*position);
    if (rotation) root->transform_.SetRotation(*rotation);
    ScratchList scratch(*this);
    Preorder(root, scratch.list);
    Birth(scratch.list);
    return root;
}

GameObject* Engine::Instantiate(const Template* tpl, Vec3 position, Quat rotation, GameObject* parent) {
    // A missing template or one without a root gives null and leaves the scene unchanged.
    if (!tpl || !tpl->root()) return nullptr;
    return Spawn(tpl->root(), tpl->name(), parent, &position, &rotation);
}

GameObject* Engine::Instantiate(const Template* tpl, GameObject* parent) {
    if (!tpl || !tpl->root()) return nullptr;
    return Spawn(tpl->root(), tpl->name(), parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent) {
    if (!original) return nullptr;
    return Spawn(original, original->name(), parent, &position, &rotation);
}

GameObject* Engine::Adopt(std::vector<std::unique_ptr<GameObject>> tree) {
    if (tree.empty()) return nullptr;
    std::vector<GameObject*> raw;
    for (auto& o : tree) {
        raw.push_back(o.get());
        objects_.push_back(std::move(o));
    }
    // The set may hold many roots (a scene does); each is born with its subtree, in order.
    PooledVector<GameObject*> pre;
    // Takes only the tops of the set: objects with no parent, or with one already registered. For
    // A, its child B, and C, B is skipped on its own turn because A has no engine yet; Preorder
    // reaches it through A, giving A, B, C.
    for (GameObject* g : raw)
        if (!g->parent() || g->parent()->engine_) Preorder(g, pre);
    Birth(pre);
    // The first object of the input, whether or not it is a root.
    return raw.front();
}

void Engine::ActivationChanged(GameObject* obj, bool nowActive) {
    ScratchList scratch(*this);
    PooledVector<GameObject*>& pre = scratch.list;
    Preorder(obj, pre);
    for (GameObject* o : pre) {
        // A descendant switched off itself was inactive before and stays so, whatever happened
        // above it.
        if (o != obj && !o->activeSelf_) continue;
        // Leaves out objects still held inactive by something in between. If P is activated, its
        // child A is off and A's child B is on, the line above skips A and this one skips B.
        if (o != obj && o->activeInHierarchy() != nowActive) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            if (nowActive && c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            } else if (!nowActive) {
                // Deactivation ends sequences for good; reactivating does not resume them. Delayed
                // calls are left alone and still fire, since RunInvokes tests only for a destroyed
                // owner.
                StopSequences(c);
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
            }
        }
    }
}

void Engine::Destroy(GameObject* obj, float delay) {
    // An object without an engine was never registered, so there is nothing to queue.
    if (!obj || obj->destroyed_ || !obj->engine_) return;
    destroys_.push_back({obj, detail::Clock().time, std::max(0.f, delay)});
}

// Runs the handlers at once, but the component stays in the live lists, marked, until
// FlushDestroys. OnDisable comes first and only if OnEnable was called.
void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    c->OnDestroy();
    c->destroyed_ = true;
    liveDirty_ = true;
    StopSequences(c);
    for (auto& e : invokes_)
        if (e->owner == c) e->dead = true;
}

void Engine::DestroyImmediate(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    DestroyTree(obj);
}

// Disables the whole subtree before the first OnDestroy, so each OnDestroy finds its neighbours
// disabled but the objects not yet marked destroyed. Sequences and delayed calls of the subtree
// end here too; the memory stays.
void Engine::DestroyTree(GameObject* obj) {
    ScratchList scratch(*this);
    PooledVector<GameObject*>& pre = scratch.list;
    Preorder(obj, pre);
    for (GameObject* o : pre)
        for (auto& c : o->components_)
            if (!c->destroyed_ && c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
    for (GameObject* o : pre)
        for (auto& c : o->components_)
            if (!c->destroyed_) {
                c->OnDestroy();
                c->destroyed_ = true;
            }
    for (GameObject* o : pre) {
        o->destroyed_ = true;
        for (auto& c : o->components_) StopSequences(c.get());
    }
    for (auto& e : invokes_)
        if (e->owner && e->owner->destroyed_) e->dead = true;
    // Detach from the living parent; the subtree keeps its own links for code that still reads it.
    obj->transform_.SetParent(nullptr, true);
    liveDirty_ = true;
}

void Engine::FlushDestroys() {
    if (!destroys_.empty()) {
        const double now = detail::Clock().time;
        // Kept entries close up in place; OnDestroy handlers may add more behind, which this pass also sees.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < destroys_.size(); ++i) {
            // A copy, because DestroyTree runs handlers that may queue more and move the array.
            PendingDestroy d = destroys_[i];
            // The same object may be queued twice, or be destroyed by other means first. Reading
            // the flag is valid because the object still sits in objects_ or graveyard_.
            if (d.obj->destroyed_) continue;
            if (now - d.start + kWaitSlack >= d.delay) DestroyTree(d.obj);
            else destroys_[kept++] = d;
        }
        destroys_.resize(kept);
    }
    // Set by each way of destroying, so a frame that destroyed nothing skips all the sweeps below.
    if (!liveDirty_) return;
    liveDirty_ = false;
    auto gone = [](Component* c) { return !c || c->destroyed_; };
    std::erase_if(live_, gone);
    std::erase_if(liveFixed_, gone);
    std::erase_if(liveUpdate_, gone);
    std::erase_if(liveLate_, gone);
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->destroyed_; });
    DropEndedInvokes();
    // Moving an object out leaves a null in its place, which the next statement removes, so the
    // survivors keep creation order.
    for (auto& o : objects_)
        if (o->destroyed_) graveyard_.push_back(std::move(o));
    std::erase_if(objects_, [](const auto& o) { return !o; });
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->parent()) obj = obj->parent();
    // The mark goes on the root because ClearScene tests only roots; a mark on a child would have
    // no effect.
    obj->persistent_ = true;
}

void Engine::ClearScene() {
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->parent() && !o->persistent_) DestroyTree(o.get());
    // The queue holds raw pointers to objects about to be freed, so it must be emptied before the
    // graveyard is.
    destroys_.clear();
    // Forces the sweep in FlushDestroys even when no object was destroyed just now.
    liveDirty_ = true;
    FlushDestroys();
    // Persistent objects may not keep references into the old scene; the old scene's memory goes now.
    while (!graveyard_.empty()) graveyard_.pop_back();
    detail::SceneMakeupChanged();
    for (auto& s : systems_) s->SceneCleared();
    // A new scene starts its physics steps afresh: the part-step left over from the old one would shift them
    // by up to a frame, and a level would play differently depending on the frame it was loaded in.
    accumulator_ = 0;
}

// Walks in creation order and returns the first match. Inactive objects are passed over, as are
// destroyed ones still waiting for the flush.
GameObject* Engine::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_) out.push_back(o.get());
    return out;
}

// Counted anew on each call. Inactive objects count, and so does an object queued by Destroy until
// it is actually torn down.
std::size_t Engine::objectCount() const {
    std::size_t n = 0;
    for (const auto& o : objects_) n += o->destroyed_ ? 0 : 1;
    return n;
}

// ------------------------------------------------------------------------------ sequences and delayed calls

SequenceId Engine::StartSequence(Component* owner, Sequence seq) {
    Sequence::Handle h = seq.Release();
    // An empty sequence gives id 0, which no real sequence has, since ids start at 1.
    if (!h) return 0;
    h.promise().owner = owner;
    std::unique_ptr<SeqEntry> entry = TakeSpare(spareSequences_);
    // Assigning a whole new entry also resets `running` and `dead` left from the last use.
    if (entry) *entry = SeqEntry{nextSeq_++, h, owner};
    else entry = std::make_unique<SeqEntry>(SeqEntry{nextSeq_++, h, owner});
    SeqEntry* e = entry.get();
    sequences_.push_back(std::move(entry));
    SequenceId id = e->id;
    // A sequence that finishes without waiting is already dead on return, so its id then reports
    // as not running.
    Resume(e);  // runs at once up to its first wait
    return id;
}

void Engine::Resume(SeqEntry* e) {
    e->running = true;
    // Drops the condition just met, so it cannot outlive this resume.
    e->handle.promise().wait = WaitState{};
    e->handle.resume();
    e->running = false;
    // Handles both a finished coroutine and one stopped during its own run, whose destruction was
    // put off until now.
    if (e->handle.done() || e->dead) {
        e->handle.destroy();
        e->handle = {};
        e->dead = true;
    }
}

void Engine::StopSequence(SequenceId id) {
    for (auto& e : sequences_)
        if (e->id == id && !e->dead) {
            e->dead = true;
            if (!e->running && e->handle) {
                e->handle.destroy();
                e->handle = {};
            }
        }
}

// Does not remove entries, so it can be called while ResumeSequences is walking the list.
void Engine::StopSequences(const Component* owner) {
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        SeqEntry* e = sequences_[i].get();
        if (e->owner == owner && !e->dead) {
            e->dead = true;
            if (!e->running && e->handle) {
                e->handle.destroy();
                e->handle = {};
            }
        }
    }
}

bool Engine::IsSequenceRunning(SequenceId id) const {
    // Ended entries may still be listed until the sweep, hence the test of `dead`. An unknown or
    // already swept id gives false.
    for (const auto& e : sequences_)
        if (e->id == id) return !e->dead;
    return false;
}

void Engine::ResumeSequences() {
    const auto& clock = detail::Clock();
    // Sequences started during this pass lie beyond n. They have already run to their first wait
    // and are looked at next frame.
    for (std::size_t i = 0, n = sequences_.size(); i < n; ++i) {
        SeqEntry* e = sequences_[i].get();
        if (e->dead || e->running) continue;
        const WaitState& w = e->handle.promise().wait;
        bool due = false;
        switch (w.kind) {
            case WaitState::Kind::None:
            case WaitState::Kind::NextFrame: due = clock.frameCount > w.startFrame; break;
            case WaitState::Kind::Seconds:
                // Scaled time, so this wait holds while the game is paused by time scale 0;
                // Realtime below keeps counting. Both need a later frame, even for zero seconds.
                due = clock.frameCount > w.startFrame && clock.time - w.start + kWaitSlack >= w.seconds;
                break;
            case WaitState::Kind::Realtime:
                due = clock.frameCount > w.startFrame && clock.realtime - w.start + kWaitSlack >= w.seconds;
                break;
            // The condition is first asked in the frame after the wait began, and an empty one
            // never comes due.
            case WaitState::Kind::Until: due = clock.frameCount > w.startFrame && w.until && w.until(); break;
        }
        if (due) Resume(e);
    }
    SpareEnded(sequences_, spareSequences_, [](const SeqEntry& e) { return e.dead && !e.running; });
}

void Engine::Invoke(Component* owner, const std::string& method, float delay) {
    Component::Method m = owner->FindMethod(method);
    if (!m) {
        Debug::Log("Trying to Invoke method: " + std::string(owner->ClassName()) + "." + method + " couldn't be called.");
        return;
    }
    const auto& clock = detail::Clock();
    // A negative delay counts as zero.
    const double wait = std::max(0.0, static_cast<double>(delay));
    if (!spareInvokes_) {
        invokes_.push_back(
            std::make_unique<InvokeEntry>(InvokeEntry{owner, m, method, clock.time, clock.frameCount, wait}));
        return;
    }
    std::unique_ptr<InvokeEntry> e = TakeSpare(spareInvokes_);
    e->owner = owner;
    e->method = m;
    e->name = method;  // keeps the room of the entry's last name
    e->start = clock.time;
    e->startFrame = clock.frameCount;
    e->delay = wait;
    // Must be reset, as the spare was marked dead when it ended and would otherwise be swept
    // without firing.
    e->dead = false;
    invokes_.push_back(std::move(e));
}

bool Engine::IsInvoking(const Component* owner, const std::string& method) const {
    for (const auto& e : invokes_)
        if (!e->dead && e->owner == owner && e->name == method) return true;
    return false;
}

void Engine::RunInvokes() {
    const auto& clock = detail::Clock();
    // A call that invokes again adds its entry beyond n, so a method that repeats itself runs once
    // per frame at most.
    for (std::size_t i = 0, n = invokes_.size(); i < n; ++i) {
        InvokeEntry* e = invokes_[i].get();
        if (e->dead) continue;
        if (e->owner->destroyed_) { e->dead = true; continue; }
        if (clock.frameCount > e->startFrame && clock.time - e->start + kWaitSlack >= e->delay) {
            // Marked before the call, so IsInvoking is false inside the method and the method may
            // schedule itself afresh.
            e->dead = true;
            e->method(e->owner);
        }
    }
    DropEndedInvokes();
}

void Engine::DropEndedInvokes() {
    SpareEnded(invokes_, spareInvokes_, [](const InvokeEntry& e) { return e.dead; });
}

void Engine::AddSystem(std::shared_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
    // GetSystem also remembers that a class was not found, and that answer may no longer hold.
    systemCache_.clear();
}

// Numbers run from 0 for the whole process and are shared by successive engines. The counter is
// atomic because SystemSlot may be first used for two classes on different threads at once.
std::size_t detail::NextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Counted apart from system slots, so stateCache_ has no gaps for classes that are only asked for
// as systems.
std::size_t detail::NextStateSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

}  // namespace fh
