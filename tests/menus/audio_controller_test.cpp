/*
 * Checks the sound controller inside a built level: the stored mute choice, the clip of each
 * event, the choice of music, the kill count and its survival across scenes. The tests call the
 * controller directly and read the outcome from the music and sound sources, the audio system's
 * record of plays and the stored preferences. Preferences are written before Start, because the
 * controller takes up the stored mute while starting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "tests/support/level_fixture.h"

namespace fh::test {
namespace {

class AudioControllerTest : public LevelTest {
protected:
    // The single step lets the controller start. Whatever that plays is then cleared, so tests can
    // count plays from zero.
    void Start(const LevelOptions& o = {}) {
        BuildLevel(o);
        Step();
        audioSystem->ClearPlayed();
    }
};

TEST_F(AudioControllerTest, StoredMuteIsAppliedAtStart) {
    struct Case { int stored; bool musicMuted, soundMuted; };
    // Here -1 means that no key is stored. The 2 shows that only a value of exactly 1 mutes, not
    // just any non-zero one.
    for (const Case c : {Case{-1, false, false}, Case{0, false, false}, Case{1, true, true}, Case{2, false, false}}) {
        // Clearing the scene does not remove the controller, so it is destroyed by hand. Otherwise
        // the old one would stay the instance and the next level's copy would be dropped without
        // applying the new value.
        engine->DestroyImmediate(engine->Find("Audio"));
        engine->ClearScene();
        if (c.stored >= 0) Prefs::SetInt("Mute", c.stored); else Prefs::DeleteKey("Mute");
        Start();
        EXPECT_EQ(music->mute, c.musicMuted) << "Mute = " << c.stored;
        EXPECT_EQ(sound->mute, c.soundMuted) << "Mute = " << c.stored;
        EXPECT_EQ(audio->IsMute(), c.stored == 1);
    }
}

TEST_F(AudioControllerTest, MuteStoresTheChoiceAndSilencesBothSources) {
    Start();
    audio->Mute(true);
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(sound->mute);
    // The default of -1 tells a key that was never written from a stored 0; after unmuting, the
    // same read has to give 0.
    EXPECT_EQ(Prefs::GetInt("Mute", -1), 1);
    EXPECT_FALSE(audio->IsMute()) << "only the value loaded at start sets isMute";
    audio->Mute(false);
    EXPECT_FALSE(music->mute);
    EXPECT_EQ(Prefs::GetInt("Mute", -1), 0);
}

TEST_F(AudioControllerTest, EachEventPlaysItsOwnClipAsAOneShot) {
    Start();
    using Op = std::function<void(AudioController&)>;
    struct Case { Op op; const char* clip; };
    const Case cases[] = {
        {[](AudioController& a) { a.PlayerJump(); }, "jump"},
        {[](AudioController& a) { a.PlayerFire(); }, "fire"},
        {[](AudioController& a) { a.PlayerKillBoss(); }, "kill"},
        {[](AudioController& a) { a.PlayerDie(); }, "die"},
        {[](AudioController& a) { a.PlayerBleed(); }, "bleed"},
        {[](AudioController& a) { a.CoinCollected(); }, "coin"},
        {[](AudioController& a) { a.BulletCollected(); }, "bullet"},
        {[](AudioController& a) { a.StarCollected(); }, "star"},
        {[](AudioController& a) { a.BrickBreak(); }, "brick_break"},
        {[](AudioController& a) { a.QuestionBreak(); }, "question_break"},
        {[](AudioController& a) { a.CheckPointUnlock(); }, "checkpoint"},
        {[](AudioController& a) { a.ButtonClick(); }, "button_click"},
        {[](AudioController& a) { a.WinGame(); }, "win"},
    };
    for (const Case& c : cases) {
        audioSystem->ClearPlayed();
        c.op(*audio);
        // Fatal on purpose: the checks below read entry 0, which exists only if the event played
        // something.
        ASSERT_EQ(audioSystem->Played().size(), 1u) << c.clip;
        EXPECT_EQ(audioSystem->Played()[0].clip, c.clip);
        EXPECT_TRUE(audioSystem->Played()[0].oneShot) << c.clip;
        EXPECT_EQ(audioSystem->Played()[0].object, "Sound") << c.clip;
    }
}

TEST_F(AudioControllerTest, MusicPlayPicksTheMapTrackOrALevelTrackFromTheStart) {
    Start();
    audio->MusicPlay(13);
    audio->MusicPlay(13);
    EXPECT_EQ(Played("music_menu", false), 2) << "the map track restarts when asked again";
    EXPECT_TRUE(music->isPlaying());

    // Collects the tracks that 40 requests for level 1 choose. The exact comparison requires both
    // level tracks to turn up and no other.
    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i) {
        audio->MusicPlay(1);
        picked.insert(music->clip);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"music_level_a", "music_level_b"}));

    audio->WinGame();
    EXPECT_FALSE(music->isPlaying()) << "a won level silences the music";
}

TEST_F(AudioControllerTest, KillIsCountedWhileMuted) {
    Prefs::SetInt("Mute", 1);
    Prefs::SetInt("EnemyKilled", 6);
    Start();
    audio->PlayerKillBoss();
    EXPECT_EQ(Prefs::GetInt("EnemyKilled"), 7);
    // A muted sound is still recorded as played, only flagged as muted, so muting skips neither
    // the play nor the count from 6 to 7.
    ASSERT_EQ(audioSystem->Played().size(), 1u);
    EXPECT_TRUE(audioSystem->Played()[0].muted);
}

TEST_F(AudioControllerTest, FirstControllerSurvivesSceneLoadsAndLaterCopiesGo) {
    Start();
    // BuildLevel points audio and music at the new level's objects, so the first pair is kept here
    // for the later comparison.
    AudioController* first = audio;
    AudioSource* firstMusic = music;
    ASSERT_TRUE(firstMusic->isPlaying());
    engine->ClearScene();
    EXPECT_FALSE(first->destroyed()) << "the controller outlives its scene";
    EXPECT_EQ(AudioController::Instance(), first);

    BuildLevel();  // the next level brings its own controller
    AudioController* copy = audio;
    Step(2);
    EXPECT_TRUE(copy->destroyed());
    EXPECT_EQ(AudioController::Instance(), first);
    EXPECT_TRUE(firstMusic->isPlaying());
}

TEST_F(AudioControllerTest, ShortClipListIsReportedAndNothingBreaks) {
    // Start is not used here: the list has to be cut before the first step, which is when its
    // length is checked.
    BuildLevel();
    audio->listAudioClip.resize(5);
    Step();
    EXPECT_TRUE(Debug::Contains("AudioController on 'Audio': listAudioClip holds 5 clips, needs 18"));
    audio->WinGame();
    // Eighteen clips mean indices 0 to 17, and only 0 to 4 are left. A request beyond them has to
    // be logged and skipped.
    audio->MusicPlay(13);
    EXPECT_TRUE(Debug::Contains("AudioController on 'Audio': listAudioClip has no entry 17"));
}

}  // namespace
}  // namespace fh::test
