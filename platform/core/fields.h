#pragma once
// Authored fields: the values a scene or template file sets on a component. A component lists them once,
// next to its data, with AUTHORED(Class, field, ...); the loader, the validator, template copies and the
// level editor's property list all read that one list.
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"

namespace fh {

class Component;
class GameObject;
class Template;

enum class FieldKind { Int, Float, Bool, String, Vec2, Vec3, Color, LayerMask, Object, ComponentRef, TemplateRef, List };

const char* FieldKindName(FieldKind kind);

/// Type-erased access to one element type (a field, or the elements of a list field).
struct FieldType {
    FieldKind kind;
    /// For ComponentRef: the referenced class name, and a checked store (false when c is of another class).
    const char* componentClass = nullptr;
    bool (*setComponent)(void* slot, Component* c) = nullptr;
    Component* (*getComponent)(const void* slot) = nullptr;
};

struct FieldInfo {
    const char* name;
    FieldType type;          // for List: the element type
    bool isList = false;
    void* (*slot)(Component* c);  // address of the field in c
    void (*copy)(void* dst, const void* src);
    // List access (isList only).
    std::size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, std::size_t n) = nullptr;
    void* (*listAt)(void* list, std::size_t i) = nullptr;

    FieldKind kind() const { return isList ? FieldKind::List : type.kind; }
};

using FieldList = std::vector<FieldInfo>;

namespace detail {

template <class T> struct ScalarKind;
template <> struct ScalarKind<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct ScalarKind<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct ScalarKind<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct ScalarKind<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct ScalarKind<Vec2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct ScalarKind<Vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct ScalarKind<Color> { static constexpr FieldKind kind = FieldKind::Color; };
template <> struct ScalarKind<LayerMask> { static constexpr FieldKind kind = FieldKind::LayerMask; };
template <> struct ScalarKind<GameObject*> { static constexpr FieldKind kind = FieldKind::Object; };
template <> struct ScalarKind<Template*> { static constexpr FieldKind kind = FieldKind::TemplateRef; };

template <class T>
FieldType TypeOf() {
    // Objects and templates first: asking whether an incomplete Template derives from Component is an error.
    if constexpr (std::is_same_v<T, GameObject*> || std::is_same_v<T, Template*>) {
        return FieldType{ScalarKind<T>::kind};
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
        using C = std::remove_pointer_t<T>;
        FieldType t{FieldKind::ComponentRef};
        t.componentClass = C::kClassName;
        t.setComponent = [](void* slot, Component* c) -> bool {
            C* typed = c ? dynamic_cast<C*>(c) : nullptr;
            if (c && !typed) return false;
            *static_cast<C**>(slot) = typed;
            return true;
        };
        t.getComponent = [](const void* slot) -> Component* { return *static_cast<C* const*>(slot); };
        return t;
    } else {
        return FieldType{ScalarKind<T>::kind};
    }
}

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Elem = T; };

/// Fills in the type-dependent parts of a field's description.
template <class T>
void Describe(FieldInfo& f) {
    f.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Elem;
        f.isList = true;
        f.type = TypeOf<E>();
        f.listSize = [](const void* l) { return static_cast<const T*>(l)->size(); };
        f.listResize = [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); };
        f.listAt = [](void* l, std::size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
    } else {
        f.type = TypeOf<T>();
    }
}

}  // namespace detail

}  // namespace fh

#define FH_FIELD_ENTRY(m)                                                                  \
    ([] {                                                                                  \
        ::fh::FieldInfo f{};                                                               \
        f.name = #m;                                                                       \
        f.slot = [](::fh::Component* c) -> void* { return &static_cast<Self*>(c)->m; };     \
        ::fh::detail::Describe<decltype(Self::m)>(f);                                      \
        return f;                                                                          \
    }())

// FH_FOREACH(F, a, b, c) -> F(a), F(b), F(c)   (up to 64 arguments)
#define FH_PARENS ()
#define FH_EXPAND(...) FH_EXPAND4(FH_EXPAND4(FH_EXPAND4(FH_EXPAND4(__VA_ARGS__))))
#define FH_EXPAND4(...) FH_EXPAND3(FH_EXPAND3(FH_EXPAND3(FH_EXPAND3(__VA_ARGS__))))
#define FH_EXPAND3(...) FH_EXPAND2(FH_EXPAND2(FH_EXPAND2(FH_EXPAND2(__VA_ARGS__))))
#define FH_EXPAND2(...) FH_EXPAND1(FH_EXPAND1(FH_EXPAND1(FH_EXPAND1(__VA_ARGS__))))
#define FH_EXPAND1(...) __VA_ARGS__
#define FH_FOREACH(F, ...) __VA_OPT__(FH_EXPAND(FH_FOREACH_HELPER(F, __VA_ARGS__)))
#define FH_FOREACH_HELPER(F, a1, ...) F(a1) __VA_OPT__(, FH_FOREACH_AGAIN FH_PARENS(F, __VA_ARGS__))
#define FH_FOREACH_AGAIN() FH_FOREACH_HELPER

/// Declares a component class: its registry name, a factory for copies, and its authored fields.
#define AUTHORED(Class, ...)                                                                                    \
public:                                                                                                         \
    static constexpr const char* kClassName = #Class;                                                          \
    const char* ClassName() const override { return #Class; }                                                  \
    std::unique_ptr<::fh::Component> NewInstance() const override { return std::make_unique<Class>(); }        \
    unsigned Phases() const override { return ::fh::detail::PhasesOf<Class>(); }                               \
    const ::fh::FieldList& Fields() const override {                                                            \
        using Self [[maybe_unused]] = Class;                                                                                   \
        static const ::fh::FieldList fields = {FH_FOREACH(FH_FIELD_ENTRY, __VA_ARGS__)};                        \
        return fields;                                                                                          \
    }

/// As AUTHORED, for a component that extends another authored component: the base's fields come first.
#define AUTHORED_DERIVED(Class, Base, ...)                                                                      \
public:                                                                                                         \
    static constexpr const char* kClassName = #Class;                                                          \
    const char* ClassName() const override { return #Class; }                                                  \
    std::unique_ptr<::fh::Component> NewInstance() const override { return std::make_unique<Class>(); }        \
    unsigned Phases() const override { return ::fh::detail::PhasesOf<Class>(); }                               \
    const ::fh::FieldList& Fields() const override {                                                            \
        using Self [[maybe_unused]] = Class;                                                                                   \
        static const ::fh::FieldList fields = [] {                                                              \
            ::fh::FieldList all = Class().Base::Fields();                                                       \
            ::fh::FieldList own = {FH_FOREACH(FH_FIELD_ENTRY, __VA_ARGS__)};                                    \
            all.insert(all.end(), own.begin(), own.end());                                                      \
            return all;                                                                                         \
        }();                                                                                                    \
        return fields;                                                                                          \
    }
