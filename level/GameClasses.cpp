/*
 * Fills the component registry and gives the scene loader three extra steps to run on the object
 * trees it builds. Each registry entry ties a C++ type to the string by which scene and template
 * files ask for it, so changing a string changes what those files must say. The tree steps work on
 * whole scenes instead of single classes: one snaps objects to their grid, the other two report
 * authoring mistakes through the loader's problem list. All of it has to be in place before the
 * first scene is loaded, because a scene built earlier would miss both the names and the steps.
 */
#include "level/GameClasses.h"

#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss3.h"
#include "bosses/BossLevelManager.h"
#include "enemies/ActiveAmazingMonster.h"
#include "enemies/AmazingMonster.h"
#include "enemies/BallMonsterController.h"
#include "enemies/BananaControl.h"
#include "enemies/BatMonsterController.h"
#include "enemies/BeeHomeControl.h"
#include "enemies/BeeMonsterControl.h"
#include "enemies/BuleMushroomMonster.h"
#include "enemies/ChickenBulletController.h"
#include "enemies/ChickenMonsterController.h"
#include "enemies/FlowerEnemy.h"
#include "enemies/FrogMonsterController.h"
#include "enemies/MonkeyMonsterControl.h"
#include "enemies/MudMonsterController.h"
#include "enemies/MushroomController.h"
#include "enemies/RollEnemyControl.h"
#include "enemies/SpiderMonsterController.h"
#include "enemies/TreeMonsterController.h"
#include "hero/BootStateControl.h"
#include "hero/BulletController.h"
#include "hero/CameraFollow.h"
#include "hero/ObjectPooler.h"
#include "hero/PlayerController.h"
#include "level/CheckpointControl.h"
#include "level/GameController.h"
#include "level/GameDataController.h"
#include "level/LoadingScreen.h"
#include "level/MenuKeyControl.h"
#include "level/PauseManager.h"
#include "mechanics/AxeController.h"
#include "mechanics/BridgeControl.h"
#include "mechanics/BrigdeController.h"
#include "mechanics/BulletTranslate.h"
#include "mechanics/HelpController.h"
#include "mechanics/LineRendererControl.h"
#include "mechanics/RamieController.h"
#include "mechanics/RedBridgeController.h"
#include "mechanics/RopeChainController.h"
#include "mechanics/RopeController.h"
#include "mechanics/RotateControl.h"
#include "mechanics/RunnerLevel.h"
#include "mechanics/SawController.h"
#include "mechanics/ScaleControl.h"
#include "mechanics/SpringController.h"
#include "mechanics/SpringJointController.h"
#include "mechanics/Translate.h"
#include "mechanics/TranslateControl.h"
#include "menus/AudioController.h"
#include "menus/HomeControl.h"
#include "menus/LevelButton.h"
#include "menus/LevelManager.h"
#include "menus/MenuNavigationControl.h"
#include "menus/ShopManager.h"
#include "menus/UpdatePopup.h"
#include "pickups/BrickController.h"
#include "pickups/BulletItemControl.h"
#include "pickups/CoinItemController.h"
#include "pickups/HearItemController.h"
#include "pickups/ItemBootController.h"
#include "pickups/QuestionController.h"
#include "pickups/StarItemController.h"
#include "services/AdsController.h"
#include "services/LeaderboardController.h"
#include "tools/Cmh.h"
#include "tools/EditorGrid.h"
#include "tools/EditorGridSnap.h"
#include "platform/core/registry.h"
#include "platform/ui/ui_button.h"  // MenuKeyControl names its buttons by a forward declaration
#include "platform/scene/scene_loader.h"

