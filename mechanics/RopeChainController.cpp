/*
 * Hands its own points and duration to the inherited PointChain, which does the moving.
 */
#include "mechanics/RopeChainController.h"


namespace fh {

void RopeChainController::Start() { PointChain::Begin(*this, listPoint, duration); }

void RopeChainController::FixedUpdate() {
    PointChain::Step(*this, listPoint, duration);
    currentPoint = transform().position();
}

}  // namespace fh
