#include "mechanics/SpringJointController.h"

#include "mechanics/MechanicsRules.h"
#include "mechanics/RopeLine.h"
#include "platform/core/object.h"
#include "platform/physics/joint2d.h"
#include "platform/render/line_renderer.h"

namespace fh {

void SpringJointController::Start() {
    detail::KeepJoints();  // the level data hangs the weight on a joint made by name
    CheckReference(*this, "posLine", posLine);
    if (!isNormal) PointChain::Begin(*this, listPoint, duration);
}

void SpringJointController::createLine() { lineRenderer = CreateLine(gameObject(), mat); }

void SpringJointController::FixedUpdate() {
    if (!Alive(lineRenderer)) createLine();
    // Drawn before the move: the rope trails a moving weight by one step.
    DrawRope(lineRenderer, posLine, transform().position());
    if (!isNormal) {
        PointChain::Step(*this, listPoint, duration);
        currentPoint = transform().position();
    }
}

}  // namespace fh
