#pragma once
#include "platform/core/component.h"

namespace fh {

/// A heart: the hero touching it gets one hit point back (at most 3). Released by a question block it falls
/// through everything until it meets a "wall".
class HearItemController : public Component {
public:
    AUTHORED(HearItemController)

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    void Take();
};

}  // namespace fh
