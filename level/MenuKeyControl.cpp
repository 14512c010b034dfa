/*
 * Moves a highlight along a row of buttons and clicks the picked one. At most one button is
 * enlarged at a time, because Pick first lets the former one go through Unpick and saves the new
 * one's scale before growing it. Update replaces a pick that is no longer usable before it reads
 * the keys.
 */
#include "level/MenuKeyControl.h"

#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/ui/ui_button.h"

namespace fh {

bool MenuKeyControl::Usable(int i) const {
    if (i < 0 || i >= static_cast<int>(buttons.size())) return false;
    const UiButton* b = buttons[static_cast<std::size_t>(i)];
    return Alive(b) && b->interactable && b->gameObject()->activeInHierarchy();
}

void MenuKeyControl::Pick(int i) {
    Unpick();
    if (!Usable(i)) return;
    current = i;
    Transform& t = buttons[static_cast<std::size_t>(i)]->transform();
    pickedScale = t.localScale();
    t.SetLocalScale(pickedScale * highlightScale);
}

void MenuKeyControl::Unpick() {
    if (current >= 0 && current < static_cast<int>(buttons.size()) && Alive(buttons[static_cast<std::size_t>(current)]))
        buttons[static_cast<std::size_t>(current)]->transform().SetLocalScale(pickedScale);
    current = -1;
}

void MenuKeyControl::OnEnable() {
    current = -1;
    Pick(selected);
}

void MenuKeyControl::OnDisable() { Unpick(); }

void MenuKeyControl::Update() {
    const int n = static_cast<int>(buttons.size());
    if (n == 0) return;
    if (!Usable(current)) {
        // The picked button went away (or none was usable when the row appeared): take the first one left.
        Unpick();
        // Tries the buttons from selected onward, wrapping round: with selected 1 and three
        // buttons the order is 1, 2, 0.
        for (int i = 0; i < n && current < 0; ++i) Pick((selected + i) % n);
        if (current < 0) return;
    }
    int step = 0;
    if (Input::GetKeyDown(Key::Right)) step = 1;
    if (Input::GetKeyDown(Key::Left)) step = -1;
    if (step != 0) {
        for (int i = 1; i < n; ++i) {
            // In C++ the remainder of a negative number is not positive, hence the added n: from 0
            // one step left among three gives -1, then 2, the last button.
            const int next = ((current + step * i) % n + n) % n;
            if (Usable(next)) {
                Pick(next);
                break;
            }
        }
    }
    const bool press = Input::GetKeyDown(Key::Enter) || (Input::ControllerInUse() && Input::GetKeyDown(Key::Up));
    if (press) buttons[static_cast<std::size_t>(current)]->Click();
}

}  // namespace fh
