#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/pool.h"
#include "platform/core/transform.h"

namespace fh {

class Engine;

namespace detail {
/// Goes up whenever a component joins a scene, an object in a scene changes layer, or a scene or engine ends:
/// what a part found by scanning the scene's components and their layers still holds while this stands.
std::uint64_t SceneMakeup();
void SceneMakeupChanged();
}  // namespace detail

/// A scene object: name, one tag, one physics layer, an active flag, a place in the hierarchy and components.
class GameObject {
public:
    using ComponentList = PooledVector<std::unique_ptr<Component>>;

    explicit GameObject(std::string name = "GameObject");
    /// A name too long to keep inside the object, held once for the process (see SharedName).
    struct LongName {
        const std::string* text;
    };
    explicit GameObject(LongName name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    FH_POOLED_NEW

    const std::string& name() const { return longName_ ? *longName_ : name_; }
    void SetName(std::string n) {
        name_ = std::move(n);
        longName_ = nullptr;
    }
    /// The name for an object made by the dozen (a copy, "Banana(Clone)"): one too long to keep inside the
    /// object is held once for the process and shared, so each copy takes no memory for it.
    static GameObject* Make(const std::string& name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;

    bool activeSelf() const { return activeSelf_; }
    /// Active in the scene: it and all its parents are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs OnEnable/OnDisable down the hierarchy; deactivation ends the timed sequences there.
    void SetActive(bool on);

    bool destroyed() const { return destroyed_; }
    /// False while the object only lives in a template or in a scene still being built.
    bool live() const { return engine_ != nullptr; }
    Engine* engine() const { return engine_; }
    std::uint64_t id() const { return id_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// Attaches c; on a live object its Awake (and OnEnable when active) run at once.
    Component* AddComponent(std::unique_ptr<Component> c);
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
        return out;
    }
    /// Calls fn(T*) for each live component of class T, in order, without making a list of them.
    template <class T, class Fn> void ForEachComponent(Fn&& fn) const {
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (auto* t = dynamic_cast<T*>(components_[i].get()); t && !components_[i]->destroyed()) fn(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const ComponentList& components() const { return components_; }
    /// Room for n components, taken at once (a copy knows how many it gets).
    void ReserveComponents(std::size_t n) { components_.reserve(n); }
    Component* GetComponentByClass(const std::string& className) const;

    /// A descendant by path of child names, "Panel/Star 1".
    GameObject* FindChild(const std::string& path) const;
    GameObject* GetChild(int i) const;
    int childCount() const { return transform_.childCount(); }
    void SetParent(GameObject* p, bool worldPositionStays = true) {
        transform_.SetParent(p ? &p->transform_ : nullptr, worldPositionStays);
    }

private:
    friend class Engine;
    friend class Template;
    friend class Transform;
    /// Works the cached active-in-hierarchy flag out again here and below (after SetActive or a re-parenting).
    void RefreshActive();

    std::string name_;
    const std::string* longName_ = nullptr;  // the name, when shared; name_ is then empty
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    Engine* engine_ = nullptr;
    std::uint64_t id_ = 0;
    Transform transform_;
    ComponentList components_;
};

inline bool Alive(const GameObject* o) { return o && !o->destroyed(); }

template <class T> T* Component::GetComponent() const { return object_ ? object_->GetComponent<T>() : nullptr; }

}  // namespace fh
