#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/ui_text.h"

namespace fh {

/// One level's button on the world map. The map fills it from the settings store when it starts:
/// number, lock, and the best stars of the level.
class LevelButton : public Component {
public:
    UiText* levelText = nullptr;          // the level's number; what a click passes on
    int unLock = 0;                       // 1 when the button counts as open
    GameObject* levelUnLock = nullptr;    // shown while unLock is 1
    GameObject* star1 = nullptr;
    GameObject* star2 = nullptr;
    GameObject* star3 = nullptr;
    GameObject* levelLock = nullptr;      // the lock, shown while the level is closed in the store
    GameObject* levelUnlocked = nullptr;  // shown while the level is open in the store
    AUTHORED(LevelButton, levelText, unLock, levelUnLock, star1, star2, star3, levelLock, levelUnlocked)
};

}  // namespace fh
