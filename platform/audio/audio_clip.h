#pragma once
// One sound, loaded from a WAV file once and shared by every source that plays it.
#include <memory>
#include <string>

struct Mix_Chunk;

namespace fh {

class AudioClip {
public:
    AudioClip(std::string name, std::string path, float length, Mix_Chunk* chunk);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    /// Seconds.
    float length() const { return length_; }
    /// The samples converted for the open mixer; null when the game plays silently.
    Mix_Chunk* chunk() const { return chunk_; }

    /// Reads a WAV file. With the mixer open the samples are converted for it; without, only the length is
    /// kept, so silent runs time sounds the same. On failure returns null and sets *error.
    static std::unique_ptr<AudioClip> Load(const std::string& name, const std::string& path, bool forMixer,
                                           std::string* error);

private:
    std::string name_;
    std::string path_;
    float length_;
    Mix_Chunk* chunk_;
};

}  // namespace fh
