#pragma once
// A sound emitter on a scene object: its own clip (music, a loop) plus one-shots that overlap freely.
#include <string>

#include "platform/core/component.h"

namespace fh {

class AudioSystem;

class AudioSource : public Component {
public:
    std::string clip;         ///< sound name: assets/sounds/<clip>.wav
    bool loop = false;
    bool playOnAwake = true;  ///< starts the clip whenever the source becomes active
    float volume = 1.f;       ///< 0 to 1
    bool mute = false;        ///< silences what plays now and what plays later; playback goes on
    AUTHORED(AudioSource, clip, loop, playOnAwake, volume, mute)

    /// Plays the clip from its start (restarting it when it already plays).
    void Play();
    /// Stops the clip and this source's one-shots.
    void Stop();
    /// Plays a sound once on top of whatever this source plays; one-shots overlap each other.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);
    /// The source's own clip is playing (muted or not).
    bool isPlaying() const;
    int playingOneShots() const;
    /// Changes the clip; a clip that was playing stops.
    void SetClip(const std::string& name);
    void SetMute(bool on);
    void SetVolume(float v);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System() const;
    std::string Who() const;
    float Audible() const { return mute ? 0.f : volume; }
    void ApplyVolume();

    bool playingWithoutSystem_ = false;  // bookkeeping for engines without an audio system
    float appliedVolume_ = -1.f;         // what the channels last got, so field writes are noticed
};

}  // namespace fh
