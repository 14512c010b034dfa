#pragma once
#include <string>

#include "platform/core/component.h"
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

    LineRenderer* lineRenderer() const { return lineRenderer_; }

private:
    LineRenderer* lineRenderer_ = nullptr;
};

}  // namespace fh
