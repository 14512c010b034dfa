#pragma once
#include <string>
#include <vector>

#include "mechanics/PointChain.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fh {

class LineRenderer;

/// A weight hanging from an anchor, drawn with a rope line. The swing itself is the physics' (a joint on the
/// object); unless isNormal, the weight also runs through a chain of points.
class SpringJointController : public Component, private PointChain {
public:
    std::string mat;                     ///< material of the rope line
    GameObject* posLine = nullptr;       ///< the anchor the rope is drawn from
    std::vector<GameObject*> listPoint;  ///< the chain, when not isNormal
    float duration = 1.5f;               ///< seconds per leg
    bool isNormal = false;               ///< true only hangs; false also follows listPoint
    AUTHORED(SpringJointController, mat, posLine, listPoint, duration, isNormal)

    void Start() override;
    void FixedUpdate() override;
    void createLine();

    LineRenderer* Line() const { return lineRenderer; }
    /// The chain's state: startPoint, endPoint, indexPoint, startTime and direction (the shared chain
    /// helper's fields, this object's own).
    const PointChain& Chain() const { return *this; }

private:
    LineRenderer* lineRenderer = nullptr;
    Vec3 currentPoint;  // where this step placed the object
    Vec3 startVertex;   // kept for the scene data; the rope is drawn from posLine
};

}  // namespace fh
