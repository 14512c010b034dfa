#pragma once
// The rolling enemy and the third boss go through the same special state: a wind-up, the special state
// itself, a wind-down and back to normal, their flags and the animator's booleans moving together.
#include <functional>

#include "platform/core/sequence.h"

namespace fh {

class Animator;

namespace enemy {

/// The owner's state flags and its animator (may be null).
struct SpecialStateFlags {
    bool* isNormal;
    bool* isStartSpecial;
    bool* isSpecial;
    Animator* animator;
};

/// Ends at once unless the owner is normal; otherwise runs `onBegin`, then the three steps. The length of the
/// special state is asked for when it begins.
Sequence SpecialStateCo(SpecialStateFlags f, float windUp, std::function<float()> specialSeconds, float windDown,
                        std::function<void()> onBegin = {});

}  // namespace enemy
}  // namespace fh
