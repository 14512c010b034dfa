/*
 * Turns a WAV file into a clip in one of two ways: as a mixer chunk that the clip then owns and
 * frees, or as a bare length with no samples kept. Both ways work out the length from a byte count
 * and a sample format.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace fh {

namespace {
// 176400 bytes of 16-bit stereo at 44100 Hz make 4-byte frames, so 176400 / 4 / 44100 = 1 second.
// An unusable format gives 0 instead of a division by zero.
float Seconds(Uint32 bytes, int frequency, SDL_AudioFormat format, int channels) {
    const int frameBytes = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frequency <= 0 || frameBytes <= 0) return 0.f;
    return static_cast<float>(static_cast<double>(bytes) / frameBytes / frequency);
}
}  // namespace

AudioClip::AudioClip(std::string name, std::string path, float length, Mix_Chunk* chunk)
    : name_(std::move(name)), path_(std::move(path)), length_(length), chunk_(chunk) {}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& name, const std::string& path, bool forMixer,
                                           std::string* error) {
    if (forMixer) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            *error = Mix_GetError();
            return nullptr;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // Loading converted the samples to the device's format, so alen must be measured by that
        // format, not the file's.
        Mix_QuerySpec(&frequency, &format, &channels);
        return std::make_unique<AudioClip>(name, path, Seconds(chunk->alen, frequency, format, channels), chunk);
    }
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &samples, &bytes)) {
        *error = SDL_GetError();
        return nullptr;
    }
    SDL_FreeWAV(samples);
    return std::make_unique<AudioClip>(name, path, Seconds(bytes, spec.freq, spec.format, spec.channels), nullptr);
}

}  // namespace fh
