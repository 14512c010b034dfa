#include "mechanics/LineRendererControl.h"

#include "mechanics/MechanicsRules.h"
#include "mechanics/RopeLine.h"
#include "platform/core/object.h"
#include "platform/render/line_renderer.h"

namespace fh {

void LineRendererControl::Start() { CheckReference(*this, "posLine", posLine); }

void LineRendererControl::createLine() { lineRenderer_ = CreateLine(gameObject(), mat); }

void LineRendererControl::FixedUpdate() {
    if (!Alive(lineRenderer_)) createLine();
    DrawRope(lineRenderer_, posLine, transform().position());
}

}  // namespace fh
