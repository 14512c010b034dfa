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

    bool isMove() const { return isMove_; }
    int direction() const { return direction_; }

private:
    float speed_ = 0.6f;
    int direction_ = -1;
    bool isMove_ = false;
    BulletItemControl* item_ = nullptr;
};

}  // namespace fh