namespace fh {

// Adding a class takes two edits in this file: its header among the includes, since the template
// call needs the full type, and an Add line in the matching group. The groups are only for the
// reader; they all fill the same registry.
void RegisterGameClasses() {
    // The scene loader may be handed the same list again (every test fixture calls this): add it once.
    static bool done = false;
    // A repeated call leaves here, so neither the names nor the tree steps are added again.
    // Without this a second call would append the three steps once more and the loader would run
    // each of them twice per scene.
    if (done) return;
    // Set before the work, not after it, so even a call made while the list is being filled would
    // return at once.
    done = true;

    // Level play
    ComponentRegistry::Add<CheckpointControl>("CheckpointControl");
    // The same word also begins the method strings of UI buttons: GameController::ShowNextButton
    // compares against "GameController.NextLevel". A rename has to cover that literal as well as
    // this one and the files that use it.
    ComponentRegistry::Add<GameController>("GameController");
    ComponentRegistry::Add<GameDataController>("GameDataController");
    ComponentRegistry::Add<LoadingScreen>("LoadingScreen");
    ComponentRegistry::Add<MenuKeyControl>("MenuKeyControl");
    ComponentRegistry::Add<PauseManager>("PauseManager");

    // The hero
    ComponentRegistry::Add<BootStateControl>("BootStateControl");
    // The literal is not derived from the type in angle brackets, so the compiler cannot notice a
    // mismatch between the two. Check both halves when copying a line.
    ComponentRegistry::Add<BulletController>("BulletController");
    ComponentRegistry::Add<CameraFollow>("CameraFollow");
    ComponentRegistry::Add<ObjectPooler>("ObjectPooler");
    ComponentRegistry::Add<PlayerController>("PlayerController");

    // Pickups and blocks
    ComponentRegistry::Add<BrickController>("BrickController");
    ComponentRegistry::Add<BulletItemControl>("BulletItemControl");
    ComponentRegistry::Add<CoinItemController>("CoinItemController");
    // The string repeats the class's spelling letter for letter. Respelling it here alone would
    // cut off the files that use the present form.
    ComponentRegistry::Add<HearItemController>("HearItemController");
    ComponentRegistry::Add<ItemBootController>("ItemBootController");
    ComponentRegistry::Add<QuestionController>("QuestionController");
    ComponentRegistry::Add<StarItemController>("StarItemController");

    // Level mechanics
    ComponentRegistry::Add<AxeController>("AxeController");
    ComponentRegistry::Add<BridgeControl>("BridgeControl");
    // A different class from BridgeControl above and RedBridgeController below. The names are
    // close enough to mix up, and each needs its own entry.
    ComponentRegistry::Add<BrigdeController>("BrigdeController");
    ComponentRegistry::Add<BulletTranslate>("BulletTranslate");
    ComponentRegistry::Add<HelpController>("HelpController");
    ComponentRegistry::Add<LineRendererControl>("LineRendererControl");
    ComponentRegistry::Add<RamieController>("RamieController");
    ComponentRegistry::Add<RedBridgeController>("RedBridgeController");
    ComponentRegistry::Add<RopeChainController>("RopeChainController");
    ComponentRegistry::Add<RopeController>("RopeController");
    ComponentRegistry::Add<RotateControl>("RotateControl");
    ComponentRegistry::Add<RunnerLevel>("RunnerLevel");
    ComponentRegistry::Add<SawController>("SawController");
    ComponentRegistry::Add<ScaleControl>("ScaleControl");
    ComponentRegistry::Add<SpringController>("SpringController");
    ComponentRegistry::Add<SpringJointController>("SpringJointController");
    // Translate, TranslateControl and BulletTranslate are three separate types with three separate
    // keys; a file that names one does not get another.
    ComponentRegistry::Add<Translate>("Translate");
    ComponentRegistry::Add<TranslateControl>("TranslateControl");

    // Enemies
    ComponentRegistry::Add<ActiveAmazingMonster>("ActiveAmazingMonster");
    ComponentRegistry::Add<AmazingMonster>("AmazingMonster");
    ComponentRegistry::Add<BallMonsterController>("BallMonsterController");
    ComponentRegistry::Add<BananaControl>("BananaControl");
    ComponentRegistry::Add<BatMonsterController>("BatMonsterController");
    ComponentRegistry::Add<BeeHomeControl>("BeeHomeControl");
    ComponentRegistry::Add<BeeMonsterControl>("BeeMonsterControl");
    // Spelled as the class is; the key has to match the files exactly, not the dictionary.
    ComponentRegistry::Add<BuleMushroomMonster>("BuleMushroomMonster");
    ComponentRegistry::Add<ChickenBulletController>("ChickenBulletController");
    ComponentRegistry::Add<ChickenMonsterController>("ChickenMonsterController");
    ComponentRegistry::Add<FlowerEnemy>("FlowerEnemy");
    ComponentRegistry::Add<FrogMonsterController>("FrogMonsterController");
    ComponentRegistry::Add<MonkeyMonsterControl>("MonkeyMonsterControl");
    ComponentRegistry::Add<MudMonsterController>("MudMonsterController");
    ComponentRegistry::Add<MushroomController>("MushroomController");
    ComponentRegistry::Add<RollEnemyControl>("RollEnemyControl");
    ComponentRegistry::Add<SpiderMonsterController>("SpiderMonsterController");
    ComponentRegistry::Add<TreeMonsterController>("TreeMonsterController");

    // Bosses
    ComponentRegistry::Add<Boss1>("Boss1");
    ComponentRegistry::Add<Boss2>("Boss2");
    // The second boss takes two entries, Boss2 and Boss2Control. No include above carries the
    // latter's name, so its declaration comes in through one of the other headers.
    ComponentRegistry::Add<Boss2Control>("Boss2Control");
    ComponentRegistry::Add<Boss3>("Boss3");
    ComponentRegistry::Add<BossLevelManager>("BossLevelManager");

    // Menus, audio and meta
    ComponentRegistry::Add<AudioController>("AudioController");
    ComponentRegistry::Add<HomeControl>("HomeControl");
    ComponentRegistry::Add<LevelButton>("LevelButton");
    ComponentRegistry::Add<LevelManager>("LevelManager");
    // A type nested in LevelManager. Its key comes from the class's own constant instead of a
    // literal, so code that refers to kClassName stays in step with the registry if the name
    // changes.
    ComponentRegistry::Add<LevelManager::Level>(LevelManager::Level::kClassName);
    ComponentRegistry::Add<MenuNavigationControl>("MenuNavigationControl");
    ComponentRegistry::Add<ShopManager>("ShopManager");
    ComponentRegistry::Add<UpdatePopup>("UpdatePopup");

    // Online services
    ComponentRegistry::Add<AdsController>("AdsController");
    ComponentRegistry::Add<LeaderboardController>("LeaderboardController");

    // Developer tools
    ComponentRegistry::Add<Cmh>("Cmh");
    // Registered like any other component so that scene files can carry it. The first tree step
    // below does the snapping at load time.
    ComponentRegistry::Add<EditorGrid>("EditorGrid");

    // Every level and scene the loader builds is snapped before it goes live, so what Tiled shows is where
    // the game puts it.
    SceneLoader::AddTreeStep([](const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& file,
                                ProblemList& problems) { return SnapEditorGrids(objects, file, problems); });
    // The second boss's drop is authored on its control: a range outside the arena refuses the scene.
    SceneLoader::AddTreeStep(&CheckBoss2Drops);
    // A question block named almost like a power-up block ("DestroyQuestion Heart") refuses the scene.
    SceneLoader::AddTreeStep(&CheckQuestionBlockNames);
}

}  // namespace fh
