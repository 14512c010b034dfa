#pragma once
// The sound device, the clip cache and the mixer channels that audio sources play on.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/engine.h"

namespace fh {

/// One sound started, kept for tests and run reports.
struct PlayRecord {
    std::string object;  ///< the source's object
    std::string clip;
    bool oneShot = false;
    bool muted = false;
};

class AudioSystem : public EngineSystem {
public:
    struct Options {
        bool openDevice = true;  ///< false: play silently without trying the device
        std::string soundsDirectory = DefaultSoundsDirectory();
        int frequency = 44100;
        int chunkSize = 1024;  ///< sample frames per device buffer
    };

    /// Opens the sound device. Without one (no sound card) one line is logged and everything plays silently,
    /// with the same timing.
    AudioSystem();
    explicit AudioSystem(Options options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// assets/sounds next to the executable (an installed game), else the source tree's.
    static std::string DefaultSoundsDirectory();

    /// True when sound reaches a device.
    bool audible() const { return audible_; }
    const std::string& soundsDirectory() const { return options_.soundsDirectory; }
    /// <soundsDirectory>/<name>.wav
    std::string ClipPath(const std::string& name) const;
    /// The named clip, loaded on first use. Null when it cannot be loaded: logged once per name, naming `who`.
    const AudioClip* Clip(const std::string& name, const std::string& who);

    // Channels, by the source that owns them. A source's own clip keeps one channel for the source's life;
    // each one-shot takes any free channel, and more channels are made when all are busy.
    using Owner = const void*;
    /// Plays on the owner's own channel (restarting it); false when the clip could not start.
    bool PlayMain(Owner owner, const AudioClip& clip, bool loop, float volume);
    /// Plays on a free channel, at volume x scale; false when every channel is busy or the clip could not start.
    bool PlayOneShot(Owner owner, const AudioClip& clip, float volume, float scale);
    void StopMain(Owner owner);
    /// Stops the owner's clip and its one-shots.
    void StopAll(Owner owner);
    bool MainPlaying(Owner owner) const;
    int OneShotsPlaying(Owner owner) const;
    /// Sets the volume of everything the owner plays (one-shots keep their scale).
    void SetVolume(Owner owner, float volume);
    /// Stops everything the owner plays and frees its channel (the source is going away).
    void Release(Owner owner);
    int channelCount() const { return static_cast<int>(channels_.size()); }

    /// Past kHistory the oldest record's room is reused: playing a sound allocates nothing once it is full.
    void Record(const std::string& object, const std::string& clip, bool oneShot, bool muted);
    /// The clip if it is loaded already (Clip loads it, and names the asker in its complaints).
    const AudioClip* Loaded(const std::string& name) const {
        auto it = clips_->find(name);
        return it == clips_->end() ? nullptr : it->second.get();
    }
    /// The most recent sounds started (the oldest are dropped past kHistory).
    const std::vector<PlayRecord>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 256;
    static constexpr std::size_t kHistory = 1024;

private:
    struct Channel {
        Owner owner = nullptr;
        bool main = false;
        float scale = 1.f;
    };
    int FreeChannel();      // logs once when every channel is busy
    int FindFreeChannel();  // grows the channel set when needed
    bool Start(int channel, const AudioClip& clip, bool loop, float volume);
    void Grow(int count);

    Options options_;
    bool audible_ = false;
    bool ownsAudioSubsystem_ = false;
    std::unique_ptr<Mixer> mixer_;
    std::vector<Channel> channels_;
    using ClipMap = std::map<std::string, std::unique_ptr<AudioClip>>;
    // With a device the clips hold the mixer's samples and go with it; silent clips are only names and
    // lengths, kept for the process by sounds directory, so the next engine (a level played again) finds
    // them loaded.
    ClipMap ownClips_;
    ClipMap* clips_ = &ownClips_;
    std::set<std::string> failed_;      // clip names whose loading was reported
    std::set<std::string> playFailed_;  // clip names whose playing was reported
    std::vector<PlayRecord> played_;
    bool reportedFull_ = false;
};

}  // namespace fh
