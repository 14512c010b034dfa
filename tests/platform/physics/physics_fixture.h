#pragma once
// A headless scene with a physics world, plus helpers to build bodies and colliders in a line.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {

/// Writes every contact report its object receives into a shared journal, as "<object> enter|exit
/// collision|trigger <other object>".
class ContactJournal : public Component {
    AUTHORED(ContactJournal)
public:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("enter collision", c.gameObject);
        lastEnter = c;
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit collision", c.gameObject); }
    void OnTriggerEnter2D(Collider2D* other) override { Note("enter trigger", other->gameObject()); }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit trigger", other->gameObject()); }
    Collision2D lastEnter;

private:
    void Note(const char* what, GameObject* other) {
        Lines().push_back(name() + " " + what + " " + (other ? other->name() : std::string("?")));
    }
};

class PhysicsTest : public SceneTest {
protected:
    PhysicsTest() {
        world = std::make_shared<PhysicsWorld>();
        engine->AddSystem(world);
        ContactJournal::Lines().clear();
        Physics2D::queriesHitTriggers = true;
        frameDt = 0.02;  // one physics step per frame unless a test says otherwise
    }

    Rigidbody2D* Body(GameObject* o, BodyType2D type = BodyType2D::Dynamic, float gravityScale = 1) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetGravityScale(gravityScale);
        return rb;
    }
    // Fields are set before the collider joins its object, as a scene loader does.
    BoxCollider2D* Box(GameObject* o, Vec2 size = {1, 1}, bool trigger = false, Vec2 offset = {}) {
        auto c = std::make_unique<BoxCollider2D>();
        c->size = size;
        c->offset = offset;
        c->isTrigger = trigger;
        return static_cast<BoxCollider2D*>(o->AddComponent(std::move(c)));
    }
    CircleCollider2D* Circle(GameObject* o, float radius = 0.5f, bool trigger = false, Vec2 offset = {}) {
        auto c = std::make_unique<CircleCollider2D>();
        c->radius = radius;
        c->offset = offset;
        c->isTrigger = trigger;
        return static_cast<CircleCollider2D*>(o->AddComponent(std::move(c)));
    }
    /// Ground on layer 8 (a unit box at the origin) with a small trigger spike at its right edge.
    std::pair<GameObject*, GameObject*> GroundAndSpike() {
        GameObject* ground = Make("ground", {0, 0});
        ground->SetLayer(8);
        Box(ground, {1, 1});
        GameObject* spike = Make("spike", {0.8f, 0});
        spike->SetLayer(8);
        Circle(spike, 0.1f, true);
        return {ground, spike};
    }
    /// The hero's circle at (0, 2) on layer 9, a dynamic body without gravity.
    GameObject* FloatingHero() {
        GameObject* hero = Make("hero", {0, 2});
        hero->SetLayer(9);
        Body(hero, BodyType2D::Dynamic, 0);
        Circle(hero);
        return hero;
    }
    /// An object with a journal, so its contact reports are recorded.
    GameObject* Probe(const std::string& name, Vec3 pos) {
        GameObject* o = Make(name, pos);
        o->AddComponent<ContactJournal>();
        return o;
    }
    static std::vector<std::string>& Journal() { return ContactJournal::Lines(); }

    std::shared_ptr<PhysicsWorld> world;
};

}  // namespace fh::test
