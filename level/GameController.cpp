/*
 * Runs one level from its start to the change of scene: hit points, the floor, game over, respawn,
 * pause and the win. A game over splits on isCheckPoint: without a checkpoint GameOverCo shows the
 * final panel, with one the continue menu opens and ContinueCo counts down. UseCoin and WatchVideo
 * answer that offer through RespawnPlayerCo, which clears isGameOver and isContinue again. The
 * delays are coroutines waiting in game time, so a time scale of zero holds them. Progress passes
 * between scenes through the stored keys, which Start reads and NextLevel writes.
 */
#include "level/GameController.h"

#include "hero/PlayerController.h"
#include "level/LoadingScreen.h"
#include "level/PopSequence.h"
#include "level/StoreKeys.h"
#include "menus/AudioController.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/online/ad_service.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/device.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/core/tally.h"
#include "services/AdsController.h"
#include "services/LeaderboardController.h"
#include "level/GameDataController.h"

namespace fh {

// Set by Start, or earlier by Instance() when it has to make a controller, and cleared in
// OnDestroy.
GameController* GameController::instance = nullptr;

namespace {
// These helpers accept null so that a level may leave a panel, icon or text unset.
void SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
void SetText(UiText* text, const std::string& value) {
    if (text) text->SetText(value);
}
// Moves the one shared effect to the spot and plays it there, so a second call soon after takes
// the effect away from the first place.
void PlayAt(ParticleSystem* effect, Transform* tf) {
    if (!effect || !tf) return;
    effect->transform().SetPosition(tf->position());
    effect->Play();
}
}  // namespace

// Returns null when there is no engine. A controller made here is registered before its Start has
// run, so until then it has level 1 and no player.
GameController* GameController::Instance() {
    if (!instance && Engine::Current()) {
        GameObject* obj = Engine::Current()->CreateObject("GameController");
        instance = obj->AddComponent<GameController>();
    }
    return instance;
}

void GameController::Start() {
    // The controller that starts last takes over the registration, also from one that Instance()
    // made.
    instance = this;
    blood = kMaxBlood;
    player = FindObjectOfType<PlayerController>();
    if (AudioController* audio = AudioController::Instance()) audio->MusicPlay(1);
    // Positive values are numbered levels and negative ones are bosses: 7 is the seventh level, -2
    // the second boss. The naming, replay and next-level code all depend on the sign.
    currentLevel = keys::CurrentLevel.Get();
    RefreshWorld();
    Debug::Log(world);
    loadingScreen = FindObjectOfType<LoadingScreen>();
    Debug::Log("HideBanner");
    if (Engine* e = Engine::Current())
        if (auto* ads = e->GetSystem<AdService>()) ads->HideBanner();

    floorCollider = GetComponent<BoxCollider2D>();
    // Missing links are only logged; play goes on and the code that needs them skips its part.
    const std::string where = "GameController on '" + name() + "': ";
    if (!floorCollider) Debug::Log(where + "no BoxCollider2D for the level floor");
    if (!player) Debug::Log(where + "no PlayerController in the scene");
    if (!currentCheckpoint) Debug::Log(where + "currentCheckpoint is not set");
    if (!blood1 || !blood2 || !blood3) Debug::Log(where + "blood1, blood2 and blood3 must all be set");
}

void GameController::OnDestroy() {
    // A controller destroyed after a newer one has started must not wipe out the newer one's
    // registration.
    if (instance == this) instance = nullptr;
}

void GameController::RefreshWorld() { world = "World " + std::to_string(keys::World.Get()); }

void GameController::SetLevelName(UiText* levelText) {
    RefreshWorld();
    // The number is the running level, not its place within the world: with world 2 stored, level
    // 16 reads "World 2-16".
    SetText(levelText, currentLevel < 0 ? std::string("BOSS") : world + "-" + std::to_string(currentLevel));
}

// ------------------------------------------------------------------------------------------ hit points

void GameController::PlayerBleed() {
    blood -= 1;
    UpdateBlood();
    // Tests for zero or less, not just zero, because SetBlood and further hits can put the count
    // below zero.
    if (blood <= 0 && player) player->Die();
}

// Two points show blood1 and blood2 and hide blood3. SetBlood does not call this, so whoever uses
// it must refresh the icons too.
void GameController::UpdateBlood() {
    SetShown(blood1, blood > 0);
    SetShown(blood2, blood > 1);
    SetShown(blood3, blood > 2);
}

void GameController::AddBlood(Transform* tf) {
    // The literal 2 is kMaxBlood less one; a change to the maximum must be made here and in the
    // icons as well.
    if (blood <= 2) {
        blood += 1;
        UpdateBlood();
    }
    PlayAt(heartCollected, tf);  // the sparkle shows even at full health
}

// ------------------------------------------------------------------------------------------- effects

void GameController::BulletGun(Transform* tf) { PlayAt(bulletGun, tf); }

void GameController::CoinSelectedParticle(Transform* tf) {
    if (!coinSelected || !tf) return;
    // Each pickup gets its own copy so overlapping sparkles do not cut each other short.
    GameObject* copy = Instantiate(coinSelected, tf->position(), Quat::Identity());
    if (auto* effect = copy->GetComponent<ParticleSystem>()) effect->Play();
    // The copy goes after one second whether or not it had an effect to play, so pickups do not
    // pile up objects.
    Destroy(copy, 1.f);
}

void GameController::CheckPointUnlock() {
    // This flag, not currentCheckpoint, decides whether a game over offers a continue: the start
    // point is a place to respawn but does not set it.
    isCheckPoint = true;
    if (AudioController* audio = AudioController::Instance()) audio->CheckPointUnlock();
}

// ------------------------------------------------------------------------------------------- respawn

void GameController::RespawnPlayer() { StartCoroutine(RespawnPlayerCo()); }

void GameController::ResetToCheckPoint() {
    if (player && currentCheckpoint) player->transform().SetPosition(currentCheckpoint->transform().position());
}

void GameController::Reset() {
    if (loadingScreen) loadingScreen->LoadLevel("level" + std::to_string(currentLevel));
}

Sequence GameController::RespawnPlayerCo() {
    // Refilled before the wait because ContinueCo goes on ticking until isContinue is cleared
    // below. A tick in this second then takes 5 to 4, where a nearly spent count would go from 1
    // to 0 and end the game.
    timeContinue = 5;
    SetShown(continueMenu, false);
    // Undoes the opening made by OnCollisionEnter2D, so the floor is solid again for the next
    // fall.
    if (floorCollider) floorCollider->SetTrigger(false);
    co_await Wait(1.f);
    isGameOver = false;
    blood = kMaxBlood;
    UpdateBlood();
    isContinue = false;
    SetText(continueTime, std::to_string(timeContinue));
    if (player) {
        ResetToCheckPoint();
        player->PlayerRespawn();
    }
    // The crusher restarts one unit to the left of the checkpoint: a checkpoint at x 10 puts it at
    // x 9.
    if (ramie && currentCheckpoint) ramie->transform().SetPosition(currentCheckpoint->transform().position() - Vec3{1, 0, 0});
}

// ----------------------------------------------------------------------------------------- the floor

void GameController::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject;
    // The hero carries the tag "Bleed" while showing a hit and can fall in that state too, so both
    // tags count.
    if (!other || !(other->CompareTag("Player") || other->CompareTag("Bleed"))) return;
    if (collision.rigidbody) collision.rigidbody->AddForce({0, 500.f});  // a kick up as the floor opens
    if (floorCollider) floorCollider->SetTrigger(true);
    // Keeps further contacts during the same fall from counting another death.
    if (!isGameOver) {
        isGameOver = true;
        GameOver();
    }
}

