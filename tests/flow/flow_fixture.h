#pragma once
// The level shell of the game tests, completed with what a level's flow needs: the bullet pool with its
// template, the win panel's stars and buttons, the star sparkles and, on request, the camera and the ads.
#include <memory>
#include <string>

#include "hero/BulletController.h"
#include "hero/CameraFollow.h"
#include "hero/ObjectPooler.h"
#include "level/CheckpointControl.h"
#include "level/PauseManager.h"
#include "platform/core/template.h"
#include "platform/core/time.h"
#include "platform/online/ad_service.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "services/AdsController.h"
#include "tests/support/level_fixture.h"

namespace fh::test {

class FlowTest : public LevelTest {
protected:
    FlowTest() : bulletTemplate("Bullet") {
        // Powers of two keep scaled time exact: one second is exactly 64 frames.
        frameDt = 1.0 / 64.0;
        GameObject* root = bulletTemplate.root();
        root->SetTag("Bullet");
        auto* body = root->AddComponent<Rigidbody2D>();
        body->bodyType = static_cast<int>(BodyType2D::Kinematic);
        auto* box = root->AddComponent<BoxCollider2D>();
        box->size = {0.3f, 0.2f};
        box->isTrigger = true;
        root->AddComponent<BulletController>();
    }
    ~FlowTest() override {
        Time::SetTimeScale(1.f);
        Screen::SetSize(1280, 720);
    }

    /// The shell plus the pool and the win panel's parts; nothing has started yet.
    void BuildFlowLevel(const LevelOptions& options = {}) {
        BuildLevel(options);
        pool = engine->Find("BulletPooler")->AddComponent<ObjectPooler>();
        pool->poolObject = &bulletTemplate;
        for (int i = 0; i < 3; ++i) {
            stars[i] = Make("Star " + std::to_string(i + 1), {static_cast<float>(i) - 1.f, 2, 0}, winGameMenu);
            stars[i]->SetActive(false);
        }
        game->star1 = stars[0];
        game->star2 = stars[1];
        game->star3 = stars[2];
        buttonsWin = game->buttonsWin;
        buttonsWin->SetParent(winGameMenu);
        game->starwin1 = starWin1 = MakeEffect("Star win 1");
        game->starwin2 = starWin2 = MakeEffect("Star win 2");
        game->levelInWingame = levelInWingame = MakeText("Win level", winGameMenu);
    }

    /// An orthographic camera following the hero, on a screen of the given size.
    CameraFollow* AddCamera(int screenW = 1280, int screenH = 720, Vec3 at = {0, 0, -10}) {
        Screen::SetSize(screenW, screenH);
        GameObject* cam = Make("Main Camera", at);
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        return cam->AddComponent<CameraFollow>();
    }

    /// The ad service with every placement ready at once, and the home screen's controller listening.
    void AddAds() {
        BuildSettings settings;
        settings.adLoadSeconds = 0.0;
        ads = std::make_shared<AdService>(settings, [] { return Time::realtimeSinceStartup(); });
        engine->AddSystem(ads);
        MakeWith<AdsController>("Ads");
    }

    void StepSeconds(double s) { Step(static_cast<int>(s * 64.0 + 0.5)); }
    int ActiveBullets() const {
        int n = 0;
        for (GameObject* b : pool->ListPools()) n += b->activeInHierarchy();
        return n;
    }

    Template bulletTemplate;
    ObjectPooler* pool = nullptr;
    std::array<GameObject*, 3> stars{};
    GameObject* buttonsWin = nullptr;
    ParticleSystem* starWin1 = nullptr;
    ParticleSystem* starWin2 = nullptr;
    UiText* levelInWingame = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<AdService> ads;
};

}  // namespace fh::test
