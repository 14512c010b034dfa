/*
 * Runs a timed four-stage state change as a coroutine, setting the owner's flags and the matching
 * animator booleans together before each wait.
 */
#include "enemies/SpecialState.h"

#include "platform/render/animator.h"

namespace fh::enemy {

namespace {
void SetBool(Animator* a, const char* name, bool on) {
    if (a) a->SetBool(name, on);
}
}  // namespace

// The arguments are taken by value so they last across the waits, but the flags behind the
// pointers belong to the owner and must stay valid until the end.
Sequence SpecialStateCo(SpecialStateFlags f, float windUp, std::function<float()> specialSeconds, float windDown,
                        std::function<void()> onBegin) {
    // isNormal doubles as the lock: it is cleared before the first wait and set again only after
    // the last.
    if (!*f.isNormal) co_return;
    if (onBegin) onBegin();
    *f.isNormal = false;
    *f.isStartSpecial = true;
    *f.isSpecial = false;
    SetBool(f.animator, "isNormal", false);
    SetBool(f.animator, "isStartSpecial", true);
    SetBool(f.animator, "isInSpecial", false);
    co_await Wait(windUp);

    *f.isStartSpecial = false;
    *f.isSpecial = true;
    SetBool(f.animator, "isStartSpecial", false);
    SetBool(f.animator, "isInSpecial", true);
    // Called without a check, so specialSeconds must not be empty.
    co_await Wait(specialSeconds());

    *f.isStartSpecial = true;
    *f.isSpecial = false;
    SetBool(f.animator, "isStartSpecial", true);
    SetBool(f.animator, "isInSpecial", false);
    co_await Wait(windDown);

    *f.isNormal = true;
    *f.isStartSpecial = false;
    SetBool(f.animator, "isNormal", true);
    SetBool(f.animator, "isStartSpecial", false);
}

}  // namespace fh::enemy
