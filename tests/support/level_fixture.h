#pragma once
// A level shell built in code for game tests: ground, the hero with its two ground-check points, the level
// controller with its floor, hearts and panels, the data store with its HUD texts, and the audio controller.
// Every test gets a fresh in-memory settings store, clean input and a silent audio system.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hero/PlayerController.h"
#include "level/GameController.h"
#include "level/GameDataController.h"
#include "level/LoadingScreen.h"
#include "menus/AudioController.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/support/scene_fixture.h"

namespace fh::test {

/// The hero's authored body, as the level shell gives it. World gravity 9.81 x gravity scale 2 brings a
/// 13 units/s take-off to about 4.2 units: a wall of 4 tiles of 1 unit is cleared with a little to spare.
struct HeroBody {
    static constexpr float kMass = 1.f;  // a force of 350 pushes the hero at 7 units/s
    static constexpr float kGravityScale = 2.f;
    static constexpr float kFriction = 0.4f;  // a knock-back on the ground dies out within about 3 units
    static constexpr float kRadius = 0.45f;
    static constexpr Vec2 kColliderOffset{0, 0.45f};  // the object's origin is at the feet
    static constexpr Vec3 kGroundCheck{0, 0, 0};      // under the feet
    static constexpr Vec3 kGroundCheck2{-0.3f, 0, 0}; // behind the heel: the last to leave a ledge
    static constexpr float kGroundCheckRadius = 0.1f;
};
constexpr Vec2 kWorldGravity{0, -9.81f};
constexpr int kGroundLayer = 8;
constexpr int kHeroLayer = 9;
constexpr int kHurtLayer = 10;

/// The clip list in the order the audio controller indexes it.
inline std::vector<std::string> LevelClips() {
    return {"music_level_a", "music_level_b", "jump", "fire", "kill", "die", "bleed", "coin", "bullet", "star",
            "brick_break", "question_break", "checkpoint", "music_menu", "button_click", "spring", "powerup", "win"};
}

/// A state machine declaring every parameter the hero and its boot sprite set, so tests can read them back.
inline std::string LevelAnimController() { return std::string(FH_SOURCE_DIR) + "/tests/support/level_anim.json"; }

struct LevelOptions {
    bool autoRun = false;
    bool withAudio = true;   // the scene's own audio controller
    Vec3 heroStart{0, 0, 0}; // the hero's feet; the ground's top is at y = 0
    Vec3 startPoint{0, 0, 0};
    float floorY = -8.f;     // the level controller's floor, under the playable area
};

class LevelTest : public SceneTest {
protected:
    LevelTest() {
        Input::Reset();
        store = std::make_shared<SettingsStore>();  // never opened: memory only
        engine->AddSystem(std::make_shared<PrefsSystem>(store));
        engine->AddSystem(std::make_shared<InputSystem>(InputSystem::Options{false, {}}));
        AudioSystem::Options audioOptions;
        audioOptions.openDevice = false;
        auto audioSys = std::make_shared<AudioSystem>(audioOptions);
        audioSystem = audioSys.get();
        engine->AddSystem(audioSys);
        auto world = std::make_shared<PhysicsWorld>();
        physics = world.get();
        physics->SetGravity(kWorldGravity);
        engine->AddSystem(world);
    }
    ~LevelTest() override { Input::Reset(); }

    /// A static box on the ground layer.
    GameObject* MakeGround(Vec2 center, Vec2 size, const std::string& name = "Ground") {
        GameObject* g = Make(name, Vec3{center.x, center.y, 0});
        g->SetLayer(kGroundLayer);
        auto* box = g->AddComponent<BoxCollider2D>();
        box->size = size;
        box->friction = HeroBody::kFriction;
        return g;
    }

    UiText* MakeText(const std::string& name, GameObject* parent = nullptr) {
        return Make(name, {}, parent)->AddComponent<UiText>();
    }
    ParticleSystem* MakeEffect(const std::string& name) { return MakeWith<ParticleSystem>(name); }
    GameObject* MakePanel(const std::string& name) {
        GameObject* p = Make(name);
        p->SetActive(false);
        return p;
    }

