#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_text.h"

namespace fh {

class Template;
class PlayerController;
class LoadingScreen;
class BoxCollider2D;

/// The level controller: hit points and hearts, respawn at the last checkpoint, the floor under the level
/// that ends the play, game over with the continue offer, and the effects other objects ask it to show.
class GameController : public Component {
public:
    ParticleSystem* bulletGun = nullptr;      // hit effect where a bullet strikes
    Template* coinSelected = nullptr;         // sparkle copied for each coin or bullet pickup
    ParticleSystem* starwin1 = nullptr;
    ParticleSystem* starwin2 = nullptr;
    ParticleSystem* heartCollected = nullptr;
    GameObject* currentCheckpoint = nullptr;  // respawn point: the start point, then the last checkpoint
    GameObject* blood1 = nullptr;             // heart icons
    GameObject* blood2 = nullptr;
    GameObject* blood3 = nullptr;
    GameObject* star1 = nullptr;
    GameObject* star2 = nullptr;
    GameObject* star3 = nullptr;
    GameObject* buttonsWin = nullptr;
    GameObject* buttonContinue = nullptr;     // continue-for-coins button, with an image
    GameObject* pauseMenu = nullptr;
    GameObject* gameOverMenu = nullptr;
    GameObject* winGameMenu = nullptr;
    GameObject* continueMenu = nullptr;
    GameObject* ramie = nullptr;              // the level's crusher, may be empty
    UiText* levelInWingame = nullptr;
    UiText* levelInGameOver = nullptr;
    UiText* continueTime = nullptr;           // continue countdown digits
    AUTHORED(GameController, bulletGun, coinSelected, starwin1, starwin2, heartCollected, currentCheckpoint, blood1,
             blood2, blood3, star1, star2, star3, buttonsWin, buttonContinue, pauseMenu, gameOverMenu, winGameMenu,
             continueMenu, ramie, levelInWingame, levelInGameOver, continueTime)
    INVOKABLE(GameController, UseCoin, WatchVideo, Pause, Resume, Replay, BackToMap, NextLevel, RespawnPlayer,
              ResetToCheckPoint, Reset)

    /// True from a game over until a respawn completes.
    bool isGameOver = false;

    /// The registered controller. With none registered it makes a "GameController" object and hands back
    /// its controller, registered at once; that one takes its level from the store when it starts.
    static GameController* Instance();

    int Blood() const { return blood; }
    void SetBlood(int value) { blood = value; }

    void Start() override;
    void OnDestroy() override;
    /// Escape (a controller's Start) and the on-screen "Pause" control pause and resume.
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

    /// "BOSS" in a boss level, else "World 1-7".
    void SetLevelName(UiText* levelText);
    void PlayerBleed();
    void UpdateBlood();
    void AddBlood(Transform* tf);
    void BulletGun(Transform* tf);
    void CoinSelectedParticle(Transform* tf);
    void CheckPointUnlock();
    void RespawnPlayer();
    void ResetToCheckPoint();
    void Reset();
    void GameOver();

    // Continue offer.
    void UseCoin();
    void WatchVideo();

    // Pause, replay and back to the map.
    void Pause();
    void Resume();
    void Replay();
    void BackToMap();

    // Level completion.
    /// Freezes the hero, stores the result, opens the next level and reveals the stars on the win panel.
    void WinGame();
    /// 1 to 3 reveal that many stars one by one; any other count shows the buttons at once.
    void ShowStar(int stars);
    /// The win panel's next-level button: the next numbered level, or the world's boss after every 15th.
    /// When no such scene exists (a boss level, the last level shipped) it goes back to the map instead.
    void NextLevel();
    /// The scene the next-level button loads; empty in a boss level.
    std::string NextScene() const;

    // Read access for the HUD, other level objects and tests.
    int CurrentLevel() const { return currentLevel; }
    const std::string& World() const { return world; }
    bool IsCheckPoint() const { return isCheckPoint; }
    bool IsContinue() const { return isContinue; }
    int TimeContinue() const { return timeContinue; }
    int TurnAds() const { return turnAds; }
    PlayerController* Player() const { return player; }

    static constexpr int kMaxBlood = 3;
    static constexpr int kContinuePrice = 100;
    static constexpr int kLevelsPerWorld = 15;
    static constexpr int kAdsEvery = 3;          // every third replay, map or next level shows an interstitial
    static constexpr float kStarStep = 0.7f;     // seconds between the stars of the win panel

private:
    void RefreshWorld();
    Sequence RespawnPlayerCo();
    Sequence GameOverCo();
    Sequence ContinueCo();
    void CheckAds();
    Sequence OneStarCo();
    Sequence TwoStarCo();
    Sequence ThreeStarCo();
    /// Shows a star of the win panel with its pop and sparkle.
    void RevealStar(GameObject* star);
    void PlayStarParticle(Transform* tf);
    /// Swells the object by 0.5 over five frames and shrinks it back over five more.
    Sequence ScaleObject(GameObject* obj);
    /// True when the scene manager can load the scene (always, with no manager to ask).
    static bool SceneExists(const std::string& scene);
    /// Shows or hides the win row's next-level buttons.
    void ShowNextButton(bool shown);
    /// A panel other than the pause panel is up (continue, game over, win, loading).
    bool PanelOpen() const;

    static GameController* instance;
    int currentLevel = 1;
    std::string world;
    PlayerController* player = nullptr;
    int timeContinue = 5;
    int turn = 0;
    int turnAds = 0;
    int blood = kMaxBlood;
    bool isCheckPoint = false;
    bool isContinue = false;
    LoadingScreen* loadingScreen = nullptr;
    BoxCollider2D* floorCollider = nullptr;  // the solid box under the level
};

}  // namespace fh
