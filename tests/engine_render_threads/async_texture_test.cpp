/*
 * Requests textures through loadAsync, then draws frames until the callbacks have run, since
 * answers are delivered from the frame loop. The cached texture then feeds a sprite, which must
 * still draw after reloadAll has replaced the GL object.
 */
#include <chrono>
#include <thread>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/gl_test.h"

namespace engine::testing {
namespace {

using AsyncTextures = GlTest;

constexpr Color4B kGreen{0, 255, 0, 255};

TEST_F(AsyncTextures, DecodeOnAWorkerComeBackFromTheFrameLoopAndReloadFromTheirFiles) {
    writeSolidPng("a.png", 4, 4, kGreen);
    auto& textures = Director::instance().textures();
    std::vector<Texture*> answers;
    textures.loadAsync("a.png", [&](Texture* t) { answers.push_back(t); });
    textures.loadAsync("a.png", [&](Texture* t) { answers.push_back(t); });
    textures.loadAsync("missing.png", [&](Texture* t) { answers.push_back(t); });
    // The sleep gives the worker time to decode between frames. The cap of 500 frames turns a lost
    // callback into a failed assertion instead of a hang.
    for (int frame = 0; frame < 500 && answers.size() < 3; ++frame) {
        drawFrame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(answers.size(), 3u);
    const auto loaded = std::count(answers.begin(), answers.end(), textures.find("a.png"));
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), nullptr), 1);
    EXPECT_NE(textures.find("a.png"), nullptr);
    EXPECT_EQ(textures.find("a.png")->size(), Size(2, 2));

    // What is cached already is still answered from the frame loop, not at once.
    bool answered = false;
    textures.loadAsync("a.png", [&](Texture* t) { answered = t != nullptr; });
    EXPECT_FALSE(answered);
    drawFrame();
    EXPECT_TRUE(answered);

    Sprite* sprite = Sprite::create("a.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setScale(10);
    sprite->setPosition(64, 64);
    scene()->addChild(sprite);
    // The name is copied before the reload, because the sprite's texture is asked again afterwards
    // and must then report a different one.
    const auto before = sprite->texture()->glName();
    textures.reloadAll();
    EXPECT_NE(sprite->texture()->glName(), before);
    drawFrame();
    EXPECT_TRUE(near(pixelAt({64, 64}), kGreen));
    EXPECT_EQ(sprite->inspectPicture(), "a.png");
}

}  // namespace
}  // namespace engine::testing
