/*
 * Builds the lobby scene, turning the app's list of game servers into a row of panels in a scroll
 * view and turning taps on rooms or quick start into game logins. init loads the layout and wires
 * it once, and FillDataToHallUI then rebuilds the panels from the current list. Scroll events
 * drive the panel scales through the pure functions in the carousel namespace, and the end of a
 * drag snaps to one panel. The selected panel and its index are shared by snapping, quick start
 * and the setting saved on exit. Event listeners live from onEnter to onExit, and the app's login
 * state decides which request a tap sends.
 */
#include "hall/lobby/lobby_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "core/effects/ui_action_effect.h"
#include "core/game_app.h"
#include "core/game_app_logic.h"
#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/settings_panel/set_mod.h"
#include "core/sound/play_sound.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/base/log.h"
#include "engine/io/settings.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "hall/bulletin/bulletin_ui.h"
#include "hall/lobby/lobby_widgets.h"
#include "hall/title/user_title.h"
#include "hall/widgets/scroll_view_ex.h"
#include "hall/widgets/scroll_view_ex_reader.h"
#include "net/msg_handler.h"
#include "platform/text_convert.h"
#include "table/model/game_data.h"

namespace {

struct ChannelClue {
    std::string_view clue;
    int type;
};
// Searched from the top, so a name that contains two of these clues takes the type of the earlier
// entry.
constexpr ChannelClue kChannelClues[] = {
    {"strFreeField", ChannelType_Free},      {"strHighScoreField", ChannelType_HighScore},
    {"strMasterField", ChannelType_Master},  {"strScoreField", ChannelType_Score},
    {"strWeekMatch", ChannelType_WeekMatch}, {"strChallengeMatch", ChannelType_Challenge},
};

struct ChannelLook {
    std::string_view panel;
    std::string_view roomNormal;
    std::string_view roomPressed;
};
// Indexed by channel type, so the rows must keep the order of the EChannelType values: row 0 is
// the free channel, row 5 the challenge.
constexpr std::array<ChannelLook, 6> kChannelLooks = {{
    {"hall_0012_jifen.png", "hall_0012_jifenkuang1.png", "hall_0012_jifenkuang2.png"},
    {"hall_0010_chuji.png", "hall_0010_chujikuang1.png", "hall_0010_chujikuang2.png"},
    {"hall_0009_zhongji.png", "hall_0009_zhongjikuang1.png", "hall_0009_zhongjikuang2.png"},
    {"hall_0008_gaoji.png", "hall_0008_gaojikuang1.png", "hall_0008_gaojikuang2.png"},
    {"hall_0013_zhousai.png", "hall_0013_zhousaikuang1.png", "hall_0013_zhousaikuang2.png"},
    {"hall_0014_tiaozhansai.png", "hall_0014_tiaozhansaikuang1.png", "hall_0014_tiaozhansaikuang2.png"},
}};

// Clamping keeps an unexpected type inside the table: -1 gets the first look and 9 gets the last.
const ChannelLook& lookOf(int type) {
    return kChannelLooks[static_cast<std::size_t>(std::clamp(type, 0, static_cast<int>(kChannelLooks.size()) - 1))];
}

struct ResultClue {
    EGameLoginResult result;
    std::string_view clue;
};
// Pairs each refusal code with the key of its message. OnGameLoginResult falls back to
// kUnknownError for a code that is not listed, so a new refusal needs a row here to get its own
// text.
constexpr ResultClue kGameLoginRefusals[] = {
    {GameLogin_RepeatLoad, "strRepeatLoad"},
    {GameLogin_RoomFull, "strRoomFull"},
    {GameLogin_IllLoad, "strIllLoad"},
    {GameLogin_ForbidEnter, "strForbidEnter"},
    {GameLogin_SystemRepair, "strSystemRepair"},
    {GameLogin_SystemBusy, "strSystemBusy"},
    {GameLogin_GuestForbidEnter, "strGuestForbidEnter"},
};
constexpr std::string_view kUnknownError = "Unknown error!";

// Must equal the factor written out in RoomButtonValue, because OnRoomButton splits with this one
// what that function packed.
constexpr std::int64_t kServerFactor = 100000;
constexpr unsigned kAnyRoom = static_cast<unsigned>(-1);
constexpr float kPanelGap = 120;        // between two panels at the small scale
constexpr float kTemplateLift = 50;     // the template sits this much higher than drawn
// ScalePanel and the zoom effects share this value, so both ways of resizing a panel hold the same
// point still.
constexpr float kFixedPointDrop = 100;  // the panel's fixed point lies this far below its centre
constexpr float kSnapSeconds = 0.2f;
constexpr float kZoomSeconds = 0.1f;
// Player counts at which a room's badge changes: below 100 good, 100 to 199 crowded, 200 and up
// hot.
constexpr int kBusyGood = 100;
constexpr int kBusyCrowded = 200;

CGameApp& app() {
    return *CGameApp::Inst();
}

void showHoldOn(bool show) {
    CHoldOnLayer::GetInst().ShowHoldLayer(nullptr, show);
}

// Text that cannot be converted becomes an empty string, so a broken channel name matches no clue
// and counts as a free channel.
std::string utf8Of(const std::string& gbk) {
    return string_util::gbkToUtf8(gbk).value_or(std::string());
}

}  // namespace

