/*
 * Drives the shared engine::Audio object through effects, music and volumes, once on SDL's dummy
 * device and once with a driver that fails to open, and expects the two to differ only in the
 * effect ids. playTheUsualThings holds that common script, and its callers check the log around
 * it. A SoundFolder is built before open() runs, because it sets the driver variable and the
 * search path. The Audio object outlives a test, so the tests that opened it close it again.
 */
#include "engine/io/audio.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine_io/log_capture.h"
#include "engine_io/sound_folder.h"

namespace {

using testing_io::LogCapture;
using testing_io::SoundFolder;

/// Effects, music and what the recorder hears, the same with or without a device apart from the effect ids.
void playTheUsualThings(bool withDevice) {
    auto& audio = engine::Audio::instance();
    std::vector<std::string> heard;
    audio.setRecorder([&](std::string_view name) { heard.emplace_back(name); });

    audio.preloadEffect(testing_io::kTone);
    const int once = audio.playEffect(testing_io::kTone);
    const int looped = audio.playEffect(testing_io::kTone, true);
    if (withDevice) {
        EXPECT_NE(once, 0);
        EXPECT_NE(looped, 0);
        EXPECT_NE(once, looped);
    } else {
        EXPECT_EQ(once, 0);
        EXPECT_EQ(looped, 0);
    }
    audio.stopEffect(looped);
    // This id was not handed out here. Stopping it must pass without a log line, which both
    // callers check.
    audio.stopEffect(12345);
    audio.stopAllEffects();

    audio.preloadMusic(testing_io::kTone);
    audio.playMusic(testing_io::kTone);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    audio.playMusic(testing_io::kTone);  // a new tune is not held by the old pause
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // After a stop there is nothing to resume, unlike after a pause.
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.setEffectsVolume(0.25f);
    // Volumes are clamped to the range 0 to 1: 3.0 becomes 1.0 and -1.0 becomes 0.0, while 0.25 is
    // kept.
    audio.setMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
    audio.setMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);

    // Two effects and two music starts make four names. Preloading, pausing and resuming add none,
    // and the names are heard even without a device.
    const std::vector<std::string> expected(4, testing_io::kTone);
    EXPECT_EQ(heard, expected);
    // The recorder refers to the local vector, so it is taken out before that vector is destroyed.
    audio.setRecorder({});
}

TEST(AudioTest, PlaysEffectsAndMusicOnTheDummyDevice) {
    SoundFolder folder("dummy");
    LogCapture log;
    ASSERT_TRUE(engine::Audio::instance().open());
    playTheUsualThings(true);
    EXPECT_TRUE(log.lines().empty());
    engine::Audio::instance().close();
}

TEST(AudioTest, MoreEffectsThanChannelsTakeTheOldestOnesWhileTheMixerPlaysThem) {
    // Each play decodes its own copy, which its channel holds while it plays: the mixer must never read one that
    // was freed (the sanitizer runs watch the mixer's thread).
    SoundFolder folder("dummy");
    auto& audio = engine::Audio::instance();
    ASSERT_TRUE(audio.open());
    std::vector<int> ids;
    // Even plays loop, so 20 of the 40 do not end by themselves and keep their channels busy for
    // the later plays to take.
    for (int i = 0; i < 40; ++i) {
        ids.push_back(audio.playEffect(testing_io::kTone, i % 2 == 0));
        ASSERT_NE(ids.back(), 0) << "play " << i;
        if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    for (int id : ids)
        audio.stopEffect(id);
    EXPECT_NE(audio.playEffect(testing_io::kTone), 0);
    audio.close();
}

TEST(AudioTest, WithoutADeviceEverythingPlaysOnInSilence) {
    SoundFolder folder("no-such-driver");
    LogCapture log;
    EXPECT_FALSE(engine::Audio::instance().open());
    // The failed open writes one line, and the whole script after it must not add a second.
    EXPECT_EQ(log.lines().size(), 1u);
    playTheUsualThings(false);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioTest, ABadOrMissingFileIsReportedOnceAndPlaysNothing) {
    SoundFolder folder("dummy");
    auto& audio = engine::Audio::instance();
    ASSERT_TRUE(audio.open());
    LogCapture log;
    for (const char* file : {testing_io::kCorrupt, testing_io::kNotSound, testing_io::kMissing}) {
        SCOPED_TRACE(file);
        // The preload already meets the bad file, so three attempts together must leave one line.
        audio.preloadEffect(file);
        EXPECT_EQ(audio.playEffect(file), 0);
        EXPECT_EQ(audio.playEffect(file), 0);
        EXPECT_EQ(log.count(file), 1u);
    }
    audio.playMusic(testing_io::kTone);
    // Asking for a missing tune ends the one that was playing.
    audio.playMusic(testing_io::kMissing);
    EXPECT_FALSE(audio.isMusicPlaying());
    // The good file still plays after the bad ones.
    EXPECT_NE(audio.playEffect(testing_io::kTone), 0);
    audio.close();
}

}  // namespace
