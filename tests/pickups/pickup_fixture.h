#pragma once
// The level shell plus what pickups and blocks need: a camera, the HUD canvas with the coin and bullet icons,
// the "ChildQuestions" holder, and small item, fragment and sparkle templates built in code.
#include <memory>
#include <string>

#include "enemies/MushroomController.h"
#include "pickups/BrickController.h"
#include "pickups/BulletItemControl.h"
#include "pickups/CoinItemController.h"
#include "pickups/HearItemController.h"
#include "pickups/ItemBootController.h"
#include "pickups/QuestionController.h"
#include "pickups/StarItemController.h"
#include "platform/core/template.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "tests/support/level_fixture.h"

namespace fh::test {

class PickupTest : public LevelTest {
protected:
    PickupTest() {
        engine->AddSystem(std::make_shared<UiSystem>());  // after the input system, as in the game
        coinTpl = ItemTemplate<CoinItemController>("Coin");
        bulletTpl = ItemTemplate<BulletItemControl>("Bullet");
        bootTpl = ItemTemplate<ItemBootController>("ItemBoot");
        magnetTpl = ItemTemplate<ItemBootController>("ItemMagnet");
        heartTpl = ItemTemplate<HearItemController>("Heart");
        for (int i = 0; i < 4; ++i) {
            fragmentTpl[i] = std::make_unique<Template>("Fragment" + std::to_string(i + 1));
            auto* body = fragmentTpl[i]->root()->AddComponent<Rigidbody2D>();
            body->gravityScale = 0;  // waits in place until the break
        }
        sparkleTpl = std::make_unique<Template>("CoinSparkle");
        sparkleTpl->root()->AddComponent<ParticleSystem>();
    }

    /// The level shell with the pickups' parts; nothing has started yet.
    void BuildPickupLevel(const LevelOptions& options = {}) {
        BuildLevel(options);
        game->coinSelected = sparkleTpl.get();
        cameraObject = Make("Main Camera", {0, 0, -10});
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        GameObject* canvasObject = Make("HUD canvas");
        canvasObject->AddComponent<Canvas>();
        coinIcon = MakeIcon("Coin icon", canvasObject, {60, -40});
        bulletIcon = MakeIcon("Bullet icon", canvasObject, {60, -100});
        childQuestions = Make("ChildQuestions");
    }

    /// A HUD icon near the top-left corner of the screen.
    GameObject* MakeIcon(const std::string& name, GameObject* canvas, Vec2 fromTopLeft) {
        GameObject* icon = Make(name, {}, canvas);
        auto* rect = icon->AddComponent<UiRect>();
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->anchoredPosition = fromTopLeft;
        rect->sizeDelta = {48, 48};
        return icon;
    }

    template <class T> std::unique_ptr<Template> ItemTemplate(const std::string& name) {
        auto tpl = std::make_unique<Template>(name);
        tpl->root()->SetTag("Item");
        auto* box = tpl->root()->AddComponent<BoxCollider2D>();
        box->size = {0.6f, 0.6f};
        box->isTrigger = true;
        tpl->root()->AddComponent<T>();
        return tpl;
    }

    /// A pickup placed in the level: a trigger box of 0.6 with the pickup's component.
    template <class T> T* MakePickup(const std::string& name, Vec3 pos, bool trigger = true) {
        GameObject* o = Make(name, pos);
        o->SetTag("Item");
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {0.6f, 0.6f};
        box->isTrigger = trigger;
        return o->AddComponent<T>();
    }

    /// Where the hero's body centre is: pickups placed here overlap it.
    Vec3 HeroCentre() const { return heroObject->transform().position() + Vec3{0, HeroBody::kColliderOffset.y, 0}; }

    /// A solid block of 1 x 1 on the ground layer, its visible part a child.
    template <class T> T* MakeBlock(const std::string& name, Vec3 pos, const std::string& visibleName) {
        GameObject* o = Make(name, pos);
        o->SetLayer(kGroundLayer);
        o->AddComponent<BoxCollider2D>();
        GameObject* visible = Make(visibleName, pos, o);
        T* block = o->AddComponent<T>();
        block->fragment1 = fragmentTpl[0].get();
        block->fragment2 = fragmentTpl[1].get();
        block->fragment3 = fragmentTpl[2].get();
        block->fragment4 = fragmentTpl[3].get();
        if constexpr (std::is_same_v<T, QuestionController>) {
            block->question = visible;
            block->coinItem = coinTpl.get();
            block->bulletItem = bulletTpl.get();
            block->bootItem = bootTpl.get();
            block->magnetItem = magnetTpl.get();
            block->heartItem = heartTpl.get();
        } else {
            block->brick = visible;
        }
        return block;
    }
    QuestionController* MakeQuestion(const std::string& name, Vec3 pos) {
        return MakeBlock<QuestionController>(name, pos, "Question sprite");
    }
    BrickController* MakeBrick(Vec3 pos) { return MakeBlock<BrickController>("Brick", pos, "Brick sprite"); }

    /// Something that runs into a block from below: a weightless dynamic ball moving up.
    GameObject* MakeStriker(Vec3 pos, const std::string& tag, bool trigger = false, int layer = kHeroLayer) {
        GameObject* s = Make("Striker", pos);
        s->SetTag(tag);
        s->SetLayer(layer);
        auto* body = s->AddComponent<Rigidbody2D>();
        body->gravityScale = 0;
        auto* circle = s->AddComponent<CircleCollider2D>();
        circle->radius = 0.2f;
        circle->isTrigger = trigger;
        body->SetVelocity({0, 4});
        return s;
    }

    std::unique_ptr<Template> coinTpl, bulletTpl, bootTpl, magnetTpl, heartTpl, sparkleTpl;
    std::unique_ptr<Template> fragmentTpl[4];
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    GameObject* coinIcon = nullptr;
    GameObject* bulletIcon = nullptr;
    GameObject* childQuestions = nullptr;
};

}  // namespace fh::test
