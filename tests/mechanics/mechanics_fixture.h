#pragma once
// A bare scene with a physics world for the level mechanics, and a stand-in for the hero where only its tag,
// layer and body matter.
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {

class MechanicsTest : public SceneTest {
protected:
    MechanicsTest() {
        auto world = std::make_shared<PhysicsWorld>();
        physics = world.get();
        physics->SetGravity({0, -9.81f});
        engine->AddSystem(world);
    }

    /// A floating dynamic body that only moves when the test moves it.
    GameObject* MakeStandIn(const std::string& tag, Vec3 pos, const std::string& name = "Stand-in") {
        GameObject* o = Make(name, pos);
        o->SetTag(tag);
        o->SetLayer(9);
        auto* body = o->AddComponent<Rigidbody2D>();
        body->gravityScale = 0;
        o->AddComponent<CircleCollider2D>()->radius = 0.3f;
        return o;
    }

    /// A collider-carrying object with no body of its own.
    template <class Shape = BoxCollider2D> Shape* MakeZone(const std::string& name, Vec3 pos, bool trigger) {
        GameObject* o = Make(name, pos);
        auto* shape = o->AddComponent<Shape>();
        shape->isTrigger = trigger;
        return shape;
    }

    static bool Logged(const std::string& part) {
        for (const auto& l : Debug::Lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    PhysicsWorld* physics = nullptr;
};

}  // namespace fh::test
