// Sources, clips and channels on the dummy sound device, and the silent stand-in used without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/registry.h"
#include "sound_fixture.h"

namespace fh {
namespace {

// Counts matching lines, not occurrences, so a line holding the text twice adds one. Debug::Clear
// in the SoundTest constructor empties the log first, so a result of 1 means logged exactly once
// in this test.
int LinesContaining(const std::string& text) {
    int n = 0;
    for (const LogLine& l : Debug::Lines())
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

class AudioDevice : public test::SoundTest {
protected:
    AudioDevice() {
        // SDL reads the driver name when audio is opened, so this must come before StartAudio. The
        // base constructor has already run here, so the engine StartAudio adds to exists.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = StartAudio();
    }
    AudioSystem* audio;
};

TEST_F(AudioDevice, OpensTheDeviceAndPlaysStopsAndRestartsTheClip) {
    ASSERT_TRUE(audio->audible()) << "the dummy driver is a device";
    AudioSource* music = Source("Music", "long", false, true);
    EXPECT_FALSE(music->isPlaying()) << "playOnAwake is off";
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    music->Play();  // from the start again, on the same channel
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(audio->channelCount(), AudioSystem::kInitialChannels);
    Step(3);
    EXPECT_TRUE(music->isPlaying()) << "a loop plays on";
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->SetClip("beep");
    music->Play();
    // The two plays of "long" and the one of "beep" make three entries: a restart is recorded as a
    // play of its own even though it reuses the channel.
    ASSERT_EQ(audio->Played().size(), 3u);
    EXPECT_EQ(audio->Played().back().clip, "beep");
    EXPECT_EQ(audio->Played().back().object, "Music");
}

TEST_F(AudioDevice, ChangingTheClipStopsTheOldOne) {
    AudioSource* music = Source("Music", "long", true, true);
    ASSERT_TRUE(music->isPlaying());
    music->SetClip("long");
    EXPECT_TRUE(music->isPlaying()) << "the same clip again changes nothing";
    // A different name stops the channel but does not start the new clip. The test above therefore
    // calls Play after its SetClip.
    music->SetClip("beep");
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioDevice, OneShotsOverlapAndOnlyTheirSourceStopsThem) {
    AudioSource* sound = Source("Sound", "");
    AudioSource* music = Source("Music", "long", true, true);
    const int many = AudioSystem::kInitialChannels + 4;  // more than the first channel set holds
    // "long" lasts one second, so the first shot is still sounding when the last one starts and
    // all of them need a channel at once.
    for (int i = 0; i < many; ++i) sound->PlayOneShot("long");
    EXPECT_EQ(sound->playingOneShots(), many);
    EXPECT_GT(audio->channelCount(), AudioSystem::kInitialChannels);
    EXPECT_TRUE(music->isPlaying()) << "one-shots never take another source's channel";
    EXPECT_FALSE(sound->isPlaying()) << "one-shots are not the source's own clip";

    music->Stop();
    EXPECT_EQ(sound->playingOneShots(), many);
    sound->Stop();
    EXPECT_EQ(sound->playingOneShots(), 0);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioDevice, ActivationPlaysOnAwakeAndDeactivationStops) {
    AudioSource* s = Source("Ambience", "long", true, true);
    EXPECT_TRUE(s->isPlaying());
    s->PlayOneShot("long");
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->playingOneShots(), 0);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "plays again each time it becomes active";
    engine->Destroy(s->gameObject());
    // Destroy takes effect at the end of a frame, so without this step the source would still hold
    // its channel when the next one starts playing.
    Step();
    AudioSource* next = Source("Next", "");
    // Exactly as many shots as the first set has channels. One channel still held by the destroyed
    // source would force the set to grow, and the count below would show it.
    for (int i = 0; i < AudioSystem::kInitialChannels; ++i) next->PlayOneShot("long");
    EXPECT_EQ(audio->channelCount(), AudioSystem::kInitialChannels) << "a destroyed source gives its channel back";
}

TEST_F(AudioDevice, BadClipsAreReportedOnceByObjectFieldAndFile) {
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before PlayOneShot tries to load it.
    std::ofstream(dir / "broken.wav") << "this is not a wave file";
    AudioSource* music = Source("Music", "missing");
    music->Play();
    music->Play();
    EXPECT_FALSE(music->isPlaying());
    ASSERT_EQ(LinesContaining("cannot load sound 'missing'"), 1) << "reported once, not per play";
    // Object, field and full path are looked for separately, so the wording between them may
    // change without breaking the test.
    EXPECT_EQ(LinesContaining("AudioSource on 'Music', field 'clip'"), 1);
    EXPECT_EQ(LinesContaining((dir / "missing.wav").string()), 1);

    AudioSource* sound = Source("Sound", "");
    sound->PlayOneShot("broken");
    EXPECT_EQ(sound->playingOneShots(), 0);
    EXPECT_EQ(LinesContaining("AudioSource on 'Sound', PlayOneShot: cannot load sound 'broken' from " +
                              (dir / "broken.wav").string()),
              1);
    sound->PlayOneShot("");
    EXPECT_EQ(LinesContaining("cannot load sound ''"), 1);
    // Played lists sounds that started. The failed loads above, from Play and from PlayOneShot,
    // must leave no entry.
    EXPECT_TRUE(audio->Played().empty());
}

TEST_F(AudioDevice, VolumeOutsideRangeIsReportedAndClamped) {
    // As the scene loader does: fields are set before Awake.
    AudioSource fresh;
    fresh.volume = 3.f;
    // Awake does the range check. 3 becomes 1, while the message still quotes the 3 that was set,
    // so whoever reads the log can find the bad value.
    fresh.Awake();
    EXPECT_EQ(fresh.volume, 1.f);
    EXPECT_EQ(LinesContaining("field 'volume' is 3"), 1);
}

TEST_F(AudioDevice, SourceIsCreatedByName) {
    auto c = ComponentRegistry::Create("AudioSource");
    ASSERT_NE(c, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo& f : c->Fields()) names.push_back(f.name);
    // Comparing whole vectors fixes the order of the fields as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"clip", "loop", "playOnAwake", "volume", "mute"}));
}

// ------------------------------------------------------------------------------------ without a device

class NoDevice : public test::SoundTest {};

TEST_F(NoDevice, AFailedDeviceLogsOneLineAndPlaysSilentlyWithTheSameTiming) {
    // SDL knows no driver of this name, so opening the device fails, which is what sends the
    // system into silent playback.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioSystem* audio = StartAudio();
    // The environment belongs to the whole process, so the working driver is put back before
    // anything can stop the test early.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(audio->audible());
    ASSERT_EQ(Debug::Lines().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks a prefix and leaves the
    // reason inside the parentheses free.
    EXPECT_EQ(Debug::Lines()[0].text.rfind("audio: no sound device (", 0), 0u) << Debug::Lines()[0].text;

    AudioSource* sound = Source("Sound", "beep", false, false, true);
    sound->Play();  // 0.1 s
    sound->PlayOneShot("beep");
    sound->PlayOneShot("beep");
    // With no device, the passing of frames must end the sounds: a 0.1 s beep outlasts five frames
    // of 1/60 s but not seven.
    Step(5);  // 0.083 s
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(sound->playingOneShots(), 2);
    Step(2);  // 0.117 s
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(sound->playingOneShots(), 0);
    ASSERT_EQ(audio->Played().size(), 3u);
    // Entry 0 is the Play call, so entry 1 is the first one-shot.
    EXPECT_TRUE(audio->Played()[1].oneShot && audio->Played()[1].muted) << "muted sounds still count as played";

    AudioSource* music = Source("Music", "beep", true, true);
    // One second is ten lengths of the beep, so a source that ignored its loop flag would have
    // ended long ago.
    Step(60);
    EXPECT_TRUE(music->isPlaying()) << "a loop never ends by itself";
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Debug::Lines().size(), 1u) << Debug::Lines().back().text;
}

// StartAudio is not called here, so the engine has no audio system at all. The source still tracks
// whether its own clip is playing, but one-shots are not counted.
TEST_F(NoDevice, WithoutAnAudioSystemSourcesStillAnswer) {
    AudioSource* music = Source("Music", "beep", true, true);
    EXPECT_TRUE(music->isPlaying());
    music->PlayOneShot("beep");
    EXPECT_EQ(music->playingOneShots(), 0);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

}  // namespace
}  // namespace fh
