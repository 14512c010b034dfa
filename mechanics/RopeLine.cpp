/*
 * Builds a two-point line and places its ends. CreateLine makes the object once, and DrawRope is
 * then called whenever the ends may have moved.
 */
#include "mechanics/RopeLine.h"

#include "platform/core/engine.h"
#include "platform/render/line_renderer.h"

namespace fh {

LineRenderer* CreateLine(GameObject* owner, const std::string& material, const std::string& sortingLayer,
                         std::optional<int> sortingOrder) {
    Engine* engine = Engine::Current();
    GameObject* obj = engine->CreateObject("Line", owner);
    obj->transform().SetLocalPosition({});
    auto* line = obj->AddComponent<LineRenderer>();
    obj->SetTag("Line");
    // The new line already has its tag and renderer here, so the search covers it as well as the
    // old ones.
    for (GameObject* other : engine->FindGameObjectsWithTag("Line"))
        if (auto* r = other->GetComponent<LineRenderer>()) {
            r->sortingLayerName = sortingLayer;
            // Without a value the lines keep the order they have.
            if (sortingOrder) r->sortingOrder = *sortingOrder;
        }
    line->material = material;
    line->SetPositionCount(2);
    line->SetWidth(0.05f, 0.05f);
    line->useWorldSpace = true;
    return line;
}

void DrawRope(LineRenderer* line, const GameObject* anchor, Vec3 holder) {
    // With no anchor the line keeps its last points.
    if (!line || !anchor) return;
    line->SetPosition(0, anchor->transform().position());
    line->SetPosition(1, holder + Vec3{0, 0.2f, 0});
}

}  // namespace fh
