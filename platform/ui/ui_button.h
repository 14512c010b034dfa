#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace fh {

/// A button pressed by the mouse or by any finger. Press and release come for every finger; a click when a
/// finger that pressed it is lifted over it. The authored target is an object and a named operation
/// (INVOKABLE) of one of its components, "Method" or "ClassName.Method"; C++ code adds listeners.
class UiButton : public Component {
public:
    bool interactable = true;
    GameObject* target = nullptr;
    std::string method;         // on click
    std::string pressMethod;    // on press (the on-screen move buttons start a run here)
    std::string releaseMethod;  // on release
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    AUTHORED(UiButton, interactable, target, method, pressMethod, releaseMethod, normalColor, pressedColor, disabledColor)
    INVOKABLE(UiButton, Click)

    void AddClickListener(std::function<void()> fn) { click_.push_back(std::move(fn)); }
    void AddPressListener(std::function<void()> fn) { press_.push_back(std::move(fn)); }
    void AddReleaseListener(std::function<void()> fn) { release_.push_back(std::move(fn)); }

    /// Clicks as a tap would (replays click buttons by object name): nothing while not interactable or hidden.
    void Click();
    bool isPressed() const { return !fingers_.empty(); }
    /// The colour its image is multiplied by now.
    Color tint() const;

    /// Told of every click a finger or the mouse makes (not of clicks from code or replays): the recorder.
    static void SetPointerClickObserver(std::function<void(const UiButton&)> fn);

    // Pointer routing (the UI system calls these).
    void PointerDown(long long pointerId);
    void PointerUp(long long pointerId, bool over);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~UiButton() override;

private:
    void Call(const std::string& op, const char* field);
    std::vector<std::function<void()>> click_, press_, release_;
    std::vector<long long> fingers_;
};

/// UI parts that take pointers, for the UI system to check that a part it routes to still lives.
bool IsLiveUiElement(const Component* c);

namespace detail {
void ListUiElement(Component* c);
void UnlistUiElement(Component* c);
}  // namespace detail

}  // namespace fh
