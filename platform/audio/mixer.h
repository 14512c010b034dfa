#pragma once
// Where sounds actually go: SDL_mixer's channels, or a silent stand-in that keeps the same timing when
// there is no sound device, so a run behaves the same with and without one.
#include <functional>
#include <memory>

namespace fh {

class AudioClip;

class Mixer {
public:
    virtual ~Mixer() = default;
    virtual void SetChannelCount(int count) = 0;
    /// Plays the clip from its start on the channel, replacing whatever played there.
    virtual bool Start(int channel, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Halt(int channel) = 0;
    virtual bool Playing(int channel) const = 0;
    /// 0 (silent) to 1; takes effect on what is playing now.
    virtual void SetVolume(int channel, float volume) = 0;
};

/// SDL_mixer's channels; the device must be open.
std::unique_ptr<Mixer> MakeSdlMixer();
/// Channels that only keep time: a sound plays for its clip's length by the given clock (seconds).
std::unique_ptr<Mixer> MakeSilentMixer(std::function<double()> clock);

}  // namespace fh
