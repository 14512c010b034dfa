#pragma once
// Our vectors and Box2D's, for the physics sources only: game code never sees Box2D's headers.
#include <box2d/b2_math.h>

#include "platform/core/math.h"

namespace fh {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace fh
