/// A phone-shaped offscreen frame with the game's own assets and the application object filled by hand: a game
/// list of servers with rooms, a selected room with tables and users. Touches go through the real input path;
/// frames can be saved for looking at.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "core/app/app_delegate.h"
#include "core/app/app_object_link.h"
#include "core/app/class_utils.h"
#include "core/game_app.h"
#include "core/popups/popup_box.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/ui/widget.h"
#include "platform/text_convert.h"
#include "support/gl_test.h"

namespace lobbytest {

// One room as a test writes it, with its name in UTF-8; server() converts it to the GBK that the
// game list holds.
struct RoomSpec {
    std::int8_t id;
    const char* name;
    std::uint32_t players;
};

// Text that cannot be converted becomes an empty string, so a mistyped name shows up as a blank
// label and not as a crash.
inline std::string gbk(const std::string& utf8) {
    return string_util::utf8ToGbk(utf8).value_or(std::string());
}

// Builds one game-list entry, which the lobby turns into a card. The default of 60 tables makes 59
// the last table index, on which the room tests rely.
inline Varnesk::GameTotalInfo server(std::uint32_t id, const std::string& channel, std::vector<RoomSpec> rooms,
                                     std::uint16_t tables = 60) {
    Varnesk::GameTotalInfo info;
    info.nServerID = id;
    info.wServerPort = 1;
    info.gameInfo.strChannelName = gbk(channel);
    info.gameInfo.llBaseScore = 100;
    info.gameInfo.wTableCount = tables;
    for (const RoomSpec& room : rooms)
        info.vecRooms.push_back({room.id, gbk(room.name), room.players});
    return info;
}

class LobbyTest : public engine::testing::GlTest {
protected:
    static constexpr float kFrame = 1.0f / 60;

    // Takes the frame size in pixels; the design size stays the application's own, so a test class
    // changes the phone's shape by passing another frame.
    explicit LobbyTest(engine::Size frame = {720, 1280})
        : GlTest(frame, {AppDelegate::kDesignWidth, AppDelegate::kDesignHeight}), frame_(frame) {}

    // The order matters: the base class sets up drawing first, the search path comes before
    // anything loads assets, and the bias is set after applink::reset(). The state is put straight
    // to "in lobby" because no login takes place here.
    void SetUp() override {
        GlTest::SetUp();
        engine::Files::setSearchPath({MAHJONG_SOURCE_ASSETS, MAHJONG_ASSETS});
        engine::Settings::instance().open({});
        applink::reset();
        applink::setHorizontalBias(ComputeHorizontalBias(frame_.width, frame_.height));
        CClassUtils::Init();
        CGameApp& game = app();
        game.vecGameList = {
            server(101, "免费场", {{1, "新手一号房", 99}, {2, "新手二号房", 100}, {3, "新手三号房", 199}}),
            server(102, "高分场", {{11, "高分一号房", 200}}),
            server(103, "大师场", {{21, "大师房", 5}}),
            server(104, "积分场", {{31, "积分一号房", 12}, {32, "积分二号房", 0}}),
        };
        game.eLoginState = LoginState_InLobby;
    }

    // The application object is a singleton shared by all tests in the program, so what one test
    // leaves would be seen by the next. Tables go before users because they hold pointers to the
    // user records. nRoomMode is not restored here: a test that changes it must see it back to
    // normal.
    void TearDown() override {
        CGameApp& game = app();
        game.mapTables.clear();
        game.mapRoomUsers.clear();
        game.vecGameList.clear();
        game.nSelServerID = game.nSelRoomID = game.nTableID = game.nChairID = -1;
        game.setbGuest(false);
        game.setShortcutLobby2Game(false);
        game.bBrokenGame = false;
        CClassUtils::ClearClassPool();
        applink::reset();
        GlTest::TearDown();
    }

    static CGameApp& app() { return *CGameApp::Inst(); }
    engine::Scene* running() const { return engine::Director::instance().runningScene(); }

    void advance(float seconds) {
        // Adding 1/60 repeatedly drifts a little, and the 1e-4 keeps that drift from adding an
        // extra frame: 0.5 s is meant to be 30 frames.
        for (float done = 0; done < seconds - 1e-4f; done += kFrame)
            drawFrame(kFrame);
    }

    static engine::Vec2 centreOf(const engine::Widget* widget) {
        const engine::Rect area = widget->worldRect();
        return {area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
    }

    void tap(const engine::Widget* widget) {
        // This ends only tap() and not the calling test, which goes on with the failure recorded.
        ASSERT_NE(widget, nullptr);
        // A frame is drawn first so that the widget's world rectangle is up to date before the
        // touch is aimed at its centre.
        drawFrame();
        const engine::Vec2 at = centreOf(widget);
        engine::Director::instance().events().touchBegan(1, at);
        engine::Director::instance().events().touchEnded(1, at);
    }

    /// Presses at `from`, moves by `by` (design points) over ten frames, and releases.
    void drag(engine::Vec2 from, engine::Vec2 by) {
        engine::EventDispatcher& events = engine::Director::instance().events();
        events.touchBegan(1, from);
        for (int i = 1; i <= 10; ++i) {
            // A frame passes before every move, so the drag has a real speed: {0, 360} goes 36
            // points per frame for a sixth of a second. No frame follows the release; callers
            // advance() to let the snap or glide play out.
            drawFrame(kFrame);
            events.touchMoved(1, from + by * (static_cast<float>(i) / 10));
        }
        events.touchEnded(1, from + by);
    }

    void back() {
        engine::Director::instance().events().dispatchKey(engine::KeyCode::Back, true);
        engine::Director::instance().events().dispatchKey(engine::KeyCode::Back, false);
    }

    /// The one-button landscape box's text, or empty when none is up.
    static std::string boxText() {
        engine::Widget* box = CPopupBox::GetInst().GetBox(CPopupBox::Direction_Hor);
        // A closed box may still exist as an object, so having no parent is what counts as not
        // being up.
        if (!box || !box->parent()) return {};
        engine::Widget* content = box->findByName("Label_Content");
        return content ? content->inspectText() : std::string();
    }

    /// Writes the frame as a PNG into $MAHJONG_SHOTS, when that is set, for looking at.
    void shot(const std::string& name) {
        drawFrame();
        const char* folder = std::getenv("MAHJONG_SHOTS");
        if (!folder) return;
        std::vector<std::uint8_t> rgba = surface().readPixels();
        const int w = static_cast<int>(frame_.width);
        const int h = static_cast<int>(frame_.height);
        // SDL uses the pixels in place and neither copies nor frees them, so rgba must live until
        // the surface is freed. A row is w * 4 bytes, four per pixel.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(picture, nullptr);
        IMG_SavePNG(picture, (std::string(folder) + "/" + name + ".png").c_str());
        SDL_FreeSurface(picture);
    }

    // Frame size in pixels, needed for the horizontal bias in SetUp and for the size of saved
    // pictures.
    engine::Size frame_;
};

}  // namespace lobbytest