// ----------------------------------------------------------------------------------------- game over

void GameController::GameOver() {
    Tally::Add("deaths");
    isGameOver = true;
    // Must stay ahead of SetIsDead below; after that call the hero would always read as dead and a
    // fall would not vibrate.
    if (player && !player->IsDead()) Device::Vibrate();  // a death has vibrated already
    SetLevelName(levelInGameOver);
    if (player) {
        // Also keeps a falling hero tagged "Bleed" from finishing at the end flag, since
        // CheckpointControl asks IsDead.
        player->SetIsDead(true);
        if (auto* anim = player->GetComponent<Animator>()) anim->SetBool("isBleed", true);
    }
    if (!isCheckPoint) {
        StartCoroutine(GameOverCo());
        return;
    }
    isContinue = true;
    SetShown(continueMenu, true);
    if (buttonContinue)
        if (auto* image = buttonContinue->GetComponent<UiImage>()) {
            // Uses the same limit as UseCoin: 100 coins light the button fully, 99 dim it.
            const bool canPay = keys::Coin.Get() >= kContinuePrice;
            image->SetColor({1, 1, 1, canPay ? 1.f : 0.3f});  // still pressable; paying refuses
        }
    // One countdown serves all offers in the scene. A second one running beside it would take two
    // off the count each second.
    if (turn == 0) {
        turn = 1;
        StartCoroutine(ContinueCo());
    }
}

