#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace fh {

/// A touch control ("Left", "Right", "Jump", "Fire", "Pause") that holds the named input button down while
/// any finger is on it. Its hit area reaches `margin` beyond the art; a finger between two controls goes to
/// the nearer one, so there is no dead zone. Each finger holds its own control: jump and fire while holding right.
class OnScreenButton : public Component {
public:
    std::string buttonName;
    float margin = 40.f;          // reference pixels
    float opacity = 0.5f;         // half-transparent art
    float pressedOpacity = 0.8f;
    AUTHORED(OnScreenButton, buttonName, margin, opacity, pressedOpacity)

    bool isDown() const { return !fingers_.empty(); }
    int fingerCount() const { return static_cast<int>(fingers_.size()); }

    // Pointer routing (the UI system calls these).
    void PointerDown(long long pointerId);
    void PointerUp(long long pointerId);
    void ReleaseAll();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~OnScreenButton() override;

private:
    std::vector<long long> fingers_;
};

/// Whether on-screen controls show: on touch screens, or when the player turned them on; never once a game
/// controller is in use.
class OnScreenControls {
public:
    static void SetEnabled(bool on);
    static bool enabled();
    /// Set when a finger has been seen (or by the app on a touch device).
    static void SetTouchDevice(bool present);
    static bool touchDevice();
    static bool Visible();
};

}  // namespace fh
