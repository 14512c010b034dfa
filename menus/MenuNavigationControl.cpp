/*
 * Lets keys or a controller steer a menu built for touch. Each frame Update first handles pointer
 * presses, then at most one key action, then repairs a choice that can no longer be pressed. The
 * pressable buttons are gathered afresh from the hierarchy whenever they are needed, so panels
 * opening or closing need no notice. The highlight is written straight into the chosen button's
 * colour and scale, so its own values are saved in Select and given back in Unselect.
 */
#include "menus/MenuNavigationControl.h"

#include <algorithm>

#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"

namespace fh {

namespace {

// Gathers buttons depth first, parents before children. An inactive or skipped object cuts off its
// whole subtree, while a disabled button is left out but its children are still searched.
void Collect(GameObject* obj, const std::vector<GameObject*>& skip, std::vector<UiButton*>& out) {
    if (!obj->activeSelf() || obj->destroyed()) return;
    for (GameObject* s : skip)
        if (s == obj) return;
    if (UiButton* b = obj->GetComponent<UiButton>(); b && b->enabled() && b->interactable) out.push_back(b);
    for (int i = 0; i < obj->childCount(); ++i) Collect(obj->GetChild(i), skip, out);
}

}  // namespace

void MenuNavigationControl::Start() {
    // Extra entries could never be reached, because Back looks them up by panel index. Fewer
    // entries are allowed: such a panel just has no button for Escape.
    if (panelBackButtons.size() > panels.size())
        Debug::Log("MenuNavigationControl on '" + name() + "': panelBackButtons holds more entries than panels");
}

// Gives the button its own look back, since it may outlive this component.
void MenuNavigationControl::OnDestroy() { Unselect(); }

GameObject* MenuNavigationControl::OpenPanel(int* index) const {
    // Searched from the end because later panels lie over earlier ones, so the topmost open panel
    // wins.
    for (int i = static_cast<int>(panels.size()) - 1; i >= 0; --i)
        if (GameObject* p = panels[static_cast<std::size_t>(i)]; Alive(p) && p->activeInHierarchy()) {
            if (index) *index = i;
            return p;
        }
    return nullptr;
}

std::vector<UiButton*> MenuNavigationControl::Candidates() const {
    std::vector<UiButton*> out;
    GameObject* top = root ? root : gameObject();
    if (!Alive(top) || !top->activeInHierarchy()) return out;
    if (GameObject* panel = OpenPanel(nullptr)) {
        // Inside the open panel, other panels that lie over it in the list still shut it off.
        Collect(panel, {}, out);
        return out;
    }
    Collect(top, panels, out);
    return out;
}

// Checks the remembered pointer against the current candidates, so a button that was hidden,
// disabled or covered by a panel counts as no choice. The highlight itself stays until Unselect.
UiButton* MenuNavigationControl::Selected() const {
    if (!Alive(selected)) return nullptr;
    for (UiButton* b : Candidates())
        if (b == selected) return selected;
    return nullptr;
}

void MenuNavigationControl::Select(UiButton* b) {
    if (b == selected) return;
    // Must run before selected and the saved look are overwritten, or the old button would receive
    // the new one's colour and scale.
    Unselect();
    if (!b) return;
    selected = b;
    restColor = b->normalColor;
    restScale = b->transform().localScale();
    b->normalColor = highlightColor;
    b->transform().SetLocalScale(restScale * highlightScale);
}

void MenuNavigationControl::Unselect() {
    if (Alive(selected)) {
        selected->normalColor = restColor;
        selected->transform().SetLocalScale(restScale);
    }
    selected = nullptr;
}

void MenuNavigationControl::Navigate(Move m) {
    keyboard = true;
    const std::vector<UiButton*> all = Candidates();
    if (all.empty()) {
        Unselect();
        return;
    }
    UiButton* from = Selected();
    // With no valid choice the direction is ignored and the press only makes one: firstButton if
    // it can be pressed, otherwise the first in hierarchy order.
    if (!from) {
        UiButton* first = all.front();
        for (UiButton* b : all)
            if (b == firstButton) first = b;
        Select(first);
        return;
    }
    // Where each button sits on the screen now.
    UiLayout layout;
    layout.Build(Screen::width(), Screen::height(), false);
    std::unordered_map<const GameObject*, Vec2> at;
    for (const UiNode& n : layout.nodes())
        if (n.rect) at[n.object] = n.screen.center();
    auto it = at.find(from->gameObject());
    if (it == at.end()) return;
    const Vec2 p = it->second;
    // Screen y grows downwards here, so Up is negative y.
    const Vec2 dir = m == Move::Left ? Vec2{-1, 0} : m == Move::Right ? Vec2{1, 0} : m == Move::Up ? Vec2{0, -1} : Vec2{0, 1};

    UiButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UiButton* b : all) {
        if (b == from) continue;
        auto q = at.find(b->gameObject());
        if (q == at.end()) continue;
        const Vec2 d{q->second.x - p.x, q->second.y - p.y};
        // The offset is split into distance along the direction and distance to its side. Moving
        // right, an offset of (60, 30) gives along 60 and across 30.
        const float along = d.x * dir.x + d.y * dir.y;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Drops buttons behind or level with the current one, and those more than twice as far
        // sideways as ahead: along 40 with across 90 is out, since 90 exceeds 80.
        if (along <= 0.5f || across > along * 2.f) continue;  // not in that direction
        // Straight ahead wins over nearer but far off to the side.
        const float score = along + across * 2.f;
        // The lowest score wins: a button 100 straight ahead scores 100 and beats one at along 60,
        // across 30, which scores 120. On a tie the earlier button stays.
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) Select(best);
}

