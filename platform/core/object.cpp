/*
 * Runs a scene object's naming, layer, activation, components and child lookup. Whether an object
 * is active in the scene is cached, and RefreshActive pushes each change down the tree. With no
 * engine set, the same calls only change stored data: no component callbacks run and the scene
 * counter stays put.
 */
#include "platform/core/object.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

#include "platform/core/engine.h"

namespace fh {

namespace detail {
namespace {
std::atomic<std::uint64_t> g_makeup{0};
}
std::uint64_t SceneMakeup() { return g_makeup.load(std::memory_order_relaxed); }
void SceneMakeupChanged() { g_makeup.fetch_add(1, std::memory_order_relaxed); }
}  // namespace detail

void GameObject::SetLayer(int layer) {
    // A number outside 0..31 becomes 0 before the comparison, so asking for 40 on an object
    // already in layer 0 does nothing.
    const int l = (layer >= 0 && layer < 32) ? layer : 0;
    if (l == layer_) return;
    layer_ = l;
    transform_.NotifyWatchers();  // the colliders refilter at the next step
    if (engine_) detail::SceneMakeupChanged();
}

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::GameObject(LongName name) : longName_(name.text), transform_(this) {}

GameObject* GameObject::Make(const std::string& name) {
    // A fresh string's capacity is what fits without a heap allocation, so a name of exactly that
    // length still takes the plain path.
    if (name.size() < std::string().capacity() + 1) return new GameObject(name);
    // Never destroyed, so an object still about during exit keeps its name; nodes stay put as the set grows.
    static auto* lock = new std::mutex;
    static auto* names = new std::unordered_set<std::string>;
    std::lock_guard<std::mutex> hold(*lock);
    auto it = names->find(name);
    if (it == names->end()) it = names->insert(name).first;
    return new GameObject(LongName{&*it});
}

GameObject::~GameObject() {
    // Unhook from the hierarchy so no transform is left pointing at this one.
    if (transform_.parent_) {
        auto& sib = transform_.parent_->children_;
        std::erase(sib, &transform_);
    }
    for (Transform* ch : transform_.children_) {
        // Each child becomes a root, so its active state must then be worked out from its own flag
        // alone.
        ch->parent_ = nullptr;
        ch->stale_ = false;
        ch->MarkMoved();
        if (ch->owner_) ch->owner_->RefreshActive();
    }
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? transform_.parent()->gameObject() : nullptr;
}

void GameObject::RefreshActive() {
    const GameObject* p = parent();
    const bool now = activeSelf_ && (!p || p->activeInHierarchy_);
    // Stopping here relies on every child's cached flag already agreeing with this object's old
    // value.
    if (now == activeInHierarchy_) return;  // nothing below changes either
    activeInHierarchy_ = now;
    for (Transform* ch : transform_.children_)
        if (ch->owner_) ch->owner_->RefreshActive();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    if (engine_) engine_->StartsMayRun();
    bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    RefreshActive();
    bool nowActive = activeInHierarchy();
    // Switching on a child under an inactive parent changes only activeSelf_, so the engine hears
    // nothing until the parent's own change reaches it.
    if (engine_ && !destroyed_ && wasActive != nowActive) engine_->ActivationChanged(this, nowActive);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before the engine sees the component, so Awake can already use
    // GetComponent. c must not be null.
    raw->object_ = this;
    components_.push_back(std::move(c));
    if (engine_ && !destroyed_) {
        engine_->RegisterComponent(raw);
        engine_->AwakeComponent(raw);
        // Read after Awake, so a component that disables or destroys itself there gets no
        // OnEnable.
        if (activeInHierarchy() && raw->enabled_ && !raw->destroyed_) {
            raw->enabledCalled_ = true;
            raw->OnEnable();
        }
    }
    return raw;
}

Component* GameObject::GetComponentByClass(const std::string& className) const {
    for (const auto& c : components_)
        if (!c->destroyed() && className == c->ClassName()) return c.get();
    return nullptr;
}

GameObject* GameObject::GetChild(int i) const {
    Transform* t = transform_.GetChild(i);
    return t ? t->gameObject() : nullptr;
}

// Takes one path part per level: "Panel/Star 1" looks for "Panel", then moves start to 6 and looks
// for "Star 1" beneath it. The first live child with a matching name wins, with no return to a
// later namesake if the rest of the path fails there. An empty path looks for a child with an
// empty name.
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (Transform* ch : cur->transform_.children())
            if (ch->gameObject()->name() == part && !ch->gameObject()->destroyed()) { next = ch->gameObject(); break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

}  // namespace fh
