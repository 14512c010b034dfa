// What actually reaches the speakers: the disk driver writes the mixed output to a file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "sound_fixture.h"

namespace fh {
namespace {

class DiskOutput : public test::SoundTest {
protected:
    DiskOutput() {
        out = dir / "out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        audio = StartAudio();
    }
    ~DiskOutput() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    /// Steps frames until cond holds; false if it never does (the audio thread is stuck).
    template <class F> bool Until(F cond) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::uintmax_t Written() const {
        std::error_code ec;
        const auto n = std::filesystem::file_size(out, ec);
        return ec ? 0 : n;
    }
    /// Closes the device and returns everything it wrote (16-bit stereo samples).
    std::vector<std::int16_t> Output() {
        engine.reset();
        std::ifstream f(out, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    static std::size_t Loud(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
        std::size_t n = 0;
        for (std::size_t i = from; i < to && i < s.size(); ++i)
            if (s[i] != 0) ++n;
        return n;
    }

    std::filesystem::path out;
    AudioSystem* audio;
};

TEST_F(DiskOutput, AOneShotReachesTheOutput) {
    ASSERT_TRUE(audio->audible()) << SDL_GetError();
    AudioSource* sound = Source("Sound", "");
    sound->PlayOneShot("beep");
    ASSERT_TRUE(Until([&] { return sound->playingOneShots() == 0; }));
    const auto samples = Output();
    ASSERT_FALSE(samples.empty());
    // 0.1 s of tone is 8820 stereo samples at 44.1 kHz; nearly all are off zero.
    EXPECT_GT(Loud(samples, 0, samples.size()), 8000u);
}

TEST_F(DiskOutput, AMutedSourceIsSilent) {
    ASSERT_TRUE(audio->audible()) << SDL_GetError();
    AudioSource* sound = Source("Sound", "", false, false, true);
    sound->PlayOneShot("beep");
    sound->PlayOneShot("long", 0.5f);
    ASSERT_TRUE(Until([&] { return sound->playingOneShots() == 0; }));
    const auto samples = Output();
    ASSERT_GT(samples.size(), 44100u) << "the mixer ran through both sounds";
    EXPECT_EQ(Loud(samples, 0, samples.size()), 0u);
}

TEST_F(DiskOutput, MuteSilencesWhatIsPlayingAndUnmuteBringsItBack) {
    ASSERT_TRUE(audio->audible()) << SDL_GetError();
    constexpr std::uintmax_t kStretch = 256 * 1024;  // bytes of output per phase
    constexpr std::uintmax_t kSlack = 64 * 1024;     // output mixed or buffered around a switch
    // Each switch is bracketed: output before the first mark predates it, output past the second follows it.
    AudioSource* music = Source("Music", "long", true, true);
    const std::uintmax_t playing = Written();
    ASSERT_TRUE(Until([&] { return Written() > playing + kStretch; }));

    const std::uintmax_t beforeMute = Written();
    music->SetMute(true);
    const std::uintmax_t afterMute = Written();
    ASSERT_TRUE(Until([&] { return Written() > afterMute + kStretch; }));
    EXPECT_TRUE(music->isPlaying()) << "muting does not stop the music";

    const std::uintmax_t beforeUnmute = Written();
    music->mute = false;  // a plain field write is noticed at the next frame
    Step();
    const std::uintmax_t afterUnmute = Written();
    ASSERT_TRUE(Until([&] { return Written() > afterUnmute + kStretch; }));

    const auto samples = Output();
    EXPECT_GT(Loud(samples, (playing + kSlack) / 2, beforeMute / 2), kStretch / 4) << "playing before the mute";
    EXPECT_EQ(Loud(samples, (afterMute + kSlack) / 2, beforeUnmute / 2), 0u) << "silent while muted";
    EXPECT_GT(Loud(samples, (afterUnmute + kSlack) / 2, samples.size()), kStretch / 4) << "heard again after unmute";
}

}  // namespace
}  // namespace fh
