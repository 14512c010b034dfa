#pragma once
// The Box2D shape a collider builds, for the physics sources only.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace fh {

/// The shape a collider hands to Box2D, in body space.
struct ShapeBuffer {
    bool isCircle = false;
    b2CircleShape circle;
    b2PolygonShape polygon;
};

}  // namespace fh
