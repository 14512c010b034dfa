#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace fh {

class UiButton;

/// Keyboard and controller use of a row of panel buttons: Left and Right pick a button (it grows a little),
/// Enter presses it; with a controller in hand its A button presses too. Put it on the row, so it only
/// listens while the row is shown.
class MenuKeyControl : public Component {
public:
    std::vector<UiButton*> buttons;  // in the order Left and Right walk them
    int selected = 0;                // the button picked when the row is shown
    float highlightScale = 1.15f;
    AUTHORED(MenuKeyControl, buttons, selected, highlightScale)

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// The picked button's index, or -1 when none can be picked.
    int Current() const { return current; }

private:
    bool Usable(int i) const;
    void Pick(int i);
    void Unpick();

    int current = -1;
    Vec3 pickedScale{1, 1, 1};  // the picked button's own scale, given back when it is let go
};

}  // namespace fh
