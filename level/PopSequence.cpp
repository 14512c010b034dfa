/*
 * Animates a scale pop from a locally tracked size; obj must be valid when the sequence starts,
 * but may be destroyed during it.
 */
#include "level/PopSequence.h"

namespace fh {

Sequence PopScale(GameObject* obj, float step) {
    constexpr float kWait = 0.0001f;  // about one frame
    const Vec3 grow{step, step, step};
    Vec3 origin = obj->transform().localScale();
    co_await Wait(kWait);
    for (int i = 0; i < 5; ++i) {
        origin = origin + grow;
        if (Alive(obj)) obj->transform().SetLocalScale(origin);
        co_await Wait(kWait);
    }
    for (int i = 0; i < 5; ++i) {
        origin = origin - grow;
        if (Alive(obj)) obj->transform().SetLocalScale(origin);
        // No wait follows the last step, so the sequence finishes as the scale returns.
        if (i < 4) co_await Wait(kWait);
    }
}

}  // namespace fh
