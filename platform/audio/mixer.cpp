/*
 * Implements the mixer interface twice: once by passing calls to SDL_mixer, and once by storing
 * the time at which each channel's sound will end. The silent one compares those times with a
 * clock supplied by its maker, so sounds finish without any samples being played.
 */
#include "platform/audio/mixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace fh {

namespace {
// Adding 0.5 rounds to the nearest step: 0.3 of 128 is 38.4, which gives 38.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

class SdlMixer final : public Mixer {
public:
    void SetChannelCount(int count) override { Mix_AllocateChannels(count); }
    bool Start(int channel, const AudioClip& clip, bool loop, float volume) override {
        if (!clip.chunk()) return false;
        Mix_Volume(channel, MixVolume(volume));
        // SDL_mixer counts extra repeats, so -1 loops without end and 0 plays once.
        return Mix_PlayChannel(channel, clip.chunk(), loop ? -1 : 0) == channel;
    }
    void Halt(int channel) override { Mix_HaltChannel(channel); }
    bool Playing(int channel) const override { return Mix_Playing(channel) != 0; }
    void SetVolume(int channel, float volume) override { Mix_Volume(channel, MixVolume(volume)); }
};

class SilentMixer final : public Mixer {
public:
    explicit SilentMixer(std::function<double()> clock) : clock_(std::move(clock)) {}
    void SetChannelCount(int count) override { ends_.resize(static_cast<std::size_t>(count), 0.0); }
    bool Start(int channel, const AudioClip& clip, bool loop, float) override {
        // A 2 second clip started at 10 ends at 12; a looping one ends at infinity, so it plays
        // until halted or replaced.
        ends_.at(static_cast<std::size_t>(channel)) =
            loop ? std::numeric_limits<double>::infinity() : clock_() + clip.length();
        return true;
    }
    // An end time of zero is already past for a clock that starts at zero or later.
    void Halt(int channel) override { ends_.at(static_cast<std::size_t>(channel)) = 0.0; }
    bool Playing(int channel) const override { return clock_() < ends_.at(static_cast<std::size_t>(channel)); }
    void SetVolume(int, float) override {}

private:
    std::function<double()> clock_;
    std::vector<double> ends_;
};
}  // namespace

std::unique_ptr<Mixer> MakeSdlMixer() { return std::make_unique<SdlMixer>(); }
std::unique_ptr<Mixer> MakeSilentMixer(std::function<double()> clock) {
    return std::make_unique<SilentMixer>(std::move(clock));
}

}  // namespace fh
