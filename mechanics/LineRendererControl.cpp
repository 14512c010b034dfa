/*
 * Redraws its line each physics step from the anchor's and the object's current positions.
 */
#include "mechanics/LineRendererControl.h"

#include "mechanics/MechanicsRules.h"
#include "mechanics/RopeLine.h"
#include "platform/core/object.h"
#include "platform/render/line_renderer.h"

namespace fh {

void LineRendererControl::Start() { CheckReference(*this, "posLine", posLine); }

void LineRendererControl::createLine() { lineRenderer = CreateLine(gameObject(), mat); }

void LineRendererControl::FixedUpdate() {
    // The first step finds no line and makes it here; a line destroyed later is replaced the same
    // way.
    if (!Alive(lineRenderer)) createLine();
    DrawRope(lineRenderer, posLine, transform().position());
}

}  // namespace fh
