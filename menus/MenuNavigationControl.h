#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fh {

class UiButton;

/// Keyboard and controller play of a menu: the arrows (d-pad) move a highlight between the buttons that
/// can be pressed now, Enter, Space or the controller's A presses the highlighted one, and Escape (Start)
/// closes the open panel or goes back. While a panel of `panels` is open only its buttons take part.
/// The chosen button is tinted and swollen a little; a touch or a mouse press drops the choice until the next
/// arrow.
class MenuNavigationControl : public Component {
public:
    GameObject* root = nullptr;               // the buttons under it take part; unset: this object's
    Color highlightColor{1.f, 0.93f, 0.45f, 1.f};  // the chosen button's tint
    float highlightScale = 1.12f;                  // and its swell
    std::vector<GameObject*> panels;          // modal panels, later ones lie over earlier ones
    std::vector<UiButton*> panelBackButtons;  // what Escape presses while that panel is the open one
    UiButton* backButton = nullptr;           // what Escape presses with no panel open
    UiButton* firstButton = nullptr;          // chosen first when nothing is chosen yet
    AUTHORED(MenuNavigationControl, root, highlightColor, highlightScale, panels, panelBackButtons, backButton, firstButton)

    enum class Move { Left, Right, Up, Down };

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Moves the choice to the nearest button in that direction (or makes the first choice).
    void Navigate(Move m);
    /// Presses the chosen button.
    void Submit();
    /// Presses the open panel's back button, or the menu's.
    void Back();

    /// The chosen button; null when none or when it can no longer be pressed.
    UiButton* Selected() const;
    /// The buttons that can be chosen now, in hierarchy order.
    std::vector<UiButton*> Candidates() const;

private:
    void Select(UiButton* b);
    void Unselect();
    GameObject* OpenPanel(int* index) const;

    UiButton* selected = nullptr;
    Color restColor;  // the chosen button's own tint and scale, given back when the choice moves on
    Vec3 restScale;
    bool keyboard = false;  // the player is steering by keys, so a lost choice is replaced at once
};

}  // namespace fh
