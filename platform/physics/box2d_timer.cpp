// Box2D reads the wall clock several times for every island it solves, only to fill the world's b2Profile,
// which nothing in the game reads. Every lone moving body is an island, so in a level full of walkers those
// clock reads were a tenth of the frame. These definitions take the place of the library's own timer: the
// shared library calls it through its procedure linkage table, so the program's definitions win, and a static
// build never pulls the library's timer object in. The profile then reads zero; the step is otherwise the same.
#include "platform/physics/box2d_timer.h"

#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.f; }

void fh::detail::KeepQuietBox2dTimer() {}
