// The record of missing assets: a file or sound that is not there is kept once by kind and name, while a file
// that is there, or one that is there but broken, is not a miss.
#include "engine/base/asset_misses.h"

#include <gtest/gtest.h>

#include "engine/io/audio.h"
#include "engine/io/files.h"
#include "engine_io/log_capture.h"
#include "engine_io/sound_folder.h"

namespace {

using engine::AssetKind;
using engine::MissingAsset;

TEST(AssetMisses, KeepsEachMissOnceByKindAndNameAndNothingThatIsThere) {
    testing_io::SoundFolder folder("dummy");
    auto& audio = engine::Audio::instance();
    ASSERT_TRUE(audio.open());
    testing_io::LogCapture log;
    engine::clearMissingAssets();

    EXPECT_TRUE(engine::Files::readText(testing_io::kNotSound));
    EXPECT_FALSE(engine::Files::readText("layouts/nowhere.xml"));
    EXPECT_FALSE(engine::Files::readBytes("layouts/nowhere.xml"));
    audio.playEffect(testing_io::kCorrupt);
    audio.playEffect(testing_io::kMissing);
    audio.playEffect(testing_io::kMissing);
    EXPECT_EQ(engine::missingAssets(), (std::vector<MissingAsset>{{AssetKind::File, "layouts/nowhere.xml"},
                                                                  {AssetKind::Sound, testing_io::kMissing}}));
    // Each miss still says so in the log.
    EXPECT_EQ(log.count("layouts/nowhere.xml"), 2u);
    EXPECT_EQ(log.count(testing_io::kMissing), 1u);

    engine::clearMissingAssets();
    EXPECT_TRUE(engine::missingAssets().empty());
    audio.close();
}

}  // namespace