void MenuNavigationControl::Submit() {
    keyboard = true;
    UiButton* b = Selected();
    if (!b) {
        // The screen's focused first button (play on the home screen) takes the first press; elsewhere the first
        // press makes a choice to see.
        const std::vector<UiButton*> all = Candidates();
        if (!firstButton || std::find(all.begin(), all.end(), firstButton) == all.end()) {
            // Nothing is chosen at this point, so this picks a first button and moves nowhere.
            Navigate(Move::Right);
            return;
        }
        Select(firstButton);
        b = firstButton;
    }
    b->Click();
}

void MenuNavigationControl::Back() {
    int i = -1;
    if (OpenPanel(&i)) {
        if (i < static_cast<int>(panelBackButtons.size()))
            if (UiButton* b = panelBackButtons[static_cast<std::size_t>(i)]; Alive(b)) b->Click();
        // An open panel takes Escape even if it has no back button, so the menu behind it never
        // goes back by mistake.
        return;
    }
    if (Alive(backButton)) backButton->Click();
}

void MenuNavigationControl::Update() {
    for (const Pointer& p : Input::Pointers())
        if (p.pressed) {
            keyboard = false;
            Unselect();
            break;
        }
    // The controller's A arrives as Up: with a controller in hand it presses, on a keyboard it moves.
    const bool pad = Input::ControllerInUse();
    if (Input::GetKeyDown(Key::Escape)) {
        Back();
    } else if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space) || (pad && Input::GetKeyDown(Key::Up))) {
        Submit();
    } else if (Input::GetKeyDown(Key::Left)) {
        Navigate(Move::Left);
    } else if (Input::GetKeyDown(Key::Right)) {
        Navigate(Move::Right);
    } else if (!pad && Input::GetKeyDown(Key::Up)) {
        Navigate(Move::Up);
    } else if (Input::GetKeyDown(Key::Down)) {
        Navigate(Move::Down);
    }
    // A press that opened or closed a panel, or hid the chosen button, moves the choice along.
    if (keyboard && !Selected()) {
        const std::vector<UiButton*> all = Candidates();
        if (all.empty()) Unselect();
        else {
            UiButton* first = all.front();
            for (UiButton* b : all)
                if (b == firstButton) first = b;
            Select(first);
        }
    } else if (!keyboard && selected) {
        Unselect();
    }
}

}  // namespace fh
