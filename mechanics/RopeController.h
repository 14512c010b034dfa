#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fh {

class BoxCollider2D;

/// A rope the hero can stand on: solid only while the hero is in the zone around it, and for good once an
/// item has landed on it. The zone is this object's trigger; the rope is another object with a box collider.
class RopeController : public Component {
public:
    GameObject* rope = nullptr;  ///< the rope itself, with its box collider
    AUTHORED(RopeController, rope)

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    bool IsItemOn() const { return isItemOn; }
    BoxCollider2D* RopeCollider() const { return ropeCollider; }

private:
    void SetSolid(bool solid);

    BoxCollider2D* ropeCollider = nullptr;
    bool isItemOn = false;
};

}  // namespace fh
