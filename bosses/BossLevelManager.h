#pragma once
#include <vector>

#include "platform/core/component.h"

namespace fh {

class GameObject;
class Template;

/// Keeps placing a copy of `bullet` at a random point of `listPoint`: one every 5 s, each gone 4 s later.
class BossLevelManager : public Component {
public:
    Template* bullet = nullptr;          // the object to place (a bullet item in the boss arenas)
    std::vector<GameObject*> listPoint;  // where copies are placed; at least one
    AUTHORED(BossLevelManager, bullet, listPoint)

    static constexpr float kRespawnSeconds = 5.f;
    static constexpr float kLifeSeconds = 4.f;

    void Start() override;
    void Update() override;

    float TimeRespawn() const { return timeRespawn; }

private:
    float timeRespawn = kRespawnSeconds;
};

}  // namespace fh
