/// A table layout on a portrait screen with the table sheet loaded: a plain node of 1280 x 720 turned a quarter
/// turn, as the table scene turns its layout, with the table's base point at its centre. Operations the table
/// sends are collected instead of going out.
#pragma once

#include <cmath>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "core/game_app.h"
#include "engine/io/settings.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "support/gl_test.h"
#include "table/model/game_data.h"

class TableFixture : public engine::testing::GlTest {
protected:
    using Op = std::tuple<int, int, int>;
    static constexpr engine::Size kLayoutSize{1280, 720};

    TableFixture() : GlTest({720, 1280}, {720, 1280}) {}

    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        GlTest::SetUp();
        engine::Files::setSearchPath({assetFolder(), MAHJONG_ASSETS});
        ASSERT_TRUE(engine::Director::instance().spriteFrames().addSheet("Game/Start/Playing.plist"));
        layout = engine::Node::create();
        layout->setContentSize(kLayoutSize);
        layout->setAnchorPoint({0.5f, 0.5f});
        layout->setPosition(360, 640);
        layout->setRotation(90);
        scene()->addChild(layout);
        data().setstdPoint({kLayoutSize.width / 2, kLayoutSize.height / 2});
        data().SetOpSender(
            [this](char tile, int op, int serial) { sent.emplace_back(static_cast<std::uint8_t>(tile), op, serial); });
        engine::Settings::instance().setBool("click", true);
        CGameApp* app = CGameApp::Inst();
        app->setbVisitor(false);
        app->lstRecentTags.clear();
        app->InitCTouchData();
    }

    void TearDown() override {
        layout = nullptr;
        CGameData::DestroyInst();
        GlTest::TearDown();
    }

    static CGameData& data() { return *CGameData::GetInst(); }

    engine::Sprite* tile(int tag) const { return dynamic_cast<engine::Sprite*>(layout->childByTag(tag)); }
    /// The face of a tile: its one child sprite.
    static engine::Sprite* face(engine::Node* body) {
        return body && body->childCount() == 1 ? dynamic_cast<engine::Sprite*>(body->children()[0]) : nullptr;
    }

    /// Runs the clock on by `seconds` of action time in small frames. An action started since the last frame
    /// takes its first step with no time, hence the one frame more.
    void run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / 0.05f)) + 1;
        for (int i = 0; i < frames; ++i)
            drawFrame(0.05f);
    }

    // Touches at points of the layout, through the dispatcher as the input layer sends them.
    engine::Vec2 onScreen(engine::Vec2 local) const { return layout->convertToWorldSpace(local); }
    void press(engine::Vec2 local) { engine::Director::instance().events().touchBegan(1, onScreen(local)); }
    void move(engine::Vec2 local) { engine::Director::instance().events().touchMoved(1, onScreen(local)); }
    void release(engine::Vec2 local) { engine::Director::instance().events().touchEnded(1, onScreen(local)); }
    void tap(engine::Vec2 local) {
        press(local);
        release(local);
    }
    /// A point well inside a tile, in the layout's coordinates.
    engine::Vec2 centreOf(int tag) const {
        engine::Node* t = layout->childByTag(tag);
        return layout->convertToNodeSpace(t->convertToWorldSpace({32, 48}));
    }

    engine::Ref<engine::Node> layout;
    std::vector<Op> sent;
};
