#pragma once
#include "platform/core/component.h"

namespace fh {

class PlayerController;

/// A saw blade spinning clockwise at 500 degrees per second; it knocks the hero to the left.
class SawController : public Component {
public:
    AUTHORED(SawController)

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    PlayerController* player = nullptr;
};

}  // namespace fh
