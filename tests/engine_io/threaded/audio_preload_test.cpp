/*
 * Runs four threads that preload sounds while the test's own thread plays effects and sets the
 * volume on the same engine::Audio. The workers are joined before the log is counted and the
 * device closed.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/audio.h"
#include "engine_io/log_capture.h"
#include "engine_io/sound_folder.h"

namespace {

// Workers preload while the main thread plays, as the loading screen does.
TEST(AudioPreloadTest, WorkersPreloadWhileTheMainThreadPlays) {
    testing_io::SoundFolder folder("dummy");
    testing_io::LogCapture log;
    auto& audio = engine::Audio::instance();
    ASSERT_TRUE(audio.open());
    constexpr int kWorkers = 4;
    std::vector<std::thread> workers;
    workers.reserve(kWorkers);
    for (int i = 0; i < kWorkers; ++i) {
        workers.emplace_back([&audio, i] {
            audio.preloadEffect(testing_io::kTone);
            // Workers 0 and 2 take the corrupt file, 1 and 3 the missing one. Each bad file is
            // thus tried from two threads and must still be logged once.
            audio.preloadEffect(i % 2 == 0 ? testing_io::kCorrupt : testing_io::kMissing);
            audio.preloadMusic(testing_io::kTone);
        });
    }
    for (int i = 0; i < 20; ++i) {
        audio.playEffect(testing_io::kTone);
        audio.setEffectsVolume(0.5f);
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_NE(audio.playEffect(testing_io::kTone), 0);
    EXPECT_EQ(log.count(testing_io::kCorrupt), 1u);
    EXPECT_EQ(log.count(testing_io::kMissing), 1u);
    audio.close();
}

}  // namespace
