#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace fh {

/// Music and sound effects for the whole run. The first controller to start survives scene loads; later
/// copies remove themselves. Each game event calls one operation, which plays one fixed entry of the clips.
class AudioController : public Component {
public:
    AudioSource* music = nullptr;           // the current track
    AudioSource* sound = nullptr;           // effects, all one-shots so they overlap
    std::vector<std::string> listAudioClip;  // clip names; the index of each is fixed (see the .cpp)
    AUTHORED(AudioController, music, sound, listAudioClip)

    /// The registered controller, or null before any has started (nothing is made on demand).
    static AudioController* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Mutes or unmutes both sources and stores the choice.
    void Mute(bool isMuteSet);
    /// 13 plays the map's track; anything else one of the two level tracks at random. Always from the start.
    void MusicPlay(int rd);
    void PlayerJump();
    void PlayerFire();
    /// The kill sound; also counts the kill in the data store.
    void PlayerKillBoss();
    void PlayerDie();
    void PlayerBleed();
    void CoinCollected();
    void BulletCollected();
    void StarCollected();
    void BrickBreak();
    void QuestionBreak();
    void CheckPointUnlock();
    void ButtonClick();
    /// Silences the music until the next MusicPlay and plays the win jingle.
    void WinGame();

    int MuteValue() const { return mute; }
    bool IsMute() const { return isMute; }

    /// How many clips the list must hold.
    static constexpr int kClipCount = 18;

private:
    void PlayOneShot(int index);
    /// The clip name at index, or empty (with a log line naming the field) when the list is too short.
    std::string Clip(int index) const;

    static AudioController* instance;
    int mute = 0;
    bool isMute = false;
};

}  // namespace fh