// File-scope helpers ---------------------------------------------------------------------------------------------

int GetChannelTypeByName(const std::string& name) {
    for (const ChannelClue& entry : kChannelClues) {
        const std::string clue = app().GetClue(std::string(entry.clue));
        // An empty clue has to be skipped, because find reports an empty string as present in any
        // name and the first such entry would claim every channel.
        if (!clue.empty() && name.find(clue) != std::string::npos) return entry.type;
    }
    return ChannelType_Free;
}

int GetFieldType(const std::string& name) {
    auto contains = [&name](const char* key) {
        const std::string clue = app().GetClue(key);
        return !clue.empty() && name.find(clue) != std::string::npos;
    };
    // The repeat clue is tested first, so a name that contains both clues yields 3.
    if (contains("strRepeatField")) return 3;
    if (contains("strNoCheatField")) return 2;
    return 1;
}

// The pointer leads into the app's own list and is good only until that list changes, so use it at
// once and don't store it. When several servers share a type, the first in list order is returned.
Varnesk::GameTotalInfo* GetGameInfoByType(int type) {
    for (Varnesk::GameTotalInfo& server : app().vecGameList)
        if (GetChannelTypeByName(utf8Of(server.gameInfo.strChannelName)) == type) return &server;
    return nullptr;
}

const char* GetHeadIcon(std::uint16_t id) {
    constexpr std::uint16_t kFirstHead = 1;
    constexpr std::uint16_t kLastHead = 10;
    // The returned pointer refers to this static string, so the next call overwrites the text.
    // Callers must use or copy it before asking for another icon.
    static std::string path;
    path = fmt::format("avatar/{}.jpg", id >= kFirstHead && id <= kLastHead ? id : 0);
    return path.c_str();
}

namespace carousel {

float ScrollFraction(float innerX, float innerWidth, float viewWidth) {
    // The inner container's x runs from 0 down to -range as the view scrolls right. With a content
    // width of 1600 in a view of 1000 the range is 600, so x = -300 gives 0.5. Overscroll at
    // either end is clamped.
    const float range = innerWidth - viewWidth;
    if (range <= 0) return 0;
    return std::clamp(innerX / -range, 0.0f, 1.0f);
}

int SnapIndex(float fraction, int count) {
    if (count <= 0) return 0;
    // Cuts the scroll range into count equal bands. With 4 panels, 0.5 gives index 2, and 1.0
    // gives 4, which the clamp brings back to 3. A position from PercentOfPanel maps back to its
    // own panel: panel 1 of 4 rests at 0.333, which lands in band 1.
    return std::clamp(static_cast<int>(std::floor(fraction * static_cast<float>(count))), 0, count - 1);
}

float PercentOfPanel(int index, int count) {
    // Panels are spread evenly from 0 to 100, so index 2 of 5 gives 50. The divisor is kept at 1
    // or more, so a single panel gives 0 instead of dividing by zero.
    return static_cast<float>(index) * 100.0f / static_cast<float>(std::max(count - 1, 1));
}

Scales ScalesAt(float fraction, int count) {
    Scales result;
    if (count <= 0) return result;
    // Position counts in panels: its whole part picks the left panel and the rest is shared
    // between that panel and the next. With 4 panels and a fraction of 0.5, position is 1.5, so
    // panels 1 and 2 both get 0.65 + 0.35 * 0.5 = 0.825.
    const float position = fraction * static_cast<float>(count - 1);
    const int j = std::clamp(static_cast<int>(std::floor(position)), 0, count - 1);
    result.first = j;
    // At the right end there is no next panel, so the defaults stand: the last panel at full scale
    // and second at -1, which matches no index.
    if (j >= count - 1) return result;
    const float t = static_cast<float>(j + 1) - position;
    result.firstScale = kSmallScale + kScaleRange * t;
    result.second = j + 1;
    result.secondScale = kSmallScale + kScaleRange * (1 - t);
    return result;
}

std::uint8_t MaskOpacity(float scale) {
    // Runs from 0 at full scale to 255 at the small scale; halfway, at 0.825, it is about 127. The
    // clamp keeps the cast in range for scales outside those two.
    const float opacity = (1 - scale) / kScaleRange * 255;
    return static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 255.0f));
}

}  // namespace carousel

