#pragma once
#include "platform/core/component.h"

namespace fh {

class BulletItemControl;

/// Bobs a bullet item up and down at 0.6 between its heights after a delay; stops once the item is collected.
class BulletTranslate : public Component {
public:
    float timeDelay = 0;  ///< seconds before the bobbing starts
    float minY = 0;
    float maxY = 0;
    AUTHORED(BulletTranslate, timeDelay, minY, maxY)

    void Start() override;
    void Update() override;

    bool IsMove() const { return isMove; }
    int Direction() const { return direction; }

private:
    float speed = 0.6f;
    int direction = -1;
    bool isMove = false;
    bool isCollected = false;  // never consulted: the item's own BulletItemControl says whether it was taken
    BulletItemControl* item = nullptr;
};

}  // namespace fh
