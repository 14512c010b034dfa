/*
 * Hands the second boss's contacts and death to the shared boss rules, runs its timed attacks, and
 * checks authored drop positions before a scene goes live. The boss holds only its fight state;
 * the controller finds it in Start through the authored object and asks it before each attack
 * whether it is dead. An attack raises an animation flag that a delayed call lowers again. The
 * check reads a built object tree and reports faults without changing the objects.
 */
#include "bosses/Boss2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hero/CameraFollow.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/render/animator.h"
#include "platform/render/tilemap.h"
#include "platform/scene/problems.h"
#include "platform/scene/scene_build.h"

namespace fh {

// ---------------------------------------------------------------------------------- Boss2

void Boss2::Start() {
    boss::FindParts(*this, fight);
}

// The true stands for walking normally; this boss's row has hitsOnlyWhenNormal false, so only its
// death stops bullets from hurting.
void Boss2::OnTriggerEnter2D(Collider2D* other) { boss::Touched(*this, fight, other, true); }

void Boss2::OnCollisionEnter2D(const Collision2D& collision) {
    boss::Collided(kRules, fight, collision.gameObject, transform());
}

// No collider is passed: Fall uses one only when colliderBecomesTrigger is set, and this row
// leaves it false.
void Boss2::Die() { boss::Die(*this, kRules, fight, nullptr, coinBox, coinItem); }

// ---------------------------------------------------------------------------------- Boss2Control

void Boss2Control::Start() {
    bossAnimator = Alive(boss) ? boss->GetComponentInChildren<Animator>(true) : nullptr;
    bossControl = Alive(boss) ? boss->GetComponent<Boss2>() : nullptr;
    // Both checks only log. Without a Boss2, Update never gets as far as an attack; a missing bee
    // home is skipped by Drop.
    boss::Require(*this, bossControl != nullptr, "boss does not carry a Boss2");
    boss::Require(*this, beeHome1 != nullptr && beeHome2 != nullptr, "beeHome1 and beeHome2 must both be set");
}

void Boss2Control::Drop(GameObject* beeHome) {
    if (!Alive(beeHome)) return;
    beeHome->SetActive(true);
    // A bee home still falling from the last attack is taken from wherever it is.
    const float x = Random::Range(minX, maxX);
    beeHome->transform().SetPosition({x, posY, transform().position().z});
}

void Boss2Control::Update() {
    // The frame that uses up the countdown still returns: with 0.01 s left and a 0.02 s frame,
    // time becomes -0.01 and the attack comes one frame later.
    if (time > 0) {
        time -= Time::deltaTime();
        return;
    }
    if (!Alive(boss) || !Alive(bossControl) || bossControl->IsDie()) return;

    if (bossAnimator) {
        bossAnimator->SetBool("isAttack", true);
        bossAnimator->SetBool("isDie", false);
    }
    if (CameraFollow* camera = FindObjectOfType<CameraFollow>()) camera->shakeIntensity = kShake;
    Drop(beeHome1);
    Drop(beeHome2);
    time = kAttackEvery;
    // The delay is shorter than the 10 s between attacks, so the flag is down again before the
    // next attack raises it.
    Invoke("BossIdle", kAttackShows);
}

void Boss2Control::BossIdle() {
    // The boss may have gone during the delay, and the cached animator pointer alone would not
    // show it.
    if (bossAnimator && Alive(boss)) bossAnimator->SetBool("isAttack", false);
}

// ---------------------------------------------------------------------------------- the drop, as authored

namespace {

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

struct Area {
    float minX, minY, maxX, maxY;
};

/// The union of the tree's tile layers in world units; false when the tree has none (a scene file).
bool MapArea(const std::vector<std::unique_ptr<GameObject>>& objects, Area& area) {
    bool any = false;
    for (const auto& o : objects) {
        const Tilemap* tm = o ? o->GetComponent<Tilemap>() : nullptr;
        if (!tm || tm->pixelsPerUnit <= 0) continue;
        const Vec3 topLeft = o->transform().position();
        // The object's position is the layer's top left corner and y grows upwards, so the height
        // is subtracted: 20 rows of 32 px at 32 pixels per unit from y = 10 reach down to -10.
        const Area a{topLeft.x, topLeft.y - static_cast<float>(tm->mapHeight * tm->tileHeight) / tm->pixelsPerUnit,
                     topLeft.x + static_cast<float>(tm->mapWidth * tm->tileWidth) / tm->pixelsPerUnit, topLeft.y};
        // The first layer replaces the zeroed area; merging with it would stretch the union to the
        // world origin.
        area = any ? Area{std::min(area.minX, a.minX), std::min(area.minY, a.minY), std::max(area.maxX, a.maxX),
                          std::max(area.maxY, a.maxY)}
                   : a;
        any = true;
    }
    return any;
}

}  // namespace

int CheckBoss2Drops(const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& file,
                    ProblemList& problems) {
    int faults = 0;
    Area area{};
    bool haveArea = false, areaLooked = false;
    for (const auto& obj : objects) {
        if (!obj) continue;
        for (const Boss2Control* c : obj->GetComponents<Boss2Control>()) {
            const std::string where = ObjectPath(obj.get());
            auto fault = [&](const char* field, const std::string& message) {
                problems.Error(file, where, std::string("Boss2Control.") + field, message);
                ++faults;
            };
            bool numbers = true;
            for (const auto& [field, value] : {std::pair{"minX", c->minX}, {"maxX", c->maxX}, {"posY", c->posY}}) {
                // Comparisons with < and > are false for NaN, so the range checks below would let
                // it pass; it has to be caught here.
                if (std::isfinite(value)) continue;
                fault(field, "must be a finite number (world units), got " + Number(value));
                numbers = false;
            }
            if (!numbers) continue;
            if (c->minX > c->maxX) {
                fault("minX", "the drop range's left end (" + Number(c->minX) + ") is right of maxX (" +
                                  Number(c->maxX) + ")");
                continue;
            }
            if (!areaLooked) haveArea = MapArea(objects, area), areaLooked = true;
            if (!haveArea) continue;
            const std::string inside = " lies outside the map (x " + Number(area.minX) + " to " + Number(area.maxX) +
                                       ", y " + Number(area.minY) + " to " + Number(area.maxY) +
                                       "): the bee homes would drop out of the arena";
            // The map's edges count as inside, and when both ends are inside, so is each x drawn
            // between them.
            if (c->minX < area.minX || c->minX > area.maxX) fault("minX", "the drop's left end " + Number(c->minX) + inside);
            if (c->maxX < area.minX || c->maxX > area.maxX) fault("maxX", "the drop's right end " + Number(c->maxX) + inside);
            if (c->posY < area.minY || c->posY > area.maxY) fault("posY", "the drop height " + Number(c->posY) + inside);
        }
    }
    return faults;
}

}  // namespace fh
