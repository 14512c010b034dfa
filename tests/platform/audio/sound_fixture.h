/*
 * Gives each sound test a directory of its own holding two generated tones, and an engine to play
 * them in. The constructor prepares both but starts no audio, so a test can first choose an SDL
 * driver through the environment and then call StartAudio, or leave it out. Source builds a game
 * object whose AudioSource becomes active once its fields are set, and Step moves the engine on by
 * frames of 1/60 s. The engine owns what these helpers return, so the pointers must not be used
 * after it is reset.
 */
#pragma once
// Small WAV files made on the spot, and an engine with an audio system that plays them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fh::test {

/// A 16-bit mono tone at 22050 Hz.
inline void WriteTone(const std::filesystem::path& path, double seconds, double hz = 440.0) {
    const int rate = 22050;
    // The fraction of a frame is cut off. 0.1 s gives 2205 frames, hence 4410 data bytes.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265358979 * hz * i / rate));
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream f(path, std::ios::binary);
    // Both helpers write the host's byte order. WAV fields are little-endian, so the header comes
    // out right on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the data,
    // 4446 for the beep.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per frame, then bits per sample. They must agree with 16-bit
    // mono, so a change of format has to touch them together.
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    f.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        Debug::Clear();
        // Process id and test name keep tests that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("fh_sound_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        WriteTone(dir / "beep.wav", 0.1);
        WriteTone(dir / "long.wav", 1.0, 220.0);
        engine = std::make_unique<Engine>();
    }
    ~SoundTest() override {
        engine.reset();
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(dir, ec);
    }

    AudioSystem* StartAudio(bool openDevice = true) {
        AudioSystem::Options o;
        o.openDevice = openDevice;
        o.soundsDirectory = dir.string();
        auto s = std::make_shared<AudioSystem>(o);
        engine->AddSystem(s);
        return s.get();
    }
    /// A source set up as scene data would be: fields first, then brought to life.
    AudioSource* Source(const std::string& name, const std::string& clip, bool playOnAwake = false,
                        bool loop = false, bool mute = false) {
        GameObject* o = engine->CreateObject(name);
        // Inactive while the fields are written, so that activation below finds the final clip and
        // playOnAwake instead of the defaults.
        o->SetActive(false);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = clip;
        s->playOnAwake = playOnAwake;
        s->loop = loop;
        s->mute = mute;
        o->SetActive(true);
        return s;
    }
    void Step(int frames = 1) { engine->RunFrames(frames, 1.0 / 60.0); }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
};

}  // namespace fh::test
