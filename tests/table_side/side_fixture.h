/// A phone-shaped offscreen frame with the game's own assets and table sheets, and the application object
/// seated by hand at a table of a room: users put at chairs with their status and money. Table layouts are
/// loaded and turned as the table scenes turn them; touches go through the real input path.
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
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/widget.h"
#include "hall/lobby/lobby_widgets.h"
#include "platform/text_convert.h"
#include "support/gl_test.h"
#include "table/model/game_data.h"

namespace sidetest {

inline std::string gbk(const std::string& utf8) {
    return string_util::utf8ToGbk(utf8).value_or(std::string());
}

inline constexpr const char* kTableSheets[] = {"shouyou/shouyou0.plist", "shouyouStart/shouyouStart0.plist",
                                               "Game/Start/Playing.plist", "Game/Start/ResultPoints.plist",
                                               "Game/Start/Expression.plist"};

class SideTest : public engine::testing::GlTest {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr std::uint32_t kOwnId = 10001;
    static constexpr std::uint16_t kTable = 3;

    explicit SideTest(engine::Size frame = {720, 1280})
        : GlTest(frame, {AppDelegate::kDesignWidth, AppDelegate::kDesignHeight}), frame_(frame) {}

    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        GlTest::SetUp();
        engine::Files::setSearchPath({assetFolder(), MAHJONG_SOURCE_ASSETS, MAHJONG_ASSETS});
        engine::Settings::instance().open({});
        applink::reset();
        applink::setHorizontalBias(ComputeHorizontalBias(frame_.width, frame_.height));
        CClassUtils::Init();
        for (const char* sheet : kTableSheets)
            ASSERT_TRUE(engine::Director::instance().spriteFrames().addSheet(sheet)) << sheet;
        CGameApp& game = app();
        Varnesk::GameTotalInfo beans;
        beans.nServerID = 101;
        beans.gameInfo.nGameType = 0;
        Varnesk::GameTotalInfo points;
        points.nServerID = 104;
        points.gameInfo.nGameType = 1;
        game.vecGameList = {beans, points};
        game.nSelServerID = 101;
        game.nTableInfoCursor = 1000;  // every table is known: nothing is asked for
        game.loginAck.nUserID = kOwnId;
        game.lobbyUser.nUserID = kOwnId;
        game.lobbyUser.wHeadID = 3;
        game.lobbyUser.strNickName = "我自己";
        game.eLoginState = LoginState_InTable;
    }

    void TearDown() override {
        CGameApp& game = app();
        game.mapTables.clear();
        game.mapRoomUsers.clear();
        game.vecGameList.clear();
        game.nSelServerID = game.nSelRoomID = game.nTableID = game.nChairID = -1;
        game.bBrokenGame = false;
        game.setbGameAgain(false);
        game.setbVisitor(false);
        game.setpoint(0);
        game.eLoginState = LoginState_Idle;
        CGameData::DestroyInst();
        CClassUtils::ClearClassPool();
        applink::reset();
        GlTest::TearDown();
    }

    static CGameApp& app() { return *CGameApp::Inst(); }

    /// Puts a user at a chair of the own table, as the room's user list and table records hold him.
    Varnesk::stGameUser& seat(std::uint32_t id, std::uint8_t chair, std::uint32_t status, const std::string& name,
                              std::int64_t gold = 20000, std::uint16_t head = 1) {
        Varnesk::stGameUser& user = app().mapRoomUsers[id];
        user.nUserID = id;
        user.byTableID = static_cast<std::uint8_t>(kTable);
        user.byChairID = chair;
        user.nStatus = status;
        user.strNickName = name;  // the message handlers store nicknames in UTF-8
        user.llGold = gold;
        user.wHeadID = head;
        std::vector<Varnesk::stGameUser*>& users = app().mapTables[kTable].vecUsers;
        if (std::find(users.begin(), users.end(), &user) == users.end()) users.push_back(&user);
        if (id == kOwnId) {
            app().nTableID = static_cast<std::int16_t>(kTable);
            app().nChairID = chair;
        }
        return user;
    }

    /// A table layout turned into the portrait frame and added to the running scene.
    engine::Widget* addLayout(const char* name) {
        engine::Widget* layout = engine::LayoutLoader::load(name);
        if (!layout) return nullptr;
        lobby_widgets::TurnIntoFrame(layout);
        scene()->addChild(layout);
        drawFrame();
        return layout;
    }

    /// The one-button box's text, or empty when none is up.
    static std::string boxText() {
        engine::Widget* box = CPopupBox::GetInst().GetBox(CPopupBox::Direction_Hor);
        if (!box || !box->parent()) return {};
        engine::Widget* content = box->findByName("Label_Content");
        return content ? content->inspectText() : std::string();
    }
    static void closeBox() {
        if (engine::Widget* box = CPopupBox::GetInst().GetBox(CPopupBox::Direction_Hor)) box->removeFromParent();
    }

    /// Runs the clock on by `seconds` in frames of `step`; long waits take coarser frames.
    void advance(float seconds, float step = kFrame) {
        for (float done = 0; done < seconds - 1e-4f; done += step)
            drawFrame(step);
    }

    void tap(const engine::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        drawFrame();
        const engine::Rect area = widget->worldRect();
        const engine::Vec2 at{area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
        engine::Director::instance().events().touchBegan(1, at);
        engine::Director::instance().events().touchEnded(1, at);
        drawFrame();
    }

    /// Writes the frame as a PNG into $MAHJONG_SHOTS, when that is set, for looking at.
    void shot(const std::string& name) {
        drawFrame();
        const char* folder = std::getenv("MAHJONG_SHOTS");
        if (!folder) return;
        std::vector<std::uint8_t> rgba = surface().readPixels();
        const int w = static_cast<int>(frame_.width);
        const int h = static_cast<int>(frame_.height);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(picture, nullptr);
        IMG_SavePNG(picture, (std::string(folder) + "/" + name + ".png").c_str());
        SDL_FreeSurface(picture);
    }

    engine::Size frame_;
};

/// A main table's layout as far as the chat and the frames go: the felt, the seat frames, the bubbles and the
/// chat panel, composed from the same includes.
inline constexpr const char* kChatTableLayout = R"(<layout>
  <panel name="Panel_Table" width="960" height="640">
    <image picture="kit/felt_landscape.jpg" x="480" y="320" width="1500" height="800"/>
    <panel name="Panel_TableUserData" width="960" height="640">
      <include file="shouyouStart/TableSeats"/>
    </panel>
    <include file="shouyouStart/ChatBubbles"/>
    <include file="shouyouStart/TableChat"/>
  </panel>
</layout>)";

/// The text a widget shows, or "" for a widget that is missing or hidden.
inline std::string shown(const engine::Widget* root, const std::string& name) {
    const engine::Widget* widget = root ? root->findByName(name) : nullptr;
    if (!widget || !widget->isVisibleOnScreen()) return {};
    return widget->inspectText();
}

inline bool visible(const engine::Widget* root, const std::string& name) {
    const engine::Widget* widget = root ? root->findByName(name) : nullptr;
    return widget && widget->isVisibleOnScreen();
}

}  // namespace sidetest
