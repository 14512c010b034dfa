/*
 * Turns pointer presses and lifts into listener calls and named operations on a target object.
 * PointerDown records the finger, then runs the press listeners and pressMethod; PointerUp drops
 * the finger, runs the release side and, if it was lifted over the button, goes on to Click. The
 * list of elements is shared with the on-screen controls and holds those that are enabled.
 */
#include "platform/ui/ui_button.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/assets.h"
#include "platform/ui/ui_layout.h"

namespace fh {

namespace {
std::function<void(const UiButton&)>& PointerClickObserver() {
    static std::function<void(const UiButton&)> fn;
    return fn;
}

// The current engine's buttons and other elements a pointer can reach.
struct ElementList {
    std::vector<Component*> list;
};
std::vector<Component*>& Elements() { return CurrentState<ElementList>().list; }
}  // namespace

namespace detail {
void ListUiElement(Component* c) {
    if (std::find(Elements().begin(), Elements().end(), c) == Elements().end()) Elements().push_back(c);
}
void UnlistUiElement(Component* c) { std::erase(Elements(), c); }
}  // namespace detail

// Compares addresses without reading through c, so it can be asked about an element that may
// already be freed.
bool IsLiveUiElement(const Component* c) {
    return std::find(Elements().begin(), Elements().end(), c) != Elements().end();
}

void UiButton::OnEnable() {
    detail::ListUiElement(this);
    detail::NoteUiChange();
}
void UiButton::OnDisable() {
    detail::NoteUiChange();
    // A panel hidden under a finger lets go without a click.
    detail::UnlistUiElement(this);
    // With its finger forgotten, a later PointerUp returns early, so the release listeners do not
    // run either.
    fingers_.clear();
}
void UiButton::OnDestroy() { OnDisable(); }
UiButton::~UiButton() { detail::NoteUiChange(); }

Color UiButton::tint() const {
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

void UiButton::Call(const std::string& op, const char* field) {
    if (op.empty()) return;
    if (!target || target->destroyed()) {
        ReportOnce("UiButton on '" + ObjectNameOf(this) + "': field " + field + " '" + op + "' has no target object");
        return;
    }
    std::string cls, fn = op;
    // Splits at the first dot: "Door.Open" gives class "Door" and operation "Open", while a plain
    // "Open" leaves cls empty and matches the first live component that offers it.
    if (auto dot = op.find('.'); dot != std::string::npos) cls = op.substr(0, dot), fn = op.substr(dot + 1);
    for (const auto& c : target->components()) {
        if (c->destroyed() || (!cls.empty() && cls != c->ClassName())) continue;
        if (Component::Method m = c->FindMethod(fn)) {
            m(c.get());
            // Leaves the loop at once: one component answers per call, and the operation may have
            // changed the component list being walked.
            return;
        }
    }
    ReportOnce("UiButton on '" + ObjectNameOf(this) + "': field " + field + " '" + op + "': no component of '" + target->name() +
               "' offers that operation");
}

void UiButton::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Copies: a listener may add listeners or hide the panel.
    auto listeners = click_;
    for (auto& fn : listeners) fn();
    Call(method, "method");
}

void UiButton::PointerDown(long long id) {
    if (!interactable) return;
    fingers_.push_back(id);
    auto listeners = press_;
    for (auto& fn : listeners) fn();
    Call(pressMethod, "pressMethod");
}

void UiButton::PointerUp(long long id, bool over) {
    auto it = std::find(fingers_.begin(), fingers_.end(), id);
    if (it == fingers_.end()) return;
    // The finger goes before any listener runs, so isPressed() there already tells whether another
    // finger still holds the button.
    fingers_.erase(it);
    auto listeners = release_;
    for (auto& fn : listeners) fn();
    Call(releaseMethod, "releaseMethod");
    if (!over) return;
    // Checked after the release calls, which may have disabled or hidden the button. The observer
    // is told before Click, so it hears of the click ahead of its effects.
    if (PointerClickObserver() && interactable && isActiveAndEnabled()) PointerClickObserver()(*this);
    Click();
}

void UiButton::SetPointerClickObserver(std::function<void(const UiButton&)> fn) { PointerClickObserver() = std::move(fn); }

}  // namespace fh