// The scene ------------------------------------------------------------------------------------------------------

CLobbyScene* CLobbyScene::Create() {
    auto* scene = engine::make<CLobbyScene>();
    return scene->init() ? scene : nullptr;
}

CLobbyScene::~CLobbyScene() {
    layout_.reset();
    _hostRoomPanel.reset();
    _hostRoomPanelIdx = 0;
    roomPanelsList.clear();
    title_.reset();
}

bool CLobbyScene::init() {
    if (!CBaseScene::init()) return false;
    setTag(kTag);
    setTurned(true);
    // The sheet has to be added before ShowHallUI, whose panels and room buttons take their
    // pictures from sprite frames by name.
    engine::Director::instance().spriteFrames().addSheet(kChannelSheet);
    CGameAppLogic::Inst()->nRoomMode = RoomMode_Normal;
    ShowHallUI();
    // ShowHallUI returns nothing and reports failure by leaving layout_ empty. The settings and
    // bulletin are attached to that layout, so they come after this test.
    if (!layout_) return false;
    ShowSettingUI();
    ShowBulletinUI();
    return true;
}

void CLobbyScene::ShowBulletinUI() {
    CBulletinUI::AttachTo(layout_.get(), kBulletinZOrder, kBulletinPosition, kBulletinScale);
}

void CLobbyScene::ShowHallUI() {
    // Registered before the layout is loaded, since the carousel is looked up below as a
    // ScrollViewEx and must have been created as one.
    ScrollViewExReader::getInstance().registerType();
    if (!layout_) {
        layout_ = engine::LayoutLoader::load(kLayoutName);
        if (!layout_) return;
        lobby_widgets::TurnIntoFrame(layout_.get());
    }
    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    keys->onReleased = [](engine::KeyCode key, engine::Event*) {
        if (key != engine::KeyCode::Back) return;
        // A lost session's box leads to the login and must be answered; leaving for the hall would drop it.
        if (CGameData::GetInst()->getDiscntState() && CPopupBox::GetInst().IsPopupBoxShow()) return;
        showHoldOn(true);
        app().EnterHallGameListUI();
    };
    engine::Director::instance().events().addListener(keys, layout_.get());

    title_ = std::make_shared<CUserTitle>();
    title_->SetMode(CUserTitle::Mode_Lobby);
    title_->InitUI(layout_.get());
    title_->SetBtnTaskVisible(false);

    // This block must run only once per scene: a second pass would lift the template by another
    // kTemplateLift and hook up the quick-start button again.
    if (!built_) {
        engine::Widget* hall = layout_->findByName("Panel_Hall");
        engine::Widget* quick = hall ? hall->findByName("Button_kuaisukaishi") : nullptr;
        auto* scroll = hall ? hall->findByName<ScrollViewEx>("ArenaScrollView") : nullptr;
        engine::Widget* panel = scroll ? scroll->findByName("Panel_Xinshouchang") : nullptr;
        // The panel is null whenever the hall or the scroll view is, so these two tests cover all
        // four lookups. Dropping the layout makes init fail.
        if (!quick || !panel) {
            engine::logError("lobby layout '{}' lacks its quick-start button, carousel or panel", kLayoutName);
            layout_.reset();
            return;
        }
        lobby_widgets::OnTap(quick, [this](engine::Widget* button) { OnQuickStart(button); });
        arenaScroll_ = scroll;
        // A flick would carry the carousel past several panels; it moves only with the finger and by snaps.
        scroll->setInertiaEnabled(false);
        // The template is only a pattern for cloning and stays hidden; FillDataToHallUI shows each
        // clone itself.
        panel->setVisible(false);
        panel->setPosition(panel->position() + engine::Vec2{0, kTemplateLift});
        gameSetPanelWidth = panel->contentSize().width * carousel::kSmallScale;
        gameSetPanelPadding = panel->position().x;
        AddNode(LayerType_Main, layout_.get());
        built_ = true;
    }
    layout_->setVisible(true);
    FillDataToHallUI();
}

