#pragma once
#include "platform/core/component.h"

namespace fh {

/// The home screen: shows the banner, starts the menu track, and offers play and rate.
class HomeControl : public Component {
public:
    AUTHORED(HomeControl)
    INVOKABLE(HomeControl, PlayGame, RateGame)

    void Start() override;
    /// Opens the world map.
    void PlayGame();
    /// Opens the game's store page from the build settings.
    void RateGame();
};

}  // namespace fh
