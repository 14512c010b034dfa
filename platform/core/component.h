#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/fields.h"
#include "platform/core/pool.h"
#include "platform/core/sequence.h"

namespace fh {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class Engine;

/// A piece of behaviour attached to a scene object. The engine calls the hooks below; only components of
/// objects active in the scene get them (Awake excepted, which runs when the object is made).
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    FH_POOLED_NEW

    // Identity, declared by AUTHORED(...) in every concrete class.
    virtual const char* ClassName() const = 0;
    virtual std::unique_ptr<Component> NewInstance() const = 0;
    virtual const FieldList& Fields() const = 0;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contact hooks, delivered after the physics step that found the contact.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    GameObject* gameObject() const { return object_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and on an object that is active in the scene.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

    template <class T> T* GetComponent() const;

    // Timed sequences owned by this component's object.
    SequenceId StartCoroutine(Sequence seq);
    void StopCoroutine(SequenceId id);
    /// Runs the named operation (declared with INVOKABLE) once, t seconds of scaled time from now.
    void Invoke(const std::string& method, float t);
    bool IsInvoking(const std::string& method) const;

    /// Which of FixedUpdate, Update and LateUpdate the class overrides (AUTHORED fills this in): the frame
    /// loop walks only the components with something to do in each pass.
    enum Phase : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kEveryPhase = 7 };
    virtual unsigned Phases() const { return kEveryPhase; }

    /// Named operations that Invoke can call; INVOKABLE(...) overrides this.
    using Method = void (*)(Component*);
    virtual Method FindMethod(const std::string&) const { return nullptr; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false;  // OnEnable has run and OnDisable has not
    std::uint64_t order_ = 0;     // creation order, the order of every callback pass
};

namespace detail {
/// The passes class T (or a base between it and Component) overrides: `&T::Update` names Component's own
/// when nothing below overrides it.
template <class T> constexpr unsigned PhasesOf() {
    using Hook = void (Component::*)();
    unsigned p = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) p |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) p |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) p |= Component::kLateUpdate;
    return p;
}
}  // namespace detail

/// True for a component or object that exists and has not been destroyed.
inline bool Alive(const Component* c) { return c && !c->destroyed(); }

}  // namespace fh

#define FH_METHOD_ENTRY(m) \
    if (name == #m) return [](::fh::Component* c) { static_cast<Self*>(c)->m(); };

/// Declares the operations of a component that Invoke may call by name.
#define INVOKABLE(Class, ...)                                                 \
public:                                                                       \
    ::fh::Component::Method FindMethod(const std::string& name) const override { \
        using Self [[maybe_unused]] = Class;                                  \
        FH_EXPAND(FH_FOREACH_SEMI(FH_METHOD_ENTRY, __VA_ARGS__))              \
        return nullptr;                                                       \
    }

#define FH_FOREACH_SEMI(F, ...) __VA_OPT__(FH_FOREACH_SEMI_HELPER(F, __VA_ARGS__))
#define FH_FOREACH_SEMI_HELPER(F, a1, ...) F(a1) __VA_OPT__(FH_FOREACH_SEMI_AGAIN FH_PARENS(F, __VA_ARGS__))
#define FH_FOREACH_SEMI_AGAIN() FH_FOREACH_SEMI_HELPER
