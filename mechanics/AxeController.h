#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fh {

class LineRenderer;
class PlayerController;
class Rigidbody2D;

/// A swinging axe: the swing is the physics' (a joint to the pivot); the axe turns to point away from its
/// pivot, draws its rope and knocks the hero to the right.
class AxeController : public Component {
public:
    GameObject* fixedPoint = nullptr;  ///< the pivot of the swing
    std::string mat;                   ///< material of the rope line
    GameObject* posLine = nullptr;     ///< the anchor the rope is drawn from
    AUTHORED(AxeController, fixedPoint, mat, posLine)

    void Start() override;
    void Update() override;
    /// Keeps the swing as wide as it started: before each step the blade's speed is set to what its height
    /// allows, so the losses of the rod's solver never add up over a long play.
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void createLine();

    /// Signed degrees from hanging straight down below `pivot`: positive when swung to the right, 0 when the
    /// two points coincide.
    static float SwingAngle(Vec3 position, Vec3 pivot);

    float Angle() const { return angle; }
    LineRenderer* Line() const { return lineRenderer; }

private:
    Vec3 currentVector;
    Vec3 startVertex;  // kept for the scene data; the line is drawn from posLine
    float angle = 0;
    PlayerController* player = nullptr;
    LineRenderer* lineRenderer = nullptr;
    Rigidbody2D* body = nullptr;
    bool hasSwingEnergy = false;
    float swingEnergy = 0;  // per unit of mass: speed squared over 2 plus the pull of gravity times the height
};

}  // namespace fh