void CLobbyScene::ShowSettingUI() {
    engine::Widget* setting = engine::LayoutLoader::load(kSettingLayoutName);
    // A missing settings layout is tolerated: the scene still starts, just without that panel.
    if (!setting || !layout_) return;
    layout_->addChild(setting, kSettingZOrder);
    CSetMod::GetInst().InitUI(setting);
}

// Rebuilds the carousel from the app's game list. It runs at start-up and again on game list
// updates, so it must cope with panels left from an earlier fill.
void CLobbyScene::FillDataToHallUI() {
    ScrollViewEx* scroll = arenaScroll_.get();
    if (!layout_ || !scroll) return;
    engine::Widget* templ = scroll->findByName("Panel_Xinshouchang");
    if (!templ) return;
    scroll->addEventListener([this](engine::Object*, ScrollViewEx::EventType type) {
        ScrollViewEx* view = arenaScroll_.get();
        if (!view) return;
        if (type == ScrollViewEx::EventType::Scrolling) {
            AnimGamesetPanelByScrollPos();
        } else if (type == ScrollViewEx::EventType::Released && !view->GetAutoScroll()) {
            // Snaps only if the view is not already scrolling by itself, so a scroll in progress
            // is not replaced by a second one.
            AnimGamesetPanelByScrollPos();
            GetGamePanelByScroll();
        }
    });

    engine::Vec2 pos = templ->position();
    // The first panel stands one step to the right of the template. With a template 400 wide at x
    // = 50, the scaled width is 260 and the step 380, so panels start at 430, 810 and 1190.
    pos.x += gameSetPanelWidth + kPanelGap;
    // The template stays: only the panels made from it go.
    for (const engine::Ref<engine::Widget>& panel : roomPanelsList)
        panel->removeFromParent();
    roomPanelsList.clear();
    _hostRoomPanel.reset();

    const bool guest = app().getbGuest();
    for (const Varnesk::GameTotalInfo& server : app().vecGameList) {
        const int type = GetChannelTypeByName(utf8Of(server.gameInfo.strChannelName));
        // Guests get only score channels, so a panel's index need not match the server's index in
        // the game list. Code that starts from a panel must go through its tag, as OnQuickStart
        // does.
        if (guest && type != ChannelType_Score) continue;
        engine::Widget* panel = templ->clone();
        if (!panel) continue;
        // Each fill looks the template up by name, so a panel made from it must not keep that name
        // or it could be found in the template's place.
        panel->setName("");
        // The tag carries the channel type, from which OnQuickStart finds the server again.
        panel->setTag(type);
        panel->setScale(carousel::kSmallScale);
        if (auto* card = dynamic_cast<engine::Panel*>(panel))
            card->setBackgroundPicture(lookOf(type).panel, engine::PictureSource::Frame);
        scroll->innerContainer()->addChild(panel, templ->localZOrder());
        roomPanelsList.emplace_back(panel);
        FillGameInfoToRoomUI(server, panel, type);
        panel->setPosition(pos);
        panel->setVisible(true);
        pos.x += gameSetPanelWidth + kPanelGap;
    }

    const engine::Size view = scroll->contentSize();
    // By now pos.x lies one step past the last panel. In the example above, with three panels, it
    // is 1570, and the extra room added for two or more panels makes the width 1570 + 32.5 + 260 =
    // 1862.5, if the view is narrower than 1570.
    engine::Size inner{std::max(view.width, pos.x), std::max(view.height, pos.y)};
    if (roomPanelsList.size() >= 2) inner.width += gameSetPanelPadding * carousel::kSmallScale + gameSetPanelWidth;
    scroll->setInnerContainerSize(inner);

    if (roomPanelsList.empty()) return;
    const int count = static_cast<int>(roomPanelsList.size());
    const int stored = engine::Settings::instance().getInt(kSelectedPanelKey, -1);
    // The index was saved by onExit, perhaps with a longer list. If it is absent or beyond the
    // end, the first panel is selected instead.
    if (stored >= 0 && stored < count) {
        DoRoomSelectZoomEffect(roomPanelsList[static_cast<std::size_t>(stored)].get(), false);
        PerformRoomsMovementAnim(roomPanelsList[static_cast<std::size_t>(stored)].get(), false);
        // The jump runs a snap of its own that also writes the index, so the stored value is set
        // once more.
        _hostRoomPanelIdx = static_cast<unsigned>(stored);
    } else {
        DoRoomSelectZoomEffect(roomPanelsList.front().get(), false);
        PerformRoomsMovementAnim(roomPanelsList.front().get(), true);
    }
    // Brings every new panel's scale and mask in line with the scroll position; until now they all
    // have the small scale.
    AnimGamesetPanelByScrollPos();
}

