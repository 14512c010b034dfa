/*
 * Carries out the breaking of a block in separate steps that keep no state of their own.
 * MakeFragments must come first, because it fills the caller's children array that Burst later
 * throws and destroys. BrickController then cuts the mushroom's walk, opens the block and bursts
 * it. The cut reads only x, so the upward lift does not affect it.
 */
#include "pickups/BlockRules.h"

#include "enemies/MushroomController.h"
#include "pickups/PickupRules.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace fh::blocks {

GameObject* MakeFragments(Component& block, const std::array<Template*, 4>& fragments,
                          std::array<GameObject*, 4>& children) {
    GameObject* listChilds = FindObject("ChildQuestions");
    if (!listChilds) ReportPickup(block, "no scene object named \"ChildQuestions\"; its fragments sit at the top of the scene");
    const Vec3 at = block.transform().position();
    for (int i = 0; i < 4; ++i) {
        // Cleared first, so a fragment that is not set leaves a null that Burst passes over.
        children[i] = nullptr;
        if (!fragments[i]) {
            ReportPickup(block, "fragment" + std::to_string(i + 1) + " is not set; it breaks with one piece fewer");
            continue;
        }
        GameObject* copy = Instantiate(fragments[i], at, Quat::Identity(), listChilds);
        if (copy) copy->transform().SetPosition(at);
        children[i] = copy;
    }
    return listChilds;
}

GameObject* Fragment(const std::array<GameObject*, 4>& children, int i) {
    return i >= 1 && i <= 4 ? children[i - 1] : nullptr;
}

void Open(Component& block) {
    block.transform().Translate({0, BlockBurst::kLift, 0});
    if (auto* box = block.GetComponent<BoxCollider2D>()) box->SetTrigger(true);
}

void Burst(Component& block, GameObject* visiblePart, const std::array<GameObject*, 4>& children,
           const BlockBurst& burst) {
    for (int i = 0; i < 4; ++i) {
        GameObject* piece = children[i];
        if (!Alive(piece)) continue;
        if (auto* body = piece->GetComponent<Rigidbody2D>()) {
            body->SetGravityScale(BlockBurst::kFragmentGravity);
            body->AddForce(burst.forces[i]);
        } else {
            ReportPickup(block, "child" + std::to_string(i + 1) + " ('" + piece->name() +
                                    "') has no Rigidbody2D; it cannot fly");
        }
    }
    if (Alive(visiblePart)) Destroy(visiblePart);
    // The pieces are not children of the block, so they fly on for their full second after it goes
    // at 0.3 s.
    for (GameObject* piece : children)
        if (Alive(piece)) Destroy(piece, BlockBurst::kFragmentLife);
    Destroy(block.gameObject(), BlockBurst::kBlockLife);
}

void KillMushroom(Component& block, GameObject* musMonster) {
    if (!Alive(musMonster)) return;
    auto* m = musMonster->GetComponent<MushroomController>();
    if (!m) {
        ReportPickup(block, "musMonster ('" + musMonster->name() + "') has no MushroomController; its walk is not cut");
        return;
    }
    // With the block at x 10, a mushroom at 8 with right limit 14 gets 9.5, and one at 12 with
    // left limit 6 gets 10.5. A limit that does not reach past the block stays, so the patrol only
    // ever narrows.
    const float e = musMonster->transform().position().x;
    const float b = block.transform().position().x;
    if (e <= b && b < m->MaxX())
        m->SetMaxX(b - BlockBurst::kGap);
    else if (e > b && b > m->MinX())
        m->SetMinX(b + BlockBurst::kGap);
}

}  // namespace fh::blocks
