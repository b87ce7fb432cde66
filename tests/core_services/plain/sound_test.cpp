/*
 * Checks which sound files the table and hall sound classes hand to the audio engine as the
 * settings change. A recorder on the shared engine appends the name of a played file to a list,
 * and the tests compare that list, and often the engine's music state, with what they expect.
 * Settings and engine are reached through shared instances, so the fixture prepares both before a
 * test and takes its recorder away afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/sound/audio_play.h"
#include "core/sound/audio_utils.h"
#include "core/sound/play_sound.h"
#include "engine/io/audio.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"

namespace {

/// The game's sounds, settings kept in memory and a recorder on the audio engine, which plays in silence
/// without a device.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::setSearchPath({MAHJONG_ASSETS});
        // Tests that touch no switch expect effects and music to be on, so they rely on the state
        // this call leaves behind.
        engine::Settings::instance().open({});
        // A tune left running by an earlier test would falsify the checks on musicPlaying.
        engine::Audio::instance().stopMusic();
        // The callback captures this, so TearDown must remove it before the fixture dies. The name
        // arrives as a view and is copied into a string, because the list is read after the call
        // has ended.
        engine::Audio::instance().setRecorder([this](std::string_view file) { played.emplace_back(file); });
    }
    void TearDown() override { engine::Audio::instance().setRecorder(nullptr); }

    static void set(const char* key, bool on) { engine::Settings::instance().setBool(key, on); }
    static bool musicPlaying() { return engine::Audio::instance().isMusicPlaying(); }

    std::vector<std::string> played;
};

TEST_F(SoundTest, EachTableEffectPlaysItsFileAndDealingIsSilent) {
    struct Case {
        CPlaySound::SoundType type;
        const char* file;
    };
    // A null file marks a type that must reach the engine with nothing at all.
    const Case cases[] = {
        {CPlaySound::SoundType_ClickBtn, "Audio/effect/ClickBtnSound.ogg"},
        {CPlaySound::SoundType_ClickCard, "Audio/effect/ClickCardSound.ogg"},
        {CPlaySound::SoundType_GameStart, "Audio/effect/GameStartSound.ogg"},
        {CPlaySound::SoundType_ResultWin, "Audio/effect/ResultWinSound.ogg"},
        {CPlaySound::SoundType_ResultLose, "Audio/effect/ResultLoseSound.ogg"},
        {CPlaySound::SoundType_DisCard, "Audio/effect/DisCardSound.ogg"},
        {CPlaySound::SoundType_CPKOp, "Audio/effect/CPKOpSound.ogg"},
        {CPlaySound::SoundType_Deal, nullptr},
    };
    for (const Case& c : cases) {
        played.clear();
        CPlaySound::PlaySoundEffect(c.type);
        if (c.file == nullptr) {
            EXPECT_TRUE(played.empty()) << c.type;
        } else {
            EXPECT_EQ(played, std::vector<std::string>{c.file}) << c.type;
        }
    }
}

TEST_F(SoundTest, EffectSwitchSilencesTableAndHallAlike) {
    CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
    EXPECT_EQ(played, std::vector<std::string>{"HallRes/Sound/ClickBtnEffect.ogg"});

    set("effect", false);
    played.clear();
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_DisCard);
    CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
    EXPECT_TRUE(played.empty());
}

TEST_F(SoundTest, TableMusicSwitchedOffLeavesTheHallTuneRunning) {
    CAudioPlay::PlayMusic(CAudioPlay::MusicType_Hall);
    ASSERT_EQ(played, std::vector<std::string>{"HallRes/Sound/HallMusic.ogg"});

    set("music", false);
    CPlaySound::PlayBgMusic(CPlaySound::MusicType_GamingBg);
    // The one entry is still the hall tune's: the refused call started no file and did not stop
    // the engine on its way out.
    EXPECT_EQ(played.size(), 1u);
    EXPECT_TRUE(musicPlaying());

    set("music", true);
    CPlaySound::PlayBgMusic(CPlaySound::MusicType_GameBg);
    CPlaySound::PlayBgMusic(CPlaySound::MusicType_GamingBg);
    // The list is not cleared in this test, so the hall tune stays in front of the two table
    // tunes.
    EXPECT_EQ(played, (std::vector<std::string>{"HallRes/Sound/HallMusic.ogg", "Audio/playing.ogg",
                                                "Audio/playingInGame.ogg"}));
    EXPECT_TRUE(musicPlaying());
}

TEST_F(SoundTest, HallMusicSwitchGovernsHallTuneAndResuming) {
    set("HallMusic", false);
    CAudioPlay::PlayMusic(CAudioPlay::MusicType_Hall);
    EXPECT_TRUE(played.empty());

    // Table music on, hall music off: back from the background the table tune stays paused.
    CPlaySound::PlayBgMusic(CPlaySound::MusicType_GamingBg);
    CAudioUtils::PauseBackgroundMusic();
    CAudioUtils::ResumeBackgroundMusic();
    EXPECT_FALSE(musicPlaying());

    set("HallMusic", true);
    // The same paused tune goes on once the hall switch is back; no new play call is needed.
    CAudioUtils::ResumeBackgroundMusic();
    EXPECT_TRUE(musicPlaying());
}

TEST_F(SoundTest, GameMusicTypeOnlySilencesTheHall) {
    CAudioPlay::PlayMusic(CAudioPlay::MusicType_Hall);
    // Dropping the hall tune's entry makes an empty list below mean that the second call played no
    // file.
    played.clear();
    CAudioPlay::PlayMusic(CAudioPlay::MusicType_Game);
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(musicPlaying());
}

TEST_F(SoundTest, UnconditionalTunesIgnoreTheSwitches) {
    set("music", false);
    set("HallMusic", false);
    CPlaySound::PlayGameBgMusic();
    CPlaySound::PlayGamingBgMusic();
    // Both files are recorded although both switches are off, unlike PlayBgMusic, which obeys the
    // music switch.
    EXPECT_EQ(played, (std::vector<std::string>{"Audio/playing.ogg", "Audio/playingInGame.ogg"}));
    CPlaySound::StopBgMusic();
    EXPECT_FALSE(musicPlaying());
}

TEST_F(SoundTest, PreloadSetsBothVolumes) {
    CAudioPlay::PreLoadSound();
    EXPECT_FLOAT_EQ(engine::Audio::instance().effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Audio::instance().musicVolume(), 0.5f);
    // Preloading must not count as playing, so the recorder sees nothing.
    EXPECT_TRUE(played.empty());
}

}  // namespace