    /// Builds the shell; set store values before this to have the controllers read them when they start.
    /// Nothing has started yet when it returns: the first Step starts everything.
    void BuildLevel(const LevelOptions& options = {}) {
        if (options.withAudio) {
            GameObject* a = Make("Audio");
            music = Make("Music", {}, a)->AddComponent<AudioSource>();
            sound = Make("Sound", {}, a)->AddComponent<AudioSource>();
            music->playOnAwake = sound->playOnAwake = false;
            music->loop = true;
            audio = a->AddComponent<AudioController>();
            audio->music = music;
            audio->sound = sound;
            audio->listAudioClip = LevelClips();
        }

        GameObject* hud = Make("HUD");
        coinText = MakeText("Coin text", hud);
        bulletText = MakeText("Bullet text", hud);
        data = MakeWith<GameDataController>("Game Data");
        data->txtCoin = coinText;
        data->txtBullet = bulletText;

        GameObject* loading = Make("Loading");
        loadingScreen = loading->AddComponent<LoadingScreen>();
        loadingScreen->loadingScreen = loadingPanel = MakePanel("Loading panel");
        loadingScreen->loadingText = MakeText("Loading text", loadingPanel);

        ground = MakeGround({0, -0.5f}, {60, 1});
        startPoint = Make("Start point", options.startPoint);
        Make("BulletPooler");

        // The level controller sits on the floor that ends the play.
        GameObject* g = Make("GameController", {0, options.floorY, 0});
        floor = g->AddComponent<BoxCollider2D>();
        floor->size = {400, 1};
        game = g->AddComponent<GameController>();
        for (int i = 0; i < 3; ++i) {
            hearts[i] = Make("Heart " + std::to_string(i + 1), {}, hud);
            hearts[i]->AddComponent<UiImage>();
        }
        game->blood1 = hearts[0];
        game->blood2 = hearts[1];
        game->blood3 = hearts[2];
        game->currentCheckpoint = startPoint;
        game->bulletGun = bulletGun = MakeEffect("Bullet hit");
        game->heartCollected = heartEffect = MakeEffect("Heart sparkle");
        game->pauseMenu = pauseMenu = MakePanel("Pause panel");
        game->gameOverMenu = gameOverMenu = MakePanel("Game over panel");
        game->winGameMenu = winGameMenu = MakePanel("Win panel");
        game->continueMenu = continueMenu = MakePanel("Continue panel");
        game->buttonsWin = MakePanel("Win buttons");
        buttonContinue = Make("Continue for coins", {}, continueMenu);
        buttonContinue->AddComponent<UiImage>();
        game->buttonContinue = buttonContinue;
        game->levelInGameOver = levelInGameOver = MakeText("Game over level", gameOverMenu);
        game->continueTime = continueTime = MakeText("Continue digits", continueMenu);

        heroObject = Make("Hero", options.heroStart);
        heroObject->SetTag("Player");
        heroObject->SetLayer(kHeroLayer);
        heroBody = heroObject->AddComponent<Rigidbody2D>();
        heroBody->mass = HeroBody::kMass;
        heroBody->gravityScale = HeroBody::kGravityScale;
        heroBody->freezeRotation = true;
        heroCollider = heroObject->AddComponent<CircleCollider2D>();
        heroCollider->radius = HeroBody::kRadius;
        heroCollider->offset = HeroBody::kColliderOffset;
        heroCollider->friction = HeroBody::kFriction;
        heroAnimator = heroObject->AddComponent<Animator>();
        heroAnimator->SetController(LevelAnimController());
        heroSprite = heroObject->AddComponent<SpriteRenderer>();
        GameObject* check1 = Make("Ground check", HeroBody::kGroundCheck, heroObject);
        GameObject* check2 = Make("Ground check 2", HeroBody::kGroundCheck2, heroObject);
        check1->transform().SetLocalPosition(HeroBody::kGroundCheck);
        check2->transform().SetLocalPosition(HeroBody::kGroundCheck2);
        magnet = Make("Magnet", {}, heroObject);
        magnet->SetActive(false);
        hero = heroObject->AddComponent<PlayerController>();
        hero->autoRun = options.autoRun;
        hero->whatIsGround = LayerMask::Of(kGroundLayer);
        hero->groundCheck = check1;
        hero->groundCheck2 = check2;
        hero->groundCheckRadius = HeroBody::kGroundCheckRadius;
        hero->movingPlatform = landingEffect = MakeEffect("Landing dust");
        hero->bloodParticle = bloodEffect = MakeEffect("Blood");
        hero->magnetAnim = magnet;
    }

    // Input, as the SDL poller or a replay feeds it; seen from the next frame.
    static void Press(Key k) { Input::SetKey(k, true); }
    static void Release(Key k) { Input::SetKey(k, false); }
    static void PressButton(const std::string& name) { Input::SetButton(name, true); }
    static void ReleaseButton(const std::string& name) { Input::SetButton(name, false); }

    /// Runs frames until the hero stands on the ground (at most three seconds).
    void SettleOnGround() {
        StepUntil([&] { return hero->IsGround() && std::fabs(heroBody->velocity().y) < 1e-3f; }, 180);
    }

    /// Sounds started on a source, by clip name, since the last ClearPlayed.
    int Played(const std::string& clip, bool oneShot = true) const {
        int n = 0;
        for (const auto& r : audioSystem->Played())
            if (r.clip == clip && r.oneShot == oneShot) ++n;
        return n;
    }
    static int LogCount(const std::string& line) {
        int n = 0;
        for (const auto& l : Debug::Lines())
            if (l.text == line) ++n;
        return n;
    }

public:
    // The scene's parts, for tests to poke and read.
    std::shared_ptr<SettingsStore> store;
    PhysicsWorld* physics = nullptr;
    AudioSystem* audioSystem = nullptr;

    AudioController* audio = nullptr;
    AudioSource* music = nullptr;
    AudioSource* sound = nullptr;
    GameDataController* data = nullptr;
    UiText* coinText = nullptr;
    UiText* bulletText = nullptr;
    LoadingScreen* loadingScreen = nullptr;
    GameObject* loadingPanel = nullptr;
    GameController* game = nullptr;
    BoxCollider2D* floor = nullptr;
    GameObject* ground = nullptr;
    GameObject* startPoint = nullptr;
    std::array<GameObject*, 3> hearts{};
    ParticleSystem* bulletGun = nullptr;
    ParticleSystem* heartEffect = nullptr;
    GameObject* pauseMenu = nullptr;
    GameObject* gameOverMenu = nullptr;
    GameObject* winGameMenu = nullptr;
    GameObject* continueMenu = nullptr;
    GameObject* buttonContinue = nullptr;
    UiText* levelInGameOver = nullptr;
    UiText* continueTime = nullptr;
    GameObject* heroObject = nullptr;
    Rigidbody2D* heroBody = nullptr;
    CircleCollider2D* heroCollider = nullptr;
    Animator* heroAnimator = nullptr;
    SpriteRenderer* heroSprite = nullptr;
    GameObject* magnet = nullptr;
    PlayerController* hero = nullptr;
    ParticleSystem* landingEffect = nullptr;
    ParticleSystem* bloodEffect = nullptr;
};

}  // namespace fh::test