Sequence GameController::GameOverCo() {
    // Uses up the checkpoint, so a later game over goes straight to the final panel.
    isCheckPoint = false;
    co_await Wait(0.5f);
    if (AudioController* audio = AudioController::Instance()) audio->PlayerDie();
    SetShown(gameOverMenu, true);
}

Sequence GameController::ContinueCo() {
    // Started once per scene; it idles while no offer is open and ends only with the final game over.
    SetText(continueTime, std::to_string(timeContinue));
    // For a first offer nobody accepts, the count goes from 5 to 0 in five seconds, the menu
    // closes, and the game over panel follows 1.5 seconds later: one second here and half a second
    // in GameOverCo.
    while (timeContinue > 0) {
        co_await Wait(1.f);
        // No offer is open, or it was accepted: the count stands still but the coroutine lives on
        // for the next one.
        if (!isContinue) continue;
        timeContinue -= 1;
        SetText(continueTime, std::to_string(timeContinue));
        if (timeContinue == 0 || !isCheckPoint) {
            timeContinue = 5;
            SetShown(continueMenu, false);
            co_await Wait(1.f);
            StartCoroutine(GameOverCo());
            co_return;
        }
    }
    SetShown(continueMenu, false);
    co_await Wait(1.f);
    StartCoroutine(GameOverCo());
}

// ------------------------------------------------------------------------------------------ continue

void GameController::UseCoin() {
    if (keys::Coin.Get() < kContinuePrice) return;  // the dimmed button said so; the countdown goes on
    Debug::Log("ok");
    if (GameDataController* data = GameDataController::Instance()) data->SubCoin(kContinuePrice);
    StartCoroutine(RespawnPlayerCo());
}

void GameController::WatchVideo() {
    Debug::Log("j");
    Debug::Log("ShowRewardedAd");
    if (AdsController::Instance) AdsController::Instance->ShowRewardedAd();
    // The continue is granted whether or not a video plays.
    GameController* game = Instance();
    game->StartCoroutine(game->RespawnPlayerCo());
}

// ------------------------------------------------------------------------------ pause, replay, map

void GameController::CheckAds() {
    // The count is kept in the store because each scene has its own controller. From 0, two calls
    // store 1 and 2; the third reaches 3, shows the ad and stores 0.
    turnAds = keys::TurnShowAds.Get() + 1;
    if (turnAds == kAdsEvery) {
        turnAds = 0;
        Debug::Log("ShowInterstitial");
        if (AdsController::Instance) AdsController::Instance->ShowInterstitial();
    }
    keys::TurnShowAds.Set(turnAds);
}

