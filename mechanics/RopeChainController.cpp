#include "mechanics/RopeChainController.h"


namespace fh {

void RopeChainController::Start() { chain_.Begin(*this, listPoint, duration); }

void RopeChainController::FixedUpdate() { chain_.Step(*this, listPoint, duration); }

}  // namespace fh
