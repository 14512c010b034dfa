#pragma once
#include "platform/core/component.h"

namespace fh {

class SpriteRenderer;
class BoxCollider2D;

/// A bridge that fades out and in at 0.8 opacity per second, holding about half a second at each end; the
/// hero falls through it while its opacity is 0.3 or less.
class RedBridgeController : public Component {
public:
    float timeDelay = 0;  ///< seconds before the fading starts
    AUTHORED(RedBridgeController, timeDelay)

    void Start() override;
    void Update() override;

    float Alpha() const { return alpha; }
    int Direction() const { return direction; }

private:
    float alpha = 1;    // runs over -0.2 .. 1.2; the stretches beyond 0 and 1 are the holds
    int direction = 1;  // +1 fading out
    SpriteRenderer* sr = nullptr;
    BoxCollider2D* myCollider = nullptr;
};

}  // namespace fh
