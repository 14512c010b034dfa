/*
 * Plays the music and the one-shot effects through one controller that outlives its scene. Awake
 * settles which controller stays, and Start then applies the stored mute setting to both players.
 * The named methods pick a clip number and PlayOneShot looks it up in the authored list; a missing
 * player or clip means silence, not a failure.
 */
#include "menus/AudioController.h"

#include "level/GameDataController.h"
#include "level/StoreKeys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace fh {

AudioController* AudioController::instance = nullptr;

namespace {
// What each entry of listAudioClip is for; 15 and 16 are kept in the list but played by nothing.
enum Clip : int {
    // The values are positions in listAudioClip, so reordering that list means changing them too.
    kLevelTrackA = 0,
    kLevelTrackB = 1,
    kJump = 2,
    kFire = 3,
    kKill = 4,
    kDie = 5,
    kBleed = 6,
    kCoin = 7,
    kBulletItem = 8,
    kStar = 9,
    kBrick = 10,
    kQuestion = 11,
    kCheckPoint = 12,
    kMapTrack = 13,
    kButton = 14,
    kWin = 17,
};
}  // namespace

void AudioController::Awake() {
    // Registered as the scene is made, before anything starts: whichever object starts first (a level's
    // controller asks for its music when it starts) finds the controller.
    if (instance && instance != this) {
        // The first controller and its music carry on; this scene's copy goes.
        Engine::Current()->Destroy(gameObject());
        // Leaves before the lines below, so the copy is neither registered nor kept across scenes.
        return;
    }
    instance = this;
    Engine::Current()->DontDestroyOnLoad(gameObject());
}

void AudioController::Start() {
    // A copy on its way out must not report faults or touch its players.
    if (instance != this) return;
    // A short list is only logged; the entries it does hold still play.
    if (static_cast<int>(listAudioClip.size()) < kClipCount)
        Debug::Log("AudioController on '" + name() + "': listAudioClip holds " + std::to_string(listAudioClip.size()) +
                   " clips, needs " + std::to_string(kClipCount));
    if (!music) Debug::Log("AudioController on '" + name() + "': music is not set");
    if (!sound) Debug::Log("AudioController on '" + name() + "': sound is not set");

    mute = keys::Mute.Get();
    // Only a stored 1 mutes; any other value leaves the sound on.
    isMute = mute == 1;
    if (music) music->SetMute(mute == 1);
    if (sound) sound->SetMute(isMute);
}

void AudioController::OnDestroy() {
    // A destroyed copy must not clear the pointer to the controller that carries on.
    if (instance == this) instance = nullptr;
}

std::string AudioController::Clip(int index) const {
    if (index < static_cast<int>(listAudioClip.size())) return listAudioClip[index];
    Debug::Log("AudioController on '" + name() + "': listAudioClip has no entry " + std::to_string(index));
    // The empty name tells the callers to play nothing.
    return {};
}

void AudioController::Mute(bool isMuteSet) {
    if (music) music->SetMute(isMuteSet);
    if (sound) sound->SetMute(isMuteSet);
    mute = isMuteSet ? 1 : 0;
    // Stored at once, so the next controller to start reads the same setting.
    keys::Mute.Set(mute);
}

void AudioController::MusicPlay(int rd) {
    if (!music) return;
    // Stopped before the lookup: if the new clip is missing, the old track does not play on.
    if (music->isPlaying()) music->Stop();
    // Only 13 is taken as a track number; any other rd gets a randomly drawn level track, not the
    // clip with that number.
    const std::string clip = Clip(rd == 13 ? kMapTrack : Random::Range(0, 2));
    if (clip.empty()) return;
    music->SetClip(clip);
    music->Play();
}

// Effects go through their own player, so they leave the music's clip alone.
void AudioController::PlayOneShot(int index) {
    if (!sound) return;
    const std::string clip = Clip(index);
    if (!clip.empty()) sound->PlayOneShot(clip);
}

void AudioController::PlayerJump() { PlayOneShot(kJump); }
void AudioController::PlayerFire() { PlayOneShot(kFire); }
void AudioController::PlayerDie() { PlayOneShot(kDie); }
void AudioController::PlayerBleed() { PlayOneShot(kBleed); }
void AudioController::CoinCollected() { PlayOneShot(kCoin); }
void AudioController::BulletCollected() { PlayOneShot(kBulletItem); }
void AudioController::StarCollected() { PlayOneShot(kStar); }
void AudioController::BrickBreak() { PlayOneShot(kBrick); }
void AudioController::QuestionBreak() { PlayOneShot(kQuestion); }
void AudioController::CheckPointUnlock() { PlayOneShot(kCheckPoint); }
void AudioController::ButtonClick() { PlayOneShot(kButton); }

void AudioController::PlayerKillBoss() {
    PlayOneShot(kKill);
    // The kill is counted here, even when no sound can play, so call this once per kill.
    if (GameDataController* data = GameDataController::Instance()) data->AddEnemyKill();
}

void AudioController::WinGame() {
    // The music stops even if the win clip is missing.
    if (music) music->Stop();
    PlayOneShot(kWin);
}

}  // namespace fh