bool GameController::PanelOpen() const {
    // The pause menu is left out because Update tests it first and resumes if it is up.
    for (const GameObject* panel : {continueMenu, gameOverMenu, winGameMenu})
        if (panel && panel->activeSelf()) return true;
    // A pause now would hold the scene change, which waits in game time.
    return loadingScreen && loadingScreen->loadingScreen && loadingScreen->loadingScreen->activeSelf();
}

void GameController::Update() {
    // One press toggles: it resumes when the pause menu is up, and otherwise pauses only if no
    // other panel is open and time is running. Resume sets the scale to 1, so a freeze made
    // elsewhere must not be taken for a pause.
    if (!Input::GetKeyDown(Key::Escape) && !Input::GetButtonDown("Pause")) return;
    if (pauseMenu && pauseMenu->activeSelf())
        Resume();
    else if (!PanelOpen() && Time::timeScale() > 0.f)
        Pause();
}

void GameController::Pause() {
    Time::SetTimeScale(0.f);
    if (AudioController* audio = AudioController::Instance()) audio->ButtonClick();
    SetShown(pauseMenu, true);
    // The pop waits in game time: it stands still while paused and finishes unseen after the resume.
    if (pauseMenu) StartCoroutine(ScaleObject(pauseMenu));
}

void GameController::Resume() {
    if (AudioController* audio = AudioController::Instance()) audio->ButtonClick();
    SetShown(pauseMenu, false);
    Time::SetTimeScale(1.f);
}

void GameController::Replay() {
    keys::Bullet.Set(keys::kBulletsAtLevelStart);
    CheckAds();
    if (AudioController* audio = AudioController::Instance()) audio->ButtonClick();
    // Replay can be pressed while paused, and the scene change waits in game time, so time must
    // run again before LoadLevel.
    Time::SetTimeScale(1.f);
    if (loadingScreen) {
        // Level 7 reloads "level7" and -2 reloads "levelBoss2"; 0 and values below -5 load
        // nothing.
        if (currentLevel >= 1)
            loadingScreen->LoadLevel("level" + std::to_string(currentLevel));
        else if (currentLevel <= -1 && currentLevel >= -5)
            loadingScreen->LoadLevel("levelBoss" + std::to_string(-currentLevel));
    }
    SetShown(buttonsWin, false);
    SetShown(gameOverMenu, false);
    SetShown(winGameMenu, false);
}

void GameController::BackToMap() {
    Time::SetTimeScale(1.f);
    CheckAds();
    if (AudioController* audio = AudioController::Instance()) {
        audio->ButtonClick();
        audio->MusicPlay(13);
    }
    SetShown(buttonsWin, false);
    SetShown(gameOverMenu, false);
    SetShown(winGameMenu, false);
    if (loadingScreen) loadingScreen->LoadLevel("LevelManager");
}

// ----------------------------------------------------------------------------------------- winning

void GameController::WinGame() {
    Tally::Add("wins");  // the run report's frames to the win
    if (player) {
        // Without the tag "Player" the hero no longer sets off ordinary checkpoints.
        player->gameObject()->SetTag("Bleed");
        player->Win();  // velocity zero, body kinematic, and no control moves it from now on
    }
    SetText(levelInWingame, currentLevel < 0 ? std::string("COMPLETED") : world + "-" + std::to_string(currentLevel));
    if (AudioController* audio = AudioController::Instance()) audio->WinGame();
    GameDataController* data = GameDataController::Instance();
    if (data) data->SaveStar(currentLevel);
    keys::Level.Set(currentLevel + 1, 1);
    SetShown(winGameMenu, true);
    // Settled while the button row is still waiting for the stars, so the row appears with the
    // right buttons.
    ShowNextButton(SceneExists(NextScene()));
    if (LeaderboardController* boards = LeaderboardController::Instance()) boards->submitLevel(currentLevel);
    ShowStar(data ? data->_StarInLevel() : 0);
}

// The button row comes up together with the last star: after 0.7 seconds for one, 1.4 for two and
// 2.1 for three.
void GameController::ShowStar(int stars) {
    switch (stars) {
        case 3: StartCoroutine(ThreeStarCo()); break;
        case 2: StartCoroutine(TwoStarCo()); break;
        case 1: StartCoroutine(OneStarCo()); break;
        default: SetShown(buttonsWin, true); break;
    }
}

