#pragma once
// Running an object back and forth through a list of points, one leg per `duration` seconds of game time:
// placement -> 0 -> 1 -> ... -> last -> ... -> 0 and so on. Shared by the chain mover and the hanging weight.
#include <vector>

#include "platform/core/math.h"

namespace fh {

class Component;
class GameObject;

struct PointChain {
    Vec3 startPoint;    ///< where the current leg began
    Vec3 endPoint;      ///< where it ends
    int indexPoint = 0;
    float startTime = 0;
    int direction = 0;  ///< 0 until point 0 is reached, then +1 or -1

    /// Starts the first leg, from where the object stands to point 0. Faults of listPoint or duration are
    /// reported against owner; an unusable list keeps the object still.
    void Begin(const Component& owner, const std::vector<GameObject*>& points, float duration);
    /// One physics step: places the object on the current leg and turns at its end.
    void Step(const Component& owner, const std::vector<GameObject*>& points, float duration);

    bool Usable() const { return usable; }

private:
    bool usable = false;
};

}  // namespace fh
