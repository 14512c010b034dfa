/*
 * Tests where things stand in a level's map and reports what is misplaced. RunLayoutCheck finds
 * the map object and passes it to one of three checks, which read world positions and boxes from
 * the loaded scene and add errors to the problem list. The start and overlap checks share
 * Solids(), which collects the boxes of solid colliders below the map, while the inside-map check
 * compares positions with the area of the tile layers. The scene itself is only read, and a level
 * without a map object passes silently.
 */
#include "platform/scene/layout_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/render/tilemap.h"
#include "platform/scene/field_setter.h"
#include "platform/scene/scene_build.h"
#include "platform/scene/scene_loader.h"

namespace fh {

namespace {

constexpr float kSlack = 0.02f;  // world units: shapes that only touch do not overlap

// Axis-aligned box in world units with y growing upward, so min is the bottom left corner.
struct Bounds2D {
    Vec2 min, max;
};

struct Solid {
    const GameObject* owner;  // what the designer placed: a tile layer, or an object on an object layer
    // The object that carries the collider. Messages name it, while overlaps are judged between
    // owners.
    const GameObject* holder;
    Bounds2D box;
};

std::string Num(float v) {
    char buf[32];
    // snprintf never writes past the buffer, so a huge value is cut short rather than overrunning
    // it.
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

/// The level's map object: the first-level object named "Map".
const GameObject* MapOf(const LoadedScene& scene) {
    for (GameObject* root : scene.Roots())
        if (root->name() == "Map") return root;
    return nullptr;
}

// An object counts as being under itself, so callers that want only descendants must exclude top,
// as Solids() does.
bool Under(const GameObject* o, const GameObject* top) {
    for (; o; o = o->parent())
        if (o == top) return true;
    return false;
}

// One inactive ancestor is enough to switch an object off, so the whole parent chain is tested.
bool ActiveInTree(const GameObject* o) {
    for (; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

/// The map's layers are the Map's children; an object layer's children are the placed objects.
const GameObject* PlacedOwner(const GameObject* o, const GameObject* map) {
    // For a collider on Map/Objects/Crate/Lid the first climb stops at Objects; that is no tile
    // layer, so the second climb starts again from Lid and stops at Crate. Anything below a tile
    // layer belongs to the layer as a whole.
    const GameObject* layer = o;
    while (layer->parent() && layer->parent() != map) layer = layer->parent();
    if (layer->GetComponent<Tilemap>()) return layer;
    const GameObject* placed = o;
    while (placed->parent() && placed->parent() != layer) placed = placed->parent();
    return placed == layer ? o : placed;
}

/// A field of the collider read by name (the scene data holds colliders without the physics library).
template <class T>
const T* FieldOf(Component* c, const char* name, FieldKind kind) {
    const std::size_t f = FindField(*c, name);
    // The slot is untyped, so the kind test is what makes the cast below valid; T and kind must be
    // passed as a matching pair. A missing field, a list or another kind gives null.
    if (f == kNoField || c->Fields()[f].isList || c->Fields()[f].type.kind != kind) return nullptr;
    return static_cast<const T*>(c->Fields()[f].slot(c));
}

/// A solid collider's world box as authored (rotation and scale applied to the shape's corners); false for
/// triggers and for other components.
bool SolidBox(Component* c, Bounds2D& out) {
    const std::string cls = c->ClassName();
    const bool box = cls == "BoxCollider2D", circle = cls == "CircleCollider2D";
    if ((!box && !circle) || !c->enabled()) return false;
    const bool* trigger = FieldOf<bool>(c, "isTrigger", FieldKind::Bool);
    const Vec2* offset = FieldOf<Vec2>(c, "offset", FieldKind::Vec2);
    if (!trigger || *trigger || !offset) return false;
    Vec2 half;
    if (box) {
        const Vec2* size = FieldOf<Vec2>(c, "size", FieldKind::Vec2);
        if (!size) return false;
        // Half extents are taken as positive, whatever the sign of the authored size.
        half = Vec2{std::abs(size->x) * 0.5f, std::abs(size->y) * 0.5f};
    } else {
        const float* radius = FieldOf<float>(c, "radius", FieldKind::Float);
        if (!radius) return false;
        half = Vec2{*radius, *radius};
    }
    const Transform& t = c->gameObject()->transform();
    // The box starts inside out, so the first corner replaces both ends.
    out = Bounds2D{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            // Each corner goes through the full transform and the result is the upright box around
            // them: a 2 x 1 box turned by 90 degrees comes out 1 wide and 2 tall. A circle goes in
            // as its enclosing square.
            const Vec3 p = t.TransformPoint(Vec3{offset->x + sx * half.x, offset->y + sy * half.y, 0});
            out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
            out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
        }
    return true;
}

/// Solid (not trigger) colliders of active objects in the map.
std::vector<Solid> Solids(const LoadedScene& scene, const GameObject* map) {
    std::vector<Solid> out;
    for (const auto& o : scene.objects) {
        if (!Under(o.get(), map) || o.get() == map || !ActiveInTree(o.get())) continue;
        for (const auto& c : o->components()) {
            Bounds2D box;
            if (SolidBox(c.get(), box)) out.push_back({PlacedOwner(o.get(), map), o.get(), box});
        }
    }
    return out;
}

/// The map's area: the union of its tile layers.
bool MapArea(const GameObject* map, const LoadedScene& scene, Bounds2D& area) {
    bool any = false;
    for (const auto& o : scene.objects) {
        if (o->parent() != map) continue;
        const Tilemap* tm = o->GetComponent<Tilemap>();
        // Skipping a scale of zero or less keeps the divisions below valid.
        if (!tm || tm->pixelsPerUnit <= 0) continue;
        const Vec3 topLeft = o->transform().position();
        // A tile layer's position is its top left corner, so it grows to the right and downward:
        // at (0, 10) with 40 x 20 tiles of 16 pixels and 16 pixels per unit it spans x 0 to 40 and
        // y -10 to 10.
        const Bounds2D b{{topLeft.x, topLeft.y - static_cast<float>(tm->mapHeight * tm->tileHeight) / tm->pixelsPerUnit},
                         {topLeft.x + static_cast<float>(tm->mapWidth * tm->tileWidth) / tm->pixelsPerUnit, topLeft.y}};
        area = any ? Bounds2D{{std::min(area.min.x, b.min.x), std::min(area.min.y, b.min.y)},
                              {std::max(area.max.x, b.max.x), std::max(area.max.y, b.max.y)}}
                   : b;
        any = true;
    }
    return any;
}

// Looks at the column through the start point. A solid around the point is an error at once, even
// if ground was already found; otherwise one solid below is enough, at whatever depth.
void StartOnGround(const LoadedScene& scene, const GameObject* map, const std::string& object, const std::string& file,
                   const std::string& because, ProblemList& problems) {
    const GameObject* start = nullptr;
    // There is no break, so with several objects of that name the last one in the scene's list is
    // used.
    for (const auto& o : scene.objects)
        if (o->name() == object && Under(o.get(), map)) start = o.get();
    if (!start) return;  // a count rule reports a missing start point
    const Vec3 at = start->transform().position();
    bool ground = false;
    for (const Solid& s : Solids(scene, map)) {
        if (at.x < s.box.min.x || at.x > s.box.max.x) continue;
        // The slack lets a start point rest exactly on a surface: with y 3 and a solid from 1 to
        // 3, 3 < 2.98 fails, so it is not inside, and the test below accepts the top as ground. A
        // solid overhead meets neither test.
        if (at.y > s.box.min.y + kSlack && at.y < s.box.max.y - kSlack) {
            problems.Error(file, ObjectPath(start), "",
                           "starts inside the solid " + ObjectPath(s.holder) + " (at " + Num(at.x) + ", " + Num(at.y) + ")" + because);
            return;
        }
        if (s.box.max.y <= at.y + kSlack) ground = true;
    }
    if (!ground)
        problems.Error(file, ObjectPath(start), "",
                       "has no solid ground below it (at " + Num(at.x) + ", " + Num(at.y) + "): the hero would fall" + because);
}

// Judges an object by its position alone, not by its size, and reports each one that lies outside.
// Without a usable tile layer there is no area to compare with, so nothing is reported.
void InsideMap(const LoadedScene& scene, const GameObject* map, const std::string& exceptTag, const std::string& file,
               const std::string& because, ProblemList& problems) {
    Bounds2D area;
    if (!MapArea(map, scene, area)) return;
    for (const auto& o : scene.objects) {
        const GameObject* layer = o->parent();
        if (!layer || layer->parent() != map || layer->GetComponent<Tilemap>()) continue;  // placed objects only
        // The empty test comes first so that a rule without an exception does not spare objects
        // whose tag is empty.
        if (!exceptTag.empty() && o->tag() == exceptTag) continue;
        const Vec3 p = o->transform().position();
        if (p.x < area.min.x - kSlack || p.x > area.max.x + kSlack || p.y < area.min.y - kSlack || p.y > area.max.y + kSlack)
            problems.Error(file, ObjectPath(o.get()), "",
                           "lies outside the map (at " + Num(p.x) + ", " + Num(p.y) + "; the map spans " + Num(area.min.x) +
                               " to " + Num(area.max.x) + " across, " + Num(area.min.y) + " to " + Num(area.max.y) + " up)" + because);
    }
}

// Compares each solid with those after it in the list, so the work grows with the square of their
// number.
void NoSolidOverlap(const LoadedScene& scene, const GameObject* map, const std::string& file, const std::string& because,
                    ProblemList& problems) {
    const std::vector<Solid> solids = Solids(scene, map);
    std::vector<std::pair<const GameObject*, const GameObject*>> told;
    for (std::size_t i = 0; i < solids.size(); ++i)
        for (std::size_t j = i + 1; j < solids.size(); ++j) {
            const Solid& a = solids[i];
            const Solid& b = solids[j];
            // Colliders of one tile layer, or of one placed object and its children, may overlap
            // each other freely.
            if (a.owner == b.owner) continue;
            // Overlap along an axis is the smaller far edge minus the larger near edge: spans 0 to
            // 2 and 1.5 to 3 give 2 - 1.5 = 0.5. A gap gives a negative number, which the slack
            // test drops along with mere contact.
            const float dx = std::min(a.box.max.x, b.box.max.x) - std::max(a.box.min.x, b.box.min.x);
            const float dy = std::min(a.box.max.y, b.box.max.y) - std::max(a.box.min.y, b.box.min.y);
            if (dx <= kSlack || dy <= kSlack) continue;
            auto pair = std::make_pair(a.owner, b.owner);
            // Owners may meet through many colliders; once a pair has been reported in this order,
            // further hits add no error.
            if (std::find(told.begin(), told.end(), pair) != told.end()) continue;
            told.push_back(pair);
            // The centre of the shared area: in the example above, 1.5 + 0.25 = 1.75 across.
            const Vec2 c = Vec2{std::max(a.box.min.x, b.box.min.x) + dx * 0.5f, std::max(a.box.min.y, b.box.min.y) + dy * 0.5f};
            problems.Error(file, ObjectPath(b.holder), "",
                           "solid, and placed inside the solid " + ObjectPath(a.holder) + " (overlap " + Num(dx) + " x " +
                               Num(dy) + " around " + Num(c.x) + ", " + Num(c.y) + ")" + because);
        }
}

}  // namespace

// Keep these names in step with RunLayoutCheck: a name accepted only here would pass the rule
// reader and then check nothing.
bool IsLayoutCheck(const std::string& check) {
    return check == "start-on-ground" || check == "inside-map" || check == "no-solid-overlap";
}

void RunLayoutCheck(const std::string& check, const LoadedScene& scene, const std::string& object,
                    const std::string& exceptTag, const std::string& file, const std::string& because,
                    ProblemList& problems) {
    const GameObject* map = MapOf(scene);
    if (!map) return;
    if (check == "start-on-ground") StartOnGround(scene, map, object, file, because, problems);
    else if (check == "inside-map") InsideMap(scene, map, exceptTag, file, because, problems);
    else if (check == "no-solid-overlap") NoSolidOverlap(scene, map, file, because, problems);
}

}  // namespace fh
