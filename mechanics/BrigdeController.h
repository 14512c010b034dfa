#pragma once
#include "platform/core/component.h"

namespace fh {

/// A bridge that sinks at 2 units per second while the hero is in its trigger, and stays where it got to.
class BrigdeController : public Component {
public:
    AUTHORED(BrigdeController)

    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    bool IsMove() const { return isMove; }

private:
    bool isMove = false;
};

}  // namespace fh