void CLobbyScene::FillGameInfoToRoomUI(const Varnesk::GameTotalInfo& server, engine::Widget* panel, int type) {
    if (engine::Widget* cover = panel->findByName("Button_touming")) {
        cover->setVisible(true);
        // The handler hangs on a child of this panel, so it holds the panel weakly: a strong
        // reference would form a cycle and keep a replaced panel alive.
        engine::Weak<engine::Widget> self(panel);
        lobby_widgets::OnTap(cover, [this, self](engine::Widget*) {
            // Ignored while a game login is under way, so the selection that quick start reads
            // does not move during it.
            if (app().eLoginState != LoginState_InLobby || !self) return;
            DoRoomUnselectEffect(false);
            DoRoomSelectZoomEffect(self.get(), false);
            PerformRoomsMovementAnim(self.get(), true);
        });
    }

    std::uint32_t online = 0;
    for (const Varnesk::RoomInfo& room : server.vecRooms)
        online += room.nUserCount;
    if (auto* label = panel->findByName<engine::AtlasText>("AtlasLabel_zaixianshuzi"))
        label->setString(fmt::format("{}", online));
    if (auto* label = panel->findByName<engine::AtlasText>("AtlasLabel_difen_num")) {
        label->setString(fmt::format("{}", server.gameInfo.llBaseScore));
        if (type == ChannelType_WeekMatch) label->setVisible(false);
    }
    if (type == ChannelType_WeekMatch)
        if (engine::Widget* base = panel->findByName("Image_difen")) base->setVisible(false);

    auto* list = panel->findByName<engine::ListView>("RoomListView");
    if (!list) return;
    // Held by a strong reference because removeAllItems takes the template row out of the list,
    // and it is still needed for cloning.
    engine::Ref<engine::Widget> room(list->findByName("RoomTemp"));
    list->removeAllItems();
    if (!room) return;
    const ChannelLook& look = lookOf(type);
    int index = 1;
    for (const Varnesk::RoomInfo& info : server.vecRooms) {
        engine::Widget* item = room->clone();
        if (!item) return;
        auto* button = item->findByName<engine::Button>("Button_fangjian1");
        engine::Widget* good = item->findByName("Image_lianghao3");
        engine::Widget* crowded = item->findByName("Image_yongji2");
        engine::Widget* hot = item->findByName("Image_huobao1");
        auto* name = item->findByName<engine::Text>("RoomName");
        // The rows are clones of one template, so a widget missing here would be missing from the
        // others too, and the filling stops.
        if (!button || !good || !crowded || !hot || !name) return;
        item->setName(fmt::format("image_{}", index));
        item->setVisible(true);
        // Server 12 and room 3 are packed as 1200003. OnRoomButton gets 12 back by division and 3
        // as the remainder.
        button->setUserValue(RoomButtonValue(server.nServerID, info.byRoomID));
        button->loadPictures(look.roomNormal, look.roomPressed, {}, engine::PictureSource::Frame);
        lobby_widgets::OnTap(button, [this](engine::Widget* sender) { OnRoomButton(sender); });
        // All three badges are hidden first so that exactly one shows: 99 players light the good
        // one, 100 the crowded one and 200 the hot one.
        good->setVisible(false);
        crowded->setVisible(false);
        hot->setVisible(false);
        const auto players = static_cast<int>(info.nUserCount);
        (players < kBusyGood ? good : players < kBusyCrowded ? crowded : hot)->setVisible(true);
        name->setString(utf8Of(info.strRoomName));
        list->insertItem(item, index - 1);
        ++index;
    }
}

