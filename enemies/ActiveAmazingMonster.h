#pragma once
#include "platform/core/component.h"

namespace fh {

/// The trigger zone that wakes its ambush monster when the hero walks in.
class ActiveAmazingMonster : public Component {
public:
    GameObject* amazingMonster = nullptr;  // inactive in the level until then
    AUTHORED(ActiveAmazingMonster, amazingMonster)

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace fh