void GameController::RevealStar(GameObject* star) {
    if (!star) return;
    star->SetActive(true);
    StartCoroutine(ScaleObject(star));
    PlayStarParticle(&star->transform());
}

Sequence GameController::OneStarCo() {
    co_await Wait(kStarStep);
    RevealStar(star1);
    SetShown(buttonsWin, true);
}

Sequence GameController::TwoStarCo() {
    co_await Wait(kStarStep);
    RevealStar(star1);
    co_await Wait(kStarStep);
    RevealStar(star2);
    SetShown(buttonsWin, true);
}

Sequence GameController::ThreeStarCo() {
    co_await Wait(kStarStep);
    RevealStar(star1);
    co_await Wait(kStarStep);
    RevealStar(star2);
    co_await Wait(kStarStep);
    RevealStar(star3);
    SetShown(buttonsWin, true);
}

void GameController::PlayStarParticle(Transform* tf) {
    // Both effects are shared by the three stars and move on to each new one.
    PlayAt(starwin1, tf);
    PlayAt(starwin2, tf);
}

Sequence GameController::ScaleObject(GameObject* obj) { return PopScale(obj, 0.1f); }

std::string GameController::NextScene() const {
    if (currentLevel < 1) return "";  // a boss level leads back to the map
    // Level 7 leads to "level8". A multiple of 15 falls through to the boss: 15 gives
    // "LevelBoss1", 30 gives "LevelBoss2".
    if (currentLevel % kLevelsPerWorld != 0) return "level" + std::to_string(currentLevel + 1);
    return "LevelBoss" + std::to_string(currentLevel / kLevelsPerWorld);
}

bool GameController::SceneExists(const std::string& scene) {
    if (scene.empty()) return false;
    const SceneManager* scenes = SceneManager::Current();
    return !scenes || scenes->loader().Resolve(scene).has_value();
}

void GameController::ShowNextButton(bool shown) {
    if (!buttonsWin) return;
    // The win row's buttons that lead to the next level: shown only when there is one to go to.
    std::vector<UiButton*> found;
    // Walks the whole tree under the row with a stack of its own, as the buttons may sit at any
    // depth.
    std::vector<Transform*> todo = {&buttonsWin->transform()};
    while (!todo.empty()) {
        Transform* t = todo.back();
        todo.pop_back();
        for (UiButton* b : t->gameObject()->GetComponents<UiButton>())
            if (b->target == gameObject() && b->method == "GameController.NextLevel") found.push_back(b);
        for (Transform* c : t->children()) todo.push_back(c);
    }
    // Switched only after the walk, so no object changes state while the tree is being searched.
    for (UiButton* b : found) b->gameObject()->SetActive(shown);
}

void GameController::NextLevel() {
    const std::string next = NextScene();
    // Tested before CheckAds and the stored keys: BackToMap makes its own CheckAds call, so the
    // press counts once, and the stored level stays as it was.
    if (!SceneExists(next)) {
        // No level follows (a boss level, or the last level shipped): the map, never a scene that is not there.
        BackToMap();
        return;
    }
    if (AudioController* audio = AudioController::Instance()) audio->ButtonClick();
    CheckAds();
    SetShown(buttonsWin, false);
    SetShown(winGameMenu, false);
    keys::CurrentLevel.Set(currentLevel + 1);
    if (loadingScreen) loadingScreen->LoadLevel(next);
    // Replaces the value stored above when a boss comes next: 15 / -15 stores -1 and 30 / -15
    // stores -2, the negative form that Start reads in the boss scene.
    if (currentLevel % kLevelsPerWorld == 0) keys::CurrentLevel.Set(currentLevel / -kLevelsPerWorld);
    keys::Bullet.Set(keys::kBulletsAtLevelStart);  // every level starts with three bullets
}

}  // namespace fh