void CLobbyScene::OnRoomButton(engine::Widget* button) {
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
    showHoldOn(true);
    CGameApp& game = app();
    // A room tap always asks for that room, whatever an earlier quick start left behind.
    game.setShortcutLobby2Game(false);
    if (game.eLoginState == LoginState_ConnectToGame) {
        // A connect that never came through leaves nothing to send the login on: connect afresh.
        game.eLoginState = LoginState_InLobby;
    }
    if (game.eLoginState == LoginState_InLobby) {
        const std::int64_t value = button->userValue();
        game.LoginGame(static_cast<unsigned>(value / kServerFactor), static_cast<unsigned>(value % kServerFactor));
    } else {
        game.LoginToGame();
    }
}

void CLobbyScene::OnQuickStart(engine::Widget* button) {
    if (roomPanelsList.empty()) return;
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
    CUIActionEffect::PlayPressBtnAction(button, false);
    // The index may come from a longer list than the present one, so it is capped at the last
    // panel. The empty list was ruled out above, which keeps size() - 1 from wrapping.
    const std::size_t index = std::min<std::size_t>(_hostRoomPanelIdx, roomPanelsList.size() - 1);
    Varnesk::GameTotalInfo* server = GetGameInfoByType(roomPanelsList[index]->tag());
    // Tested before the hold-on layer goes up, so that giving up here does not leave the layer
    // covering the lobby.
    if (!server) return;
    showHoldOn(true);
    CGameApp& game = app();
    game.setShortcutLobby2Game(true);
    if (game.eLoginState == LoginState_ConnectToGame) game.eLoginState = LoginState_InLobby;
    if (game.eLoginState == LoginState_InLobby)
        game.LoginGame(server->nServerID, kAnyRoom);
    else if (game.eLoginState == LoginState_GameLoginSent)
        game.ShortcutGameInLobby();
}

// The carousel ---------------------------------------------------------------------------------------------------

int CLobbyScene::IndexOfPanel(const engine::Widget* panel) const {
    for (std::size_t i = 0; i < roomPanelsList.size(); ++i)
        if (roomPanelsList[i].get() == panel) return static_cast<int>(i);
    return -1;
}

void CLobbyScene::GetGamePanelByScroll() {
    ScrollViewEx* scroll = arenaScroll_.get();
    if (!scroll || roomPanelsList.empty()) return;
    const float p = carousel::ScrollFraction(scroll->innerContainerPosition().x, scroll->innerContainerSize().width,
                                             scroll->contentSize().width);
    const int k = carousel::SnapIndex(p, static_cast<int>(roomPanelsList.size()));
    // The old panel must be released before the new one is selected: DoRoomUnselectEffect acts on
    // _hostRoomPanel and clears it, so in the reverse order it would undo the new selection.
    DoRoomUnselectEffect(false);
    DoRoomSelectZoomEffect(roomPanelsList[static_cast<std::size_t>(k)].get(), false);
    PerformRoomsMovementAnim(roomPanelsList[static_cast<std::size_t>(k)].get(), true);
}

// Scrolls the panel to the centre and records its index. Without animation it jumps and then calls
// GetGamePanelByScroll, which selects the panel at the new position and calls back here with
// animation on, so the recursion ends after one level.
void CLobbyScene::PerformRoomsMovementAnim(engine::Widget* panel, bool animate) {
    ScrollViewEx* scroll = arenaScroll_.get();
    const int index = IndexOfPanel(panel);
    if (!scroll || index < 0) return;
    const float percent = carousel::PercentOfPanel(index, static_cast<int>(roomPanelsList.size()));
    _hostRoomPanelIdx = static_cast<unsigned>(index);
    if (animate) {
        scroll->scrollToPercentHorizontal(percent, kSnapSeconds);
    } else {
        scroll->jumpToPercentHorizontal(percent);
        GetGamePanelByScroll();
    }
    // The nested snap may have written an index worked out from the scroll position; the panel
    // asked for has the last word.
    _hostRoomPanelIdx = static_cast<unsigned>(index);
}

