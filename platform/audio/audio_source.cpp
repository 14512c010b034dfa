/*
 * Plays a source's clip and one-shots by passing requests to the engine's AudioSystem, which keeps
 * the channels under this object's address. The volume sent is zero while muted, and the last
 * value sent is remembered so that Update can notice a change made directly to the fields. Without
 * an audio system nothing sounds, and a flag alone answers whether the clip is playing.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fh {

AudioSystem* AudioSource::System() const {
    Engine* e = gameObject() ? gameObject()->engine() : nullptr;
    return e ? e->GetSystem<AudioSystem>() : nullptr;
}

std::string AudioSource::Who() const { return "AudioSource on '" + (gameObject() ? name() : std::string("?")) + "'"; }

// An authored 1.5 becomes 1 and -0.2 becomes 0, while NaN or infinity becomes full volume.
void AudioSource::Awake() {
    if (!std::isfinite(volume) || volume < 0.f || volume > 1.f) {
        const float fixed = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
        Debug::Log(Who() + ": field 'volume' is " + std::to_string(volume) + ", outside 0..1; using " +
                   std::to_string(fixed));
        volume = fixed;
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // The address is the channels' key, so it must be released before another object can reuse it.
    if (AudioSystem* s = System()) s->Release(this);
    playingWithoutSystem_ = false;
}

void AudioSource::Update() {
    if (Audible() != appliedVolume_) ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (AudioSystem* s = System()) s->SetVolume(this, Audible());
    appliedVolume_ = Audible();
}

void AudioSource::Play() {
    AudioSystem* s = System();
    if (!s) {
        playingWithoutSystem_ = !clip.empty();
        return;
    }
    // The plain lookup comes first so that the text from Who() is built only when the clip still
    // has to be loaded.
    const AudioClip* c = s->Loaded(clip);
    if (!c) c = s->Clip(clip, Who() + ", field 'clip'");
    if (!c) return;
    appliedVolume_ = Audible();
    if (s->PlayMain(this, *c, loop, Audible())) s->Record(name(), clip, false, mute);
}

void AudioSource::Stop() {
    playingWithoutSystem_ = false;
    if (AudioSystem* s = System()) s->StopAll(this);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    AudioSystem* s = System();
    if (!s) return;
    const AudioClip* c = s->Loaded(clipName);
    if (!c) c = s->Clip(clipName, Who() + ", PlayOneShot");
    if (!c) return;
    // Channels already playing get the current volume too, since a field may have changed since
    // the last Update.
    ApplyVolume();
    if (s->PlayOneShot(this, *c, Audible(), std::clamp(volumeScale, 0.f, 1.f))) s->Record(name(), clipName, true, mute);
}

bool AudioSource::isPlaying() const {
    if (AudioSystem* s = System()) return s->MainPlaying(this);
    return playingWithoutSystem_;
}

int AudioSource::playingOneShots() const {
    AudioSystem* s = System();
    return s ? s->OneShotsPlaying(this) : 0;
}

void AudioSource::SetClip(const std::string& name) {
    if (name == clip) return;
    playingWithoutSystem_ = false;
    // Only the main clip stops here; one-shots play on.
    if (AudioSystem* s = System()) s->StopMain(this);
    clip = name;
}

void AudioSource::SetMute(bool on) {
    mute = on;
    ApplyVolume();
}

void AudioSource::SetVolume(float v) {
    // A NaN or infinite argument leaves the old volume in place.
    volume = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : volume;
    ApplyVolume();
}

}  // namespace fh
