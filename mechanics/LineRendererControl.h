#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace fh {

class LineRenderer;

/// Draws a rope line from an anchor to its object every physics step.
class LineRendererControl : public Component {
public:
    std::string mat;                ///< material of the rope line
    GameObject* posLine = nullptr;  ///< the anchor
    AUTHORED(LineRendererControl, mat, posLine)

    void Start() override;
    void FixedUpdate() override;
    void createLine();

    LineRenderer* Line() const { return lineRenderer; }

private:
    LineRenderer* lineRenderer = nullptr;
    Vec3 startVertex;  // kept for the scene data; the line is drawn from posLine
};

}  // namespace fh
