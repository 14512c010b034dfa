#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fh {

/// A hint zone: shows `help` while the hero (tag "Player", not the hurt hero) is inside.
class HelpController : public Component {
public:
    GameObject* help = nullptr;  ///< the hint, hidden by the level data at first
    AUTHORED(HelpController, help)

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

}  // namespace fh
