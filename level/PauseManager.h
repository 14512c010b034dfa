#pragma once
#include "platform/core/component.h"
#include "platform/ui/ui_text.h"

namespace fh {

class GameObject;

/// The pause panel: shows the level label and the sound button, and forwards its buttons to the level
/// controller.
class PauseManager : public Component {
public:
    GameObject* soundOn = nullptr;  // the sound button's "on" icon, shown while sound is on
    UiText* levelText = nullptr;
    AUTHORED(PauseManager, soundOn, levelText)
    INVOKABLE(PauseManager, BackToMap, Replay, Resume, ChangeSound)

    void Start() override;

    void BackToMap();
    void Replay();
    void Resume();
    /// Flips the stored mute setting.
    void ChangeSound();

    int Mute() const { return mute; }
    bool IsMute() const { return isMute; }

private:
    int mute = 0;
    bool isMute = false;
};

}  // namespace fh
