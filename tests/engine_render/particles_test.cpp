/*
 * Runs particle systems read from small plist files and checks their count, their place on the
 * screen and how bad files are refused. The dots neither move nor change colour, so what a test
 * sees depends on the time handed to drawFrame() and on the emitter's position alone.
 */
#include "engine/render/particles.h"

#include "render_fixture.h"

namespace engine::testing {
namespace {

using Particles = GlTest;

// At 1000 a second, a frame of 0.1 s would emit 100 dots, so the limit of 20 is reached in the
// first frame.
constexpr std::string_view kStillRedDots = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>20</integer>
  <key>duration</key><real>0.5</real>
  <key>emissionRate</key><real>1000</real>
  <key>life</key><real>2</real>
  <key>speed</key><real>0</real>
  <key>startSize</key><real>10</real>
  <key>startColor</key><string>#ff0000ff</string>
  <key>endColor</key><string>#ff0000ff</string>
  <key>positionType</key><string>%s</string>
</dict></plist>)";

std::string dots(std::string_view positionType) {
    std::string text(kStillRedDots);
    // Fills in the template's one placeholder. It has to be there, since replace() throws when
    // find() gives npos.
    text.replace(text.find("%s"), 2, positionType);
    return text;
}

TEST_F(Particles, EmitUpToTheirLimitStopAfterTheDurationAndRunOutTheirLife) {
    writeAsset("fx/dots.plist", dots("free"));
    ParticleSystem* system = ParticleSystem::create("fx/dots.plist");
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);
    scene()->addChild(system);
    drawFrame(0.1f);
    EXPECT_EQ(system->particleCount(), 20u);
    EXPECT_TRUE(system->isActive());
    // Now at 0.6 s: past the duration of 0.5 s but well within the life of 2 s, so emission has
    // stopped with the dots still there.
    for (int i = 0; i < 5; ++i)
        drawFrame(0.1f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->particleCount(), 20u);
    // The system removes itself from the scene when it finishes; this reference lets it be read
    // afterwards. 25 more frames bring the clock to 3.1 s, beyond the last dot's life.
    Ref<ParticleSystem> keep = system;
    for (int i = 0; i < 25; ++i)
        drawFrame(0.1f);
    EXPECT_EQ(keep->particleCount(), 0u);
    EXPECT_EQ(keep->parent(), nullptr);
}

TEST_F(Particles, FreeParticlesStayWhereTheyWereBornAndRelativeOnesFollowTheEmitter) {
    for (const char* type : {"free", "relative"}) {
        scene()->removeAllChildren();
        writeAsset("dots.plist", dots(type));
        ParticleSystem* system = ParticleSystem::create("dots.plist");
        ASSERT_NE(system, nullptr);
        system->setPosition(30, 30);
        scene()->addChild(system);
        drawFrame(0.1f);
        system->setPosition(90, 90);
        // The emitter is still active, but its 20 places are taken, so no new dot appears at (90,
        // 90) to blur the difference between the types.
        drawFrame(0.01f);
        const bool free = std::string_view(type) == "free";
        EXPECT_TRUE(near(pixelAt({30, 30}), free ? kRed : kBlack)) << type;
        EXPECT_TRUE(near(pixelAt({90, 90}), free ? kBlack : kRed)) << type;
    }
}

TEST_F(Particles, ABadParticleFileGivesNullAndOneLine) {
    writeAsset("broken.plist", "<plist><dict><key>life</key></dict></plist>");
    writeAsset("lifeless.plist", "<plist><dict><key>life</key><real>0</real></dict></plist>");
    for (std::string_view file : {"broken.plist", "lifeless.plist", "absent.plist"}) {
        // Cleared for each file, so that one failure's line is not counted for the next.
        logLines.clear();
        EXPECT_EQ(ParticleSystem::create(file), nullptr) << file;
        ASSERT_EQ(logLines.size(), 1u) << file;
        EXPECT_NE(logLines[0].find(file), std::string::npos) << logLines[0];
    }
}

}  // namespace
}  // namespace engine::testing
