#pragma once
// The flying, hanging, throwing and ambush kinds on the level shell, built as their templates build them (a
// sprite and state machine on the object itself, no body until they die), with small stand-in templates for
// what they spawn.
#include <memory>
#include <string>

#include "enemies/ActiveAmazingMonster.h"
#include "enemies/AmazingMonster.h"
#include "enemies/BallMonsterController.h"
#include "enemies/BananaControl.h"
#include "enemies/BatMonsterController.h"
#include "enemies/BeeHomeControl.h"
#include "enemies/BeeMonsterControl.h"
#include "enemies/MonkeyMonsterControl.h"
#include "enemies/MudMonsterController.h"
#include "enemies/SpiderMonsterController.h"
#include "enemies/TreeMonsterController.h"
#include "mechanics/RotateControl.h"
#include "platform/core/template.h"
#include "platform/render/line_renderer.h"
#include "tests/enemies/enemy_fixture.h"

namespace fh::test {

class KindsTest : public EnemyTest {
protected:
    /// An enemy object on the enemy layer with its picture and state machine, optionally under a parent.
    GameObject* MakeKind(const std::string& name, Vec3 pos, const std::string& anim, GameObject* parent = nullptr) {
        GameObject* o = Make(name, {}, parent);
        o->transform().SetLocalPosition(pos);
        o->SetLayer(kEnemyLayer);
        o->AddComponent<SpriteRenderer>();
        if (!anim.empty()) o->AddComponent<Animator>()->SetController(anim);
        return o;
    }
    static BoxCollider2D* AddBox(GameObject* o, Vec2 size, bool trigger) {
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        return b;
    }

    /// A bat that stays put unless given steps; its rectangle is the given one.
    BatMonsterController* MakeBat(Vec3 local, float minX, float maxX, float minY, float maxY, float vX, float vY,
                                  GameObject* parent = nullptr) {
        GameObject* o = MakeKind("Bat", local, "bat", parent);
        // A weightless dynamic body, as its template has: it meets the static "Huc" objects.
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->freezeRotation = true;
        AddBox(o, {1.0f, 0.7f}, false);
        auto* b = o->AddComponent<BatMonsterController>();
        b->minX = minX;
        b->maxX = maxX;
        b->minY = minY;
        b->maxY = maxY;
        b->vX = vX;
        b->vY = vY;
        b->playerLayer = HeroLayers();
        return b;
    }
    BatMonsterController* MakeStillBat(Vec3 pos) { return MakeBat(pos, pos.x, pos.x, pos.y, pos.y, 0, 0); }

    BeeMonsterControl* MakeBee(Vec3 pos) {
        GameObject* o = MakeKind("Bee", pos, "bee");
        AddBox(o, {0.7f, 0.6f}, true);
        auto* b = o->AddComponent<BeeMonsterControl>();
        b->playerLayer = HeroLayers();
        return b;
    }
    /// What a bee home releases in these tests: a marker that does nothing, so only the count matters.
    Template* MarkerBee() {
        if (!markerBee) markerBee = std::make_unique<Template>("Bee");
        return markerBee.get();
    }
    int Bees() const { return Count("Bee(Clone)"); }
    BeeHomeControl* MakeBeeHome(Vec3 pos, bool isInBoss, bool withBody = false) {
        GameObject* o = MakeKind("Bee home", pos, "beehome");
        if (withBody) {
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->mass = 5;
            rb->freezeRotation = true;
        }
        AddBox(o, {1.0f, 1.15f}, false);
        auto* h = o->AddComponent<BeeHomeControl>();
        h->beeMonster = MarkerBee();
        h->isInBoss = isInBoss;
        return h;
    }

    SpiderMonsterController* MakeSpider(Vec3 pos, float minY, float maxY, GameObject* anchor) {
        GameObject* o = MakeKind("Spider", pos, "spider");
        AddBox(o, {0.9f, 0.8f}, false);
        auto* s = o->AddComponent<SpiderMonsterController>();
        s->minY = minY;
        s->maxY = maxY;
        s->posLine = anchor;
        s->mat = "rope/segment";
        s->playerLayer = HeroLayers();
        return s;
    }
    TreeMonsterController* MakeTree(Vec3 pos, float minY, float maxY) {
        GameObject* o = MakeKind("Tree", pos, "tree");
        AddBox(o, {1.1f, 1.4f}, true);
        auto* t = o->AddComponent<TreeMonsterController>();
        t->minY = minY;
        t->maxY = maxY;
        return t;
    }
    MudMonsterController* MakeMud(Vec3 local, Vec2 min, Vec2 max, bool isNormal, float speed = 0,
                                  GameObject* parent = nullptr) {
        GameObject* o = MakeKind("Mud", local, "mud", parent);
        AddBox(o, {1.0f, 0.7f}, true)->offset = {0, 0.375f};
        auto* m = o->AddComponent<MudMonsterController>();
        m->minX = min.x;
        m->minY = min.y;
        m->maxX = max.x;
        m->maxY = max.y;
        m->isNormal = isNormal;
        m->speed = speed;
        return m;
    }
    BallMonsterController* MakeBall(Vec3 pos, float minY, float maxY, float speed) {
        GameObject* o = MakeKind("Ball", pos, "ball");
        AddBox(o, {1.0f, 1.0f}, true);
        auto* b = o->AddComponent<BallMonsterController>();
        b->minY = minY;
        b->maxY = maxY;
        b->speed = speed;
        return b;
    }

    /// The banana as assets/templates/Banana.json builds it.
    Template* BananaTemplate() {
        if (!banana) {
            banana = std::make_unique<Template>("Banana");
            GameObject* root = banana->root();
            root->SetLayer(12);
            auto* rb = root->AddComponent<Rigidbody2D>();
            rb->mass = 0.5f;
            rb->freezeRotation = true;
            root->AddComponent<CircleCollider2D>()->radius = 0.22f;
            root->AddComponent<BananaControl>();
            root->AddComponent<RotateControl>()->isNormal = true;
        }
        return banana.get();
    }
    int Bananas() const { return Count("Banana(Clone)"); }
    MonkeyMonsterControl* MakeMonkey(Vec3 pos) {
        GameObject* o = MakeKind("Monkey", pos, "monkey");
        AddBox(o, {0.9f, 1.1f}, true);
        auto* m = o->AddComponent<MonkeyMonsterControl>();
        m->banana = BananaTemplate();
        return m;
    }
    AmazingMonster* MakeAmbush(Vec3 pos, bool active) {
        GameObject* o = MakeKind("Ambush", pos, "ambush");
        AddBox(o, {1.2f, 1.0f}, true);
        auto* a = o->AddComponent<AmazingMonster>();
        o->SetActive(active);
        return a;
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (GameObject* o : engine->AllObjects())
            if (o->name() == name && !o->destroyed()) ++n;
        return n;
    }
    /// The hero held still with its feet at `feet` (its collider is the circle 0..0.9 above them).
    void PlaceHero(Vec3 feet) {
        HoldHero(feet);
        heroObject->transform().SetPosition(feet);
    }

    std::unique_ptr<Template> markerBee, banana;
};

}  // namespace fh::test
