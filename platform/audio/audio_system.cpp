/*
 * Shares a growing set of mixer channels among sound sources and caches the clips they play. A
 * source's main clip reserves a channel until Release, while a one-shot's channel can be taken
 * again once its sound ends. The channel table and the mixer use the same indexes, so both are
 * resized together. Without a device a time-keeping mixer takes over, and the channel logic stays
 * the same.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace fh {

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) : options_(std::move(options)) {
    if (options_.openDevice) {
        std::string problem;
        // Audio may already be running for someone else; only a subsystem started here is shut
        // down by the destructor.
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) ownsAudioSubsystem_ = true;
            else problem = SDL_GetError();
        }
        if (problem.empty()) {
            if (Mix_OpenAudio(options_.frequency, MIX_DEFAULT_FORMAT, 2, options_.chunkSize) == 0) audible_ = true;
            else problem = Mix_GetError();
        }
        if (!audible_) Debug::Log("audio: no sound device (" + problem + "); the game plays silently");
    }
    mixer_ = audible_ ? MakeSdlMixer() : MakeSilentMixer([] { return Time::realtimeSinceStartup(); });
    if (!audible_) {
        // Map nodes never move, so the pointer into this map stays valid as other directories are
        // added.
        static auto* silent = new std::map<std::string, ClipMap>;  // by sounds directory; never destroyed
        clips_ = &(*silent)[options_.soundsDirectory];
    }
    // Grow calls the mixer, so it has to come after mixer_ is set.
    Grow(kInitialChannels);
}

AudioSystem::~AudioSystem() {
    // Channels stop first because they may still be reading samples from the chunks freed next.
    for (int i = 0; i < channelCount(); ++i) mixer_->Halt(i);
    ownClips_.clear();  // chunks go before the device
    if (audible_) Mix_CloseAudio();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioSystem::DefaultSoundsDirectory() {
    std::error_code ec;
    // Where this link cannot be read, ec is set and the source tree's directory is used.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto installed = exe.parent_path() / "assets" / "sounds";
        if (std::filesystem::is_directory(installed, ec)) return installed.string();
    }
    return FH_SOURCE_DIR "/assets/sounds";
}

std::string AudioSystem::ClipPath(const std::string& name) const {
    // "jump" and "jump.wav" lead to the same file, but Clip caches them under separate names.
    const bool hasExtension = name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
    return (std::filesystem::path(options_.soundsDirectory) / (hasExtension ? name : name + ".wav")).string();
}

const AudioClip* AudioSystem::Clip(const std::string& name, const std::string& who) {
    if (auto it = clips_->find(name); it != clips_->end()) return it->second.get();
    // A name that failed once is not tried again by this system, even if its file appears later;
    // this also keeps the log to one line per name.
    if (failed_.count(name)) return nullptr;
    const std::string path = ClipPath(name);
    std::string error;
    std::unique_ptr<AudioClip> clip;
    if (name.empty()) error = "no clip name given";
    else if (!std::filesystem::is_regular_file(path)) error = "no such file";
    else clip = AudioClip::Load(name, path, audible_, &error);
    if (!clip) {
        failed_.insert(name);
        Debug::Log("audio: " + who + ": cannot load sound '" + name + "' from " + path + ": " + error);
        return nullptr;
    }
    return ((*clips_)[name] = std::move(clip)).get();
}

void AudioSystem::Grow(int count) {
    channels_.resize(static_cast<std::size_t>(count));
    mixer_->SetChannelCount(count);
}

// The first sound dropped for want of a channel is logged; later drops are silent.
int AudioSystem::FreeChannel() {
    const int found = FindFreeChannel();
    if (found < 0 && !reportedFull_) {
        Debug::Log("audio: all " + std::to_string(kMaxChannels) + " channels busy; sound dropped");
        reportedFull_ = true;
    }
    return found;
}

int AudioSystem::FindFreeChannel() {
    for (int i = 0; i < channelCount(); ++i) {
        Channel& c = channels_[static_cast<std::size_t>(i)];
        // A main channel stays reserved even when its clip has ended, so only unowned channels and
        // finished one-shots qualify.
        if (!c.owner || (!c.main && !mixer_->Playing(i))) return i;
    }
    if (channelCount() >= kMaxChannels) return -1;
    // Doubling goes 16, 32, 64, 128, 256. The old count is the index of the first new channel:
    // growing from 16 to 32 returns 16.
    const int first = channelCount();
    Grow(std::min(kMaxChannels, channelCount() * 2));
    return first;
}

bool AudioSystem::PlayMain(Owner owner, const AudioClip& clip, bool loop, float volume) {
    int channel = -1;
    // Reusing the owner's main channel is what makes a second Play restart the clip instead of
    // layering it, and it keeps each owner to one main channel.
    for (int i = 0; i < channelCount() && channel < 0; ++i)
        if (channels_[static_cast<std::size_t>(i)].owner == owner && channels_[static_cast<std::size_t>(i)].main)
            channel = i;
    if (channel < 0) {
        channel = FreeChannel();
        if (channel < 0) return false;
        mixer_->Halt(channel);
        // Scale 1 lets SetVolume treat main clips and one-shots alike.
        channels_[static_cast<std::size_t>(channel)] = Channel{owner, true, 1.f};
    }
    return Start(channel, clip, loop, volume);
}

bool AudioSystem::Start(int channel, const AudioClip& clip, bool loop, float volume) {
    if (mixer_->Start(channel, clip, loop, volume)) return true;
    // The insert succeeds only the first time a clip name fails, which limits the log to one line
    // per clip.
    if (playFailed_.insert(clip.name()).second)
        Debug::Log("audio: cannot play sound '" + clip.name() + "': " + Mix_GetError());
    return false;
}

bool AudioSystem::PlayOneShot(Owner owner, const AudioClip& clip, float volume, float scale) {
    const int channel = FreeChannel();
    if (channel < 0) return false;
    channels_[static_cast<std::size_t>(channel)] = Channel{owner, false, scale};
    // The scale is also stored in the channel, so a later SetVolume can apply it again: source
    // volume 0.5 with scale 0.5 plays at 0.25, and raising the source to 1 gives 0.5.
    return Start(channel, clip, false, volume * scale);
}

void AudioSystem::StopMain(Owner owner) {
    for (int i = 0; i < channelCount(); ++i) {
        const Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.owner == owner && c.main) mixer_->Halt(i);
    }
}

void AudioSystem::StopAll(Owner owner) {
    for (int i = 0; i < channelCount(); ++i)
        if (channels_[static_cast<std::size_t>(i)].owner == owner) mixer_->Halt(i);
}

bool AudioSystem::MainPlaying(Owner owner) const {
    for (int i = 0; i < channelCount(); ++i) {
        const Channel& c = channels_[static_cast<std::size_t>(i)];
        // An owner has at most one main channel, so the first match settles the answer.
        if (c.owner == owner && c.main) return mixer_->Playing(i);
    }
    return false;
}

int AudioSystem::OneShotsPlaying(Owner owner) const {
    int n = 0;
    for (int i = 0; i < channelCount(); ++i) {
        const Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.owner == owner && !c.main && mixer_->Playing(i)) ++n;
    }
    return n;
}

void AudioSystem::SetVolume(Owner owner, float volume) {
    for (int i = 0; i < channelCount(); ++i) {
        const Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.owner == owner) mixer_->SetVolume(i, volume * c.scale);
    }
}

void AudioSystem::Release(Owner owner) {
    for (int i = 0; i < channelCount(); ++i) {
        Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.owner != owner) continue;
        mixer_->Halt(i);
        // Clearing the owner is what returns a main channel to the free ones; halting alone would
        // leave it reserved.
        c = Channel{};
    }
}

void AudioSystem::Record(const std::string& object, const std::string& clip, bool oneShot, bool muted) {
    if (played_.size() >= kHistory) {
        // The rotation brings the oldest record to the back, where its strings are overwritten in
        // their existing storage, leaving the list in order from oldest to newest.
        std::rotate(played_.begin(), played_.begin() + 1, played_.end());
        played_.back().object.assign(object);
        played_.back().clip.assign(clip);
        played_.back().oneShot = oneShot;
        played_.back().muted = muted;
        return;
    }
    if (played_.capacity() < kHistory) played_.reserve(kHistory);
    played_.push_back({object, clip, oneShot, muted});
}

}  // namespace fh
