/*
 * Runs the world map from the settings store. Start checks the stored world, shows its page and
 * fills the level buttons, whose clicks lead to LevelClick. LevelClick and PlayBoss both open the
 * same play panel and leave their choice in levelLoad, which LoadLevels later turns into a scene
 * name and a stored level number. The shown world is kept both in the world member and in the
 * store, and updateButton writes the stored copy. Missing scene objects are mostly skipped or
 * reported through Fault, so a partly wired map still opens.
 */
#include "menus/LevelManager.h"

#include <charconv>

#include "level/LoadingScreen.h"
#include "level/PopSequence.h"
#include "level/StoreKeys.h"
#include "menus/AudioController.h"
#include "menus/LevelButton.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "services/AdsController.h"

namespace fh {

namespace {

void Show(GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void Click() {
    if (AudioController* audio = AudioController::Instance()) audio->ButtonClick();
}

// Walks from the object up to the root, putting each name in front, so a button reads like
// "/Canvas/Page/Button" in the log. A null object gives an empty path.
std::string Path(const GameObject* obj) {
    std::string path;
    for (const GameObject* o = obj; o; o = o->parent()) path = "/" + o->name() + path;
    return path;
}

}  // namespace

void LevelManager::Fault(const std::string& what) const { Debug::Log("LevelManager on '" + Path(gameObject()) + "': " + what); }

// Worlds count from 1, so entry 0 of listWorld is only a filler. The fallback is static because a
// reference to it is returned and must outlive the call.
const std::string& LevelManager::WorldName(int w) const {
    static const std::string none;
    return w >= 0 && w < static_cast<int>(listWorld.size()) ? listWorld[static_cast<std::size_t>(w)] : none;
}

void LevelManager::Start() {
    // Level 1 is always open, and every level is entered with three bullets.
    keys::Level.Set(1, 1);
    // Both store writes come before FillList, which reads the level keys: level 1 must already be
    // marked open for its button to be unlocked on a first run.
    keys::Bullet.Set(keys::kBulletsAtLevelStart);

    // Short lists are reported but don't stop the map, since the loops that use them check their
    // sizes.
    if (listWorldObjs.size() < kWorlds)
        Fault("listWorldObjs holds " + std::to_string(listWorldObjs.size()) + " pages, needs " + std::to_string(kWorlds));
    if (boxImage.size() < kWorlds || boxImageUnlocked.size() < kWorlds)
        Fault("boxImage and boxImageUnlocked need " + std::to_string(kWorlds) + " boxes each, hold " +
              std::to_string(boxImage.size()) + " and " + std::to_string(boxImageUnlocked.size()));

    // The stored number is checked before use: 0 or 4, for example, becomes 1, and updateButton
    // then writes the corrected value back to the store.
    world = keys::World.Get();
    if (world < 1 || world > kWorlds) {
        Fault("stored World " + std::to_string(world) + " is not a world of the map; showing world 1");
        world = 1;
    }
    updateButton(world);
    if (totalStar) totalStar->SetText(std::to_string(keys::TotalStars.Get(world)) + "/45");
    LoadCoin();
    FillList();
    if (AudioController* audio = AudioController::Instance()) audio->MusicPlay(13);
    Debug::Log("HideBanner");
    if (AdsController::Instance) AdsController::Instance->HideBanner();
}

// Shows world w, which must lie in 1 to kWorlds, and hides the arrow that would lead past either
// end. Callers change the world member first; this method doesn't touch it.
void LevelManager::updateButton(int w) {
    Show(previousButton, w != 1);
    Show(nextButton, w != kWorlds);
    if (levelWorld) levelWorld->SetText(WorldName(w));
    // Pages are indexed from 0 and worlds from 1, so world 2 shows listWorldObjs[1] and hides the
    // others.
    for (std::size_t i = 0; i < listWorldObjs.size(); ++i) Show(listWorldObjs[i], static_cast<int>(i) + 1 == w);
    if (totalStar) totalStar->SetText(std::to_string(keys::TotalStars.Get(w)) + "/45");
    // Star results of later levels are credited to the world last shown.
    keys::World.Set(w);
}

void LevelManager::previousWorld() {
    if (world > 1) {
        world -= 1;
        updateButton(world);
    }
}

// No world asks for stars before the next one opens: the arrow always moves on.
void LevelManager::nextWorld() {
    if (world <= kWorlds - 1) {
        world += 1;
        updateButton(world);
    }
}

// Copies the store's state onto the boss boxes and level buttons. It also sets the unlock flag
// that PlayBoss tests, so it has to run before a boss can be opened. Entry i of buttonLevelList
// belongs to entry i of levelList, and the loop stops at the shorter list.
void LevelManager::FillList() {
    for (int k = 1; k <= kWorlds; ++k) {
        // Exactly one of the two boxes is shown per world: the unlocked one once the boss key is
        // 1, otherwise the locked one.
        const bool beaten = keys::Boss.Get(k) == 1;
        const auto i = static_cast<std::size_t>(k - 1);
        if (i < boxImageUnlocked.size()) Show(boxImageUnlocked[i], beaten);
        if (i < boxImage.size()) Show(boxImage[i], !beaten);
    }

    if (levelList.size() < buttonLevelList.size())
        Fault("levelList holds " + std::to_string(levelList.size()) + " levels for " +
              std::to_string(buttonLevelList.size()) + " buttons in buttonLevelList; the rest stay as authored");
    for (std::size_t i = 0; i < buttonLevelList.size() && i < levelList.size(); ++i) {
        GameObject* obj = buttonLevelList[i];
        LevelButton* b = obj ? obj->GetComponent<LevelButton>() : nullptr;
        Level* e = levelList[i];
        if (!b || !e) {
            Fault("buttonLevelList[" + std::to_string(i) + "] " + (obj ? "'" + Path(obj) + "' has no LevelButton" : "is not set") +
                  (e ? "" : " and levelList[" + std::to_string(i) + "] is not set") + "; skipped");
            continue;
        }
        if (b->levelText) b->levelText->SetText(e->levelText);

        // Only the open case writes unlock and isInteracthable. A closed level keeps its authored
        // values, and those are what the button receives below.
        if (keys::Level.Get(e->levelText) == 1) {
            Show(b->levelLock, false);
            Show(b->levelUnlocked, true);
            e->unlock = 1;
            e->isInteracthable = true;
        } else {
            Show(b->levelLock, true);
            Show(b->levelUnlocked, false);
        }
        b->unLock = e->unlock;
        UiButton* button = obj->GetComponent<UiButton>();
        if (button) button->interactable = e->isInteracthable;
        else Fault("'" + Path(obj) + "' has no UiButton to press");
        Show(b->levelUnLock, b->unLock == 1);

        // The insert succeeds only the first time a button is seen, so filling the list again
        // doesn't add a second listener that would open the panel twice per press.
        if (button && listening.insert(button).second) {
            LevelButton* shown = b;
            button->AddClickListener([this, shown] {
                // The label is read at press time, so the click passes on whatever text the button
                // shows then. The Alive check covers a LevelButton destroyed while its UiButton
                // still calls.
                if (Alive(shown)) LevelClick(shown->levelText ? shown->levelText->text : std::string());
            });
        }

        // The count lights the stars from the left: 2 shows star1 and star2 and hides star3.
        const int s = keys::StarLevel.Get(e->levelText);
        Show(b->star1, s > 0);
        Show(b->star2, s > 1);
        Show(b->star3, s > 2);
    }
}

// Fills the panel for a level and remembers it for LoadLevels. Level numbers run on across worlds,
// so level "17" in world 2 is titled "World 2-17".
void LevelManager::LevelClick(const std::string& level) {
    Click();
    Show(playMenu, true);
    if (levelName) levelName->SetText(WorldName(keys::World.Get()) + "-" + level);
    if (playMenu) StartCoroutine(ScaleObject(playMenu));
    const int s = keys::StarLevel.Get(level);
    Show(starBackground, true);
    Show(star1, s >= 1);
    Show(star2, s >= 2);
    Show(star3, s >= 3);
    levelLoad = level;
}

void LevelManager::PlayBoss(int k) {
    // For boss 2 this is level 30, found at index 29 of levelList.
    const int last = k * kLevelsPerWorld;  // the world's fifteenth level
    const auto at = static_cast<std::size_t>(last - 1);
    if (at >= levelList.size() || !levelList[at]) {
        Fault("levelList has no entry for level " + std::to_string(last) + "; boss " + std::to_string(k) + " stays closed");
        return;
    }
    // A boss opens only when its world's last level is unlocked and has earned at least one star;
    // otherwise the press does nothing, without even a click sound.
    if (levelList[at]->unlock != 1 || keys::StarLevel.Get(last) <= 0) return;

    Click();
    Show(playMenu, true);
    if (levelName) levelName->SetText("Boss");
    Show(boxPrice, true);
    const auto i = static_cast<std::size_t>(k - 1);
    // Boss 1 takes its box the same way, so the panel never shows a box left over from another boss.
    auto copyImage = [](GameObject* to, const std::vector<GameObject*>& from, std::size_t index) {
        UiImage* dst = to ? to->GetComponent<UiImage>() : nullptr;
        UiImage* src = index < from.size() && from[index] ? from[index]->GetComponent<UiImage>() : nullptr;
        if (dst && src) dst->SetSprite(src->sprite);
    };
    copyImage(boxPrice, boxImage, i);
    if (keys::LevelBoss.Get(k) == 1) {
        Show(boxPriceUnlock, true);
        copyImage(boxPriceUnlock, boxImageUnlocked, i);
    }
    if (playMenu) StartCoroutine(ScaleObject(playMenu));
    levelLoad = "Boss" + std::to_string(k);
}

void LevelManager::CancelLoadLevel() {
    Click();
    // Levels use the stars and bosses the boxes of the same panel. Hiding both sets here keeps one
    // kind's pictures from showing when the other is opened next.
    for (GameObject* o : {starBackground, star1, star2, star3, boxPrice, boxPriceUnlock, playMenu}) Show(o, false);
}

void LevelManager::LoadLevels() {
    Click();
    if (levelLoad.empty()) {
        Fault("start pressed with no level chosen");
        return;
    }
    int current = 0;
    // Bosses are stored as negative numbers to keep them apart from levels: "Boss2" loads
    // "LevelBoss2" and stores -2, while "17" loads "Level17" and stores 17. The length test comes
    // first so that reading the fifth character stays in range.
    if (levelLoad.size() == 5 && levelLoad.compare(0, 4, "Boss") == 0 && levelLoad[4] >= '1' && levelLoad[4] <= '4') {
        current = -(levelLoad[4] - '0');
    } else {
        const char* end = levelLoad.data() + levelLoad.size();
        auto [ptr, ec] = std::from_chars(levelLoad.data(), end, current);
        // The whole text must be used up by the number, so "7a" is refused although from_chars
        // would read the 7.
        if (ec != std::errc() || ptr != end) {
            Fault("level '" + levelLoad + "' is not a level number; nothing loaded");
            return;
        }
    }
    if (LoadingScreen* loading = FindObjectOfType<LoadingScreen>()) loading->LoadLevel("Level" + levelLoad);
    else Fault("no LoadingScreen in the scene to load Level" + levelLoad);
    keys::CurrentLevel.Set(current);
}

void LevelManager::BackHome() {
    if (LoadingScreen* loading = FindObjectOfType<LoadingScreen>()) loading->LoadLevel("Home");
    else Fault("no LoadingScreen in the scene to load Home");
}

void LevelManager::LoadCoin() {
    if (coinText) coinText->SetText(std::to_string(keys::Coin.Get()));
}

void LevelManager::InviteFriend() {
    // Stored before the ad is requested, and also when there is no AdsController.
    keys::InviteAds.Set(1);
    Debug::Log("InviteFriend");
    if (AdsController::Instance) AdsController::Instance->ShowInterstitial();
}

Sequence LevelManager::ScaleObject(GameObject* obj) { return PopScale(obj, 0.05f); }

}  // namespace fh
