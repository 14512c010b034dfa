#include "mechanics/RopeChainController.h"

#include "platform/core/registry.h"

namespace fh {

REGISTER_COMPONENT(RopeChainController)

void RopeChainController::Start() { chain_.Begin(*this, listPoint, duration); }

void RopeChainController::FixedUpdate() { chain_.Step(*this, listPoint, duration); }

}  // namespace fh