void CLobbyScene::ScalePanel(engine::Widget* panel, float scale) {
    const float before = panel->scaleX();
    if (before != scale) {
        const engine::Size size = panel->contentSize();
        const engine::Vec2 fixed{size.width / 2, size.height / 2 - kFixedPointDrop};
        // The fixed point appears at position + fixed * scale, so the position must move by fixed
        // times the drop in scale. For a 400 by 600 panel the point is (200, 200); growing from
        // 0.65 to 1 moves the position by -70 on both axes, and the point stays at +130.
        panel->setPosition(panel->position() + fixed * (before - scale));
        panel->setScale(scale);
    }
    // Updated even when the scale is unchanged, because selecting and unselecting switch the
    // mask's visibility on their own.
    if (engine::Widget* mask = panel->findByName("Image_Mask")) {
        mask->setOpacity(carousel::MaskOpacity(scale));
        mask->setVisible(scale < carousel::kMaskVisibleBelow);
    }
}

void CLobbyScene::AnimGamesetPanelByScrollPos() {
    ScrollViewEx* scroll = arenaScroll_.get();
    if (!scroll || roomPanelsList.empty()) return;
    const float p = carousel::ScrollFraction(scroll->innerContainerPosition().x, scroll->innerContainerSize().width,
                                             scroll->contentSize().width);
    const carousel::Scales scales = carousel::ScalesAt(p, static_cast<int>(roomPanelsList.size()));
    for (int i = 0; i < static_cast<int>(roomPanelsList.size()); ++i) {
        // A quick drag can pass a card in one step: every card away from the two decides is small.
        const float scale = i == scales.first    ? scales.firstScale
                            : i == scales.second ? scales.secondScale
                                                 : carousel::kSmallScale;
        ScalePanel(roomPanelsList[static_cast<std::size_t>(i)].get(), scale);
    }
}

// Marks the panel as selected and disables its cover, so a tap on it no longer asks to centre the
// panel. The carousel's own calls pass false for animate and leave the size to ScalePanel.
void CLobbyScene::DoRoomSelectZoomEffect(engine::Widget* panel, bool animate) {
    if (!panel) return;
    _hostRoomPanel = panel;
    if (engine::Widget* mask = panel->findByName("Image_Mask")) mask->setVisible(false);
    if (engine::Widget* cover = panel->findByName("Button_touming")) cover->setEnabled(false);
    if (animate) lobby_widgets::ZoomAbout(panel, 1.0f, kFixedPointDrop, kZoomSeconds);
}

void CLobbyScene::DoRoomUnselectEffect(bool animate) {
    engine::Widget* panel = _hostRoomPanel.get();
    if (!panel) return;
    if (engine::Widget* mask = panel->findByName("Image_Mask")) mask->setVisible(true);
    if (engine::Widget* cover = panel->findByName("Button_touming")) cover->setEnabled(true);
    if (animate) lobby_widgets::ZoomAbout(panel, carousel::kSmallScale, kFixedPointDrop, kZoomSeconds);
    // Cleared last, since the steps above work on the panel it refers to. A second call in a row
    // then finds nothing to do.
    _hostRoomPanel.reset();
}

// Events and lifecycle -------------------------------------------------------------------------------------------

void CLobbyScene::ShowClue(const std::string& text) {
    CPopupBox::GetInst().eDirection = CPopupBox::Direction_Hor;
    CPopupBox::GetInst().ShowPopupBox(layout_.get(), text, nullptr);
}

void CLobbyScene::OnGameLoginResult(int result) {
    if (result == GameLogin_Ok) {
        app().EnterRoom();
        return;
    }
    CGameAppLogic::Inst()->nRoomMode = RoomMode_Normal;
    // A refused quick start must not turn the next room tap into one.
    app().setShortcutLobby2Game(false);
    for (const ResultClue& entry : kGameLoginRefusals) {
        if (entry.result == result) {
            ShowClue(app().GetClue(std::string(entry.clue)));
            return;
        }
    }
    // Reached by codes without a table row, including the -1 that the listener passes when the
    // event carries no value.
    ShowClue(std::string(kUnknownError));
}

void CLobbyScene::ListenEvent() {
    CGameApp& game = app();
    // Every handle goes into listeners_ so that onExit can remove it. Most of the handlers capture
    // this and must not outlive the scene's stay on screen.
    listeners_.push_back(game.ListenEvent(llEvt_Error, [this](engine::CustomEvent* event) {
        CGameApp& current = app();
        current.setShortcutLobby2Game(false);
        // A failed connect to a game server leaves the player in the lobby, free to tap again.
        if (current.eLoginState == LoginState_ConnectToGame) current.eLoginState = LoginState_InLobby;
        const char* text = event ? static_cast<const char*>(event->data()) : nullptr;
        // A std::string may not be built from a null pointer, so an event without text is given an
        // empty one.
        ShowClue(text ? text : "");
    }));
    listeners_.push_back(game.ListenEvent(llEvt_DisConnect, [](engine::CustomEvent*) {
        CGameApp& current = app();
        // The old state is read before it is overwritten, because the hold-on layer is taken down
        // only if a game login had been sent.
        const ELoginState was = current.eLoginState;
        current.eLoginState = LoginState_InLobby;
        if (was == LoginState_GameLoginSent) showHoldOn(false);
    }));
    listeners_.push_back(game.ListenEvent(llEvt_fastJoinGameFormLobby, [this](engine::CustomEvent* event) {
        if (event->valueOr<std::uint32_t>(0) == 0) return;
        app().setShortcutLobby2Game(false);
        ShowClue(app().GetClue("strNotFastJoinGame"));
    }));
    listeners_.push_back(game.ListenEvent(llEvt_LoginGameRlt, [this](engine::CustomEvent* event) {
        OnGameLoginResult(event->valueOr<std::int32_t>(-1));
    }));
    listeners_.push_back(game.ListenEvent(llEvt_UpdateGameList, [this](engine::CustomEvent*) {
        CGameApp& current = app();
        // While a broken game is pending the panels are not refilled; the list update leads
        // straight back to the remembered server and room, provided both are set.
        if (!current.bBrokenGame) {
            FillDataToHallUI();
        } else if (current.nSelServerID != -1 && current.nSelRoomID != -1) {
            showHoldOn(true);
            current.LoginGame(static_cast<unsigned>(current.nSelServerID), static_cast<unsigned>(current.nSelRoomID));
        }
    }));
}

void CLobbyScene::onEnter() {
    CBaseScene::onEnter();
    // Listening starts before the login below, so that its result and any error find a handler.
    ListenEvent();
    CGameApp& game = app();
    // A session lost at a table or in a room is told there, but the way back to the lobby drops that box; the
    // lobby has nothing to offer without a session, so the box that leads to the login is shown again here.
    if (CGameData::GetInst()->getDiscntState())
        CPopupBox::GetInst().ShowPopupBox(this, CGameMsgBoxString::GetContent("strConnectBeak"),
                                          [](engine::Widget*) { CMsgHandler::OnConnectBreakConfirm(); });
    if (game.bBrokenGame && game.nSelServerID != -1 && game.nSelRoomID != -1)
        game.LoginGame(static_cast<unsigned>(game.nSelServerID), static_cast<unsigned>(game.nSelRoomID));
    // Also covers an empty carousel, since index 0 is not below a size of 0.
    if (_hostRoomPanelIdx < roomPanelsList.size())
        PerformRoomsMovementAnim(roomPanelsList[_hostRoomPanelIdx].get(), true);
}

void CLobbyScene::onExit() {
    CBaseScene::onExit();
    for (std::uint64_t handle : listeners_)
        app().RemoveListen(handle);
    listeners_.clear();
    // Read back by FillDataToHallUI, which checks it against the number of panels at that time.
    engine::Settings::instance().setInt(kSelectedPanelKey, static_cast<std::int32_t>(_hostRoomPanelIdx));
    // The tap handlers put this layer up and leave it there, so it is taken down when the lobby
    // gives way to another scene.
    showHoldOn(false);
}

void CLobbyScene::RefreshUserData() {
    engine::Widget* panel = layout_ ? layout_->findByName("Panel_Setting") : nullptr;
    if (!panel) return;
    const Varnesk::stLobbyUser& me = app().lobbyUser;
    if (auto* money = panel->findByName<engine::AtlasText>("AtlasLabel_Youxidou"))
        money->setString(fmt::format("{}", me.llGold));
    // GetHeadIcon's shared buffer is handed over at once, before another call can change it.
    if (auto* head = panel->findByName<engine::Button>("Button_touxiang"))
        head->loadPictures(GetHeadIcon(me.wHeadID), {}, {}, engine::PictureSource::File);
    // Nicknames are stored converted already.
    if (auto* name = panel->findByName<engine::Text>("TextField_Name")) name->setString(me.strNickName);
}

void CLobbyScene::onExitToLogin(float) {
    app().Relogin();
    app().EnterLogin();
}
