// The table scene's answers to an operation request: the six operation buttons, the countdown and its default,
// the chooser for a chow that can be made in several ways, the kong choice, the side bar and auto play.
#include <cmath>

#include <fmt/format.h>

#include "activities/tasks/task.h"
#include "core/effects/ui_action_effect.h"
#include "core/game_app.h"
#include "core/settings_panel/set_mod.h"
#include "core/sound/play_sound.h"
#include "engine/base/log.h"
#include "engine/io/settings.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/widget.h"
#include "hall/lobby/lobby_widgets.h"
#include "platform/host_bridge.h"
#include "table/chat/chat_mod.h"
#include "table/model/game_data.h"
#include "table/model/table_layout.h"
#include "table/render/render_hand.h"
#include "table/scene/main_game_scene.h"

namespace {

// Shorthand for the shared game state. The pointer is dereferenced unchecked, so GetInst has to
// return an object whenever a handler of this scene runs.
CGameData& data() {
    return *CGameData::GetInst();
}

// What tells one operation button from another: its two pictures and the member function that
// CallOpBtnSelect calls through the pointer when the button is tapped.
struct OpButtonSpec {
    const char* normal;
    const char* pressed;
    void (CMainGameScene::*handler)();
};
// The rows are indexed by EOpButton. InitOpButtons makes the row number part of the button's tag
// and CallOpBtnSelect turns the tag back into a row, so a row out of step with the enum would put
// one operation's picture and handler on another's button.
constexpr OpButtonSpec kOpButtons[CMainGameScene::OpBtn_Count] = {
    {"tray_guo1.png", "tray_guo2.png", &CMainGameScene::OnBtnGiveUp},
    {"tray_word_chi1.png", "tray_word_chi2.png", &CMainGameScene::OnBtnChow},
    {"tray_word_peng1.png", "tray_word_peng2.png", &CMainGameScene::OnBtnPong},
    {"tray_word_gang1.png", "tray_word_gang2.png", &CMainGameScene::OnBtnKong},
    {"tray_ting1.png", "tray_ting2.png", &CMainGameScene::OnBtnTing},
    {"tray_hu1.png", "tray_hu2.png", &CMainGameScene::OnBtnHu},
};

/// The order in which offered operations line up, from right to left.
struct OfferedButton {
    // A mask rather than a single bit, because variants of an operation, such as the three chows,
    // share one button. One bit in common with the request is enough to offer it.
    std::uint32_t mask;
    CMainGameScene::EOpButton button;
};
// Only offered entries take up a place. A request for pass and pong puts pass at the first place
// and pong one button width to its left, with no gap for the ting and chow entries between them.
constexpr OfferedButton kButtonOrder[] = {
    {MjOp_GiveUp, CMainGameScene::OpBtn_Pass},   {MjOp_Ting, CMainGameScene::OpBtn_Ting},
    {kMjOpChowMask, CMainGameScene::OpBtn_Chow}, {MjOp_Pong, CMainGameScene::OpBtn_Pong},
    {kMjOpKongMask, CMainGameScene::OpBtn_Kong}, {kMjOpWinMask, CMainGameScene::OpBtn_Win},
};

constexpr int kOpButtonZOrder = 300;
constexpr const char* kSettingLayoutName = "shouyouStart/setting";
constexpr int kSettingZOrder = 2500;

// Parallel to kChowBits and kChowFirst, and to the array PossibleChows returns: at index 0 the
// claimed tile ends the run, at 1 it is the middle, at 2 it starts it. Reorder one and the others
// must follow.
constexpr const char* kChowButtons[] = {"Button_btnLeftChowBg", "Button_btnMidChowBg", "Button_btnRightChowBg"};
/// The chow each chooser button sends, and the first tile of its run relative to the claimed tile.
constexpr int kChowBits[] = {MjOp_ChowLeft, MjOp_ChowMid, MjOp_ChowRight};
// For a claimed tile 15 the runs start at 13, 14 and 15, which gives 13-14-15, 14-15-16 and
// 15-16-17.
constexpr int kChowFirst[] = {-2, -1, 0};
constexpr int kChowSlots = 3;
/// The face put on a chooser slot; the slot's own tile body is part of the slot and stays.
constexpr int kChowFaceTag = 1;

// Loops until no child carries the tag, so a slot holding several faces is emptied too, and a slot
// without one is left as it is.
void removeChowFace(engine::Widget* slot) {
    while (engine::Node* face = slot->childByTag(kChowFaceTag))
        slot->removeChild(face);
}

// InitSetingUI checks this list before it changes anything. A widget it later uses without a null
// check has to be named here.
constexpr const char* kSideBarWidgets[] = {"Panel_Bianlan",  "Image_Turst",        "Image_TurstText", "Button_zhankai",
                                           "Button_shouhui", "Image_zhankaiguang", "Button_liaotian", "Button_shezhi",
                                           "Button_tuoguan", "Button_CelTrust"};

constexpr int kCountdownSteps = 15;
constexpr float kCountdownStep = 1.0f;
constexpr float kSecondLabelDelay = 0.2f;
// By the first tick the label has already shown kCountdownStart and kCountdownStart - 1, so
// ticking goes on from a lower number.
constexpr int kCountdownAfterRequest = 13;
// Opacity runs from 0 to 255, so a dimmed tile is about 39 per cent opaque.
constexpr std::uint8_t kDimmed = 100;
constexpr std::uint8_t kOpaque = 255;
constexpr int kShockMillis = 300;

bool isTile(int value) {
    return IsTile(value);
}

}  // namespace

// Makes the buttons once, hidden, and leaves them in the layout; a request later only places and
// shows them. Without a layout the list stays empty, and HideAllOpButtons then has nothing to do.
void CMainGameScene::InitOpButtons() {
    m_opButtons.clear();
    if (!m_layout) return;
    for (int i = 0; i < OpBtn_Count; ++i) {
        const OpButtonSpec& look = kOpButtons[i];
        // A missing picture costs only that one button. The others keep their right tags, because
        // a tag comes from i and not from the position in m_opButtons.
        if (!engine::Director::instance().spriteFrames().find(look.normal)) {
            engine::logWarning("no picture for the operation button '{}'", look.normal);
            continue;
        }
        engine::Button* button = engine::Button::create(look.normal, look.pressed, {}, engine::PictureSource::Frame);
        if (!button) continue;
        button->setVisible(false);
        button->setTag(kOpButtonFirstTag + i);
        lobby_widgets::OnTap(button, [this](engine::Widget* sender) { CallOpBtnSelect(sender); });
        m_layout->addChild(button, kOpButtonZOrder, kOpButtonFirstTag + i);
        m_opButtons.emplace_back(button);
        // Done in the first pass only, so the chooser's taps are wired once and its centre is read
        // before any request has moved its buttons.
        if (i == 0) LoadMutliyChowLayout();
    }
}

void CMainGameScene::LoadMutliyChowLayout() {
    setShown("Panel_layMutiyChow", false);
    for (const char* name : kChowButtons) {
        engine::Widget* button = find(name);
        if (!button) continue;
        button->setVisible(false);
        lobby_widgets::OnTap(button, [this](engine::Widget* sender) { CallMutliySelect(sender); });
    }
    // The left button's place in the layout serves as the middle of the whole row. It must be read
    // here, because _ShowMultiyChow moves that button, and reading it again afterwards would make
    // the row drift.
    if (engine::Widget* left = find(kChowButtons[0])) m_chowCentre = left->position();
}

bool CMainGameScene::InitSetingUI() {
    // All names are checked before the first change, so a layout that fails here is left as it was
    // loaded.
    for (const char* name : kSideBarWidgets)
        if (!find(name)) {
            engine::logError("the table layout lacks the side bar's '{}'", name);
            return false;
        }
    setShown("Panel_Bianlan", true);
    // Opened, the bar reaches over the task box, and its buttons must take the taps there.
    find("Panel_Bianlan")->setLocalZOrder(CTask::kMainGameZOrder + 1);
    // The trust picture waits beyond the right edge of what the phone shows of the table; switching auto play on
    // slides it by its own left edge to the visible left edge, over the own hand, and switching it off slides it
    // back out.
    engine::Widget* trust = find("Image_Turst");
    // With the anchor in the lower left corner, the x set next is the picture's left edge, the
    // edge the slide is measured by.
    trust->setAnchorPoint({0, 0});
    trust->setPosition({m_layout->contentSize().width + static_cast<float>(CGameApp::Inst()->gethorizontalBias()), 0});
    trust->setVisible(false);
    setShown("Button_zhankai", true);
    setShown("Button_shouhui", false);
    setShown("Image_zhankaiguang", false);
    wireTap("Button_zhankai", &CMainGameScene::CallExpandSideBar);
    wireTap("Button_shouhui", &CMainGameScene::CallCollapseSideBar);
    wireTap("Button_liaotian", &CMainGameScene::CallChatButton);
    wireTap("Button_shezhi", &CMainGameScene::CallSettingButton);
    wireTap("Button_tuoguan", &CMainGameScene::CallTrust);
    wireTap("Button_CelTrust", &CMainGameScene::CallCancelTrust);
    m_chat = std::make_shared<CChatMod>();
    m_chat->InitUI(m_layout.get());
    // The chat panel is given the chat button's place in world coordinates, which do not depend on
    // the parent the button sits in.
    if (engine::Widget* chat = find("Button_liaotian")) m_chat->setvec2Ori(chat->convertToWorldSpace({0, 0}));
    // The settings layout is optional: if it does not load, the side bar still works and the
    // function still reports success.
    if (engine::Widget* settings = engine::LayoutLoader::load(kSettingLayoutName)) {
        m_layout->addChild(settings, kSettingZOrder);
        CSetMod::GetInst().InitUI(settings);
        CSetMod::GetInst().SetBtnSwitchVisible(false);
    }
    return true;
}

// A request ------------------------------------------------------------------------------------------------------

void CMainGameScene::ListenOpRequestMsg() {
    const CGameData& d = data();
    // The request is copied into the scene because its answers come later: OnBtnChow, the chooser
    // and AutoManage all read these members, not the message.
    m_nOpReqMask = d.nOpReqMask;
    m_byOpReqTile = d.byOpReqTile;
    m_nOpReqValue = d.nOpReqValue;
    // The previous request's buttons and chooser go first. ShowCurOpButtons only adds what the new
    // request offers and would leave old buttons standing among the new ones.
    HideAllOpButtons();
    RemoveTileOnChowCard();
    ShowCurOpButtons(m_nOpReqMask);
    PlayPhoneShock();
    // Comes after ShowCurOpButtons, since for a plain discard outside auto play it has the last
    // word on the roof.
    OpRequest(m_nOpReqMask);
    UpdateTimer();
}

void CMainGameScene::ShowCurOpButtons(std::uint32_t bits) {
    // Tests for equality, so this branch is for a discard and nothing else. A discard offered
    // together with, say, ting goes on to the buttons below.
    if (bits == MjOp_DisCard) {
        _ShowHandTiles(0, m_hands[0], m_melds[0], false);
        // A hand about to discard holds 3n + 2 tiles. With 14 the drawn tile is already among
        // them; with 13 the remainder is 1 and the drawn tile is shown separately.
        if (data().tilesInfo[0].vecHand.size() % 3 != 2) ShowDrawTile(0, data().gettakeTile());
        return;
    }
    SetRoofVisible(true);
    m_visibleButtons.clear();
    for (const OfferedButton& entry : kButtonOrder) {
        // Operations are found by bit and buttons by tag, so a button that InitOpButtons could not
        // make is simply missing from the row.
        if ((bits & entry.mask) == 0 || !m_layout) continue;
        if (auto* button = dynamic_cast<engine::Button*>(m_layout->childByTag(kOpButtonFirstTag + entry.button)))
            m_visibleButtons.emplace_back(button);
    }
    if (!m_layout) return;
    const engine::Size size = m_layout->contentSize();
    const engine::Vec2 first = engine::Vec2{size.width / 2, size.height / 2} + table_layout::kOpButtonOffset;
    for (std::size_t i = 0; i < m_visibleButtons.size(); ++i) {
        engine::Button* button = m_visibleButtons[i].get();
        // The row grows leftwards from the first place: the third button, i = 2, stands two button
        // widths to the left of it.
        button->setPosition(first - engine::Vec2{table_layout::kOpButtonSize.width * static_cast<float>(i), 0});
        button->setVisible(true);
    }
}

// HideAllOpButtons does not empty m_visibleButtons, and a plain discard request returns before
// clearing it. The list can therefore name buttons of an earlier request, and the visibility test
// sorts them out.
std::vector<int> CMainGameScene::VisibleOpButtonTags() const {
    std::vector<int> tags;
    for (const engine::Weak<engine::Button>& button : m_visibleButtons)
        if (button && button->isVisible()) tags.push_back(button->tag());
    return tags;
}

void CMainGameScene::PlayPhoneShock() {
    // Vibration counts as switched on until the player has stored a choice.
    if (engine::Settings::instance().getBool("shock", true)) androidVibrate(kShockMillis);
}

void CMainGameScene::OpRequest(std::uint32_t bits) {
    CGameData& d = data();
    // Equality here, but a bit test below: a discard offered along with other operations still
    // opens discarding, yet leaves the roof that ShowCurOpButtons raised.
    if (!d.getbTrust() && bits == MjOp_DisCard) SetRoofVisible(false);
    d.setbOping(true);
    if (bits & MjOp_DisCard) {
        d.setbDisCard(true);
        // A new discard request ends a kong choice left open by OnBtnKong. While that flag is set,
        // AutoManage does not discard for a ready hand.
        d.setbMutiyKong(false);
    }
}

// The label shows kCountdownStart at once, one less after a fifth of a second, and then follows
// updateTimer, whose first tick comes after a full second and shows 13.
void CMainGameScene::UpdateTimer() {
    m_nCountdown = kCountdownAfterRequest;
    if (auto* label = dynamic_cast<engine::AtlasText*>(find("AtlasLabel_jishiqi_num"))) {
        label->setString(std::to_string(kCountdownStart));
        scheduleOnce([this](float t) { DelaySetLabelTime(t); }, kSecondLabelDelay, "label_14");
    }
    // Drops the previous request's countdown before starting a new one, so that the number is not
    // counted down by two timers.
    unschedule("countdown");
    // Thirteen ticks show 13 down to 1 and the fourteenth shows 0, so the 15 repeats are enough to
    // reach the end; a further tick only writes 0 again.
    schedule([this](float t) { updateTimer(t); }, kCountdownStep, kCountdownSteps, kCountdownStep, "countdown");
}

void CMainGameScene::DelaySetLabelTime(float /*unused*/) {
    if (auto* label = dynamic_cast<engine::AtlasText*>(find("AtlasLabel_jishiqi_num")))
        label->setString(std::to_string(kCountdownStart - 1));
}

void CMainGameScene::updateTimer(float /*unused*/) {
    auto* label = dynamic_cast<engine::AtlasText*>(find("AtlasLabel_jishiqi_num"));
    if (m_nCountdown > 0) {
        // The offers are closed while the label shows 1, one tick before 0. This runs once per
        // countdown, because the counter drops right after.
        if (m_nCountdown == 1) {
            // The server applies its own default; the client only notes which tile that will be.
            CGameData& d = data();
            // A separately drawn tile comes first; otherwise it is the last tile of the hand. Hand
            // tiles are tagged by index, so with 13 tiles the last one has tag 12.
            if (m_layout && m_layout->childByTag(kDrawnTag)) {
                d.setdisTag(kDrawnTag);
                d.setdisTile(m_byLastDrawn);
            } else if (!m_hands[0].empty()) {
                d.setdisTag(static_cast<int>(m_hands[0].size()) - 1);
                d.setdisTile(m_hands[0].back());
            }
            HideAllOpButtons();
            SetRoofVisible(false);
            RemoveTileOnChowCard();
        }
        if (label) label->setString(std::to_string(m_nCountdown));
        --m_nCountdown;
        return;
    }
    if (label) label->setString("0");
}

void CMainGameScene::HideAllOpButtons() {
    for (const engine::Ref<engine::Button>& button : m_opButtons)
        button->setVisible(false);
}

// The quick way out of auto play, taken by all six operation handlers: an answer given by hand
// ends it. Unlike CallCancelTrust it hides the picture without the slide and leaves the roof as
// the handler set it.
void CMainGameScene::CancelTrust() {
    CGameData& d = data();
    if (!d.getbTrust()) return;
    setShown("Image_Turst", false);
    d.setbTrust(false);
}

void CMainGameScene::CallOpBtnSelect(engine::Widget* button) {
    if (!button) return;
    const int index = button->tag() - kOpButtonFirstTag;
    // The index picks a row of kOpButtons, so a tag from outside the six buttons must be turned
    // away here.
    if (index < 0 || index >= OpBtn_Count) return;
    (this->*kOpButtons[index].handler)();
}

void CMainGameScene::OnBtnGiveUp() {
    HideAllOpButtons();
    data().DealGiveUpOp();
    SetRoofVisible(false);
    CancelTrust();
}

void CMainGameScene::OnBtnChow() {
    HideAllOpButtons();
    // The whole request mask goes in, and the result decides what follows: 0 raises the roof, 2
    // means the player must pick a run and opens the chooser. CallMutliySelect then calls
    // DealChowOp again with a single bit.
    const int answer = data().DealChowOp(static_cast<int>(m_nOpReqMask));
    if (answer == 0) {
        ShowRoofTmp();
    } else if (answer == 2) {
        _ShowMultiyChow(m_byOpReqTile);
    }
    CancelTrust();
}

void CMainGameScene::OnBtnPong() {
    HideAllOpButtons();
    ShowRoofTmp();
    data().DealPongOp();
    CancelTrust();
}

void CMainGameScene::OnBtnKong() {
    HideAllOpButtons();
    CGameData& d = data();
    // As with chow, 0 means nothing is left to choose. With any other result the player picks the
    // kong from the hand itself, where tiles that belong to no kong are dimmed.
    if (d.DealKongOp() == 0) {
        ShowRoofTmp();
    } else if (m_layout) {
        d.setbMutiyKong(true);
        SetRoofVisible(false);
        const int n = static_cast<int>(m_hands[0].size());
        // The loop below only dims and does not brighten, so in a ready hand each tile is first
        // set back to full opacity. Otherwise a kong tile dimmed earlier would stay dim.
        if (d.getbReadyHand()) {
            for (int tag = 0; tag < n; ++tag)
                if (engine::Node* tile = m_layout->childByTag(tag)) tile->setOpacity(kOpaque);
            if (engine::Node* tile = m_layout->childByTag(kDrawnTag)) tile->setOpacity(kOpaque);
        }
        // One step past the hand stands for the drawn tile. With 10 tiles in hand, tags 0 to 9
        // read m_hands[0] and step 10 reads m_byLastDrawn and uses kDrawnTag, so the hand is not
        // indexed beyond its end.
        for (int tag = 0; tag <= n; ++tag) {
            const bool drawn = tag == n;
            const int value = drawn ? m_byLastDrawn : m_hands[0][static_cast<std::size_t>(tag)];
            if (d.IsInKong(static_cast<std::uint8_t>(value))) continue;
            if (engine::Node* tile = m_layout->childByTag(drawn ? kDrawnTag : tag)) tile->setOpacity(kDimmed);
        }
    }
    CancelTrust();
}

void CMainGameScene::OnBtnTing() {
    HideAllOpButtons();
    data().DealTingOp();
    CancelTrust();
}

void CMainGameScene::OnBtnHu() {
    HideAllOpButtons();
    data().DealWinOp();
    SetAllRoofVisible(true);
    CancelTrust();
}

// The chow chooser -----------------------------------------------------------------------------------------------

std::array<bool, 3> CMainGameScene::PossibleChows(const MjTiles& hand, int t) {
    // The last digit is the rank, and the rank tests keep a run from crossing into the next ten.
    // For tile 12 the rank is 2, so tile 10 is not looked for; with 11, 13 and 14 in hand the
    // result is {false, true, true}.
    const int r = t % 10;
    auto held = [&hand](int tile) { return FindTile(static_cast<std::int8_t>(tile), hand); };
    const bool a = r > 2 && held(t - 2);
    const bool d = r >= 2 && held(t - 1);
    const bool b = r != 9 && held(t + 1);
    const bool e = r <= 7 && held(t + 2);
    // Left, middle, right, the order of kChowButtons. The middle run needs the neighbours on both
    // sides, the outer ones two tiles on one side.
    return {a && d, d && b, b && e};
}

void CMainGameScene::_ShowMultiyChow(int tile) {
    setShown("Panel_layMutiyChow", true);
    const std::array<bool, 3> possible = PossibleChows(m_hands[0], tile);
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i)
        if (possible[static_cast<std::size_t>(i)]) shown.push_back(i);
    // All three are hidden first, since an earlier chooser may have shown a run that is not
    // possible now.
    for (const char* name : kChowButtons)
        setShown(name, false);
    engine::Widget* left = find(kChowButtons[0]);
    // With fewer than two runs there is nothing to choose between, and no button is shown.
    if (shown.size() < 2 || !left) return;
    const float w = std::floor(left->contentSize().width);
    std::vector<engine::Vec2> places;
    // With a width of 100, three buttons sit at -101, 0 and +101 from the centre and two at -51
    // and +51, so either row is centred and its buttons do not overlap.
    if (shown.size() == 3) {
        places = {m_chowCentre - engine::Vec2{w + 1, 0}, m_chowCentre, m_chowCentre + engine::Vec2{w + 1, 0}};
    } else {
        places = {m_chowCentre - engine::Vec2{w / 2 + 1, 0}, m_chowCentre + engine::Vec2{w / 2 + 1, 0}};
    }
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // Places are handed out by k, but button and run by shown[k]. If only left and right are
        // possible, the right button takes the second place and no hole is left in the middle.
        engine::Widget* button = find(kChowButtons[shown[k]]);
        if (!button) continue;
        button->setPosition(places[k]);
        button->setVisible(true);
        AddTileToChowCard(button, tile + kChowFirst[shown[k]]);
    }
}

void CMainGameScene::AddTileToChowCard(engine::Widget* button, int firstTile) {
    for (int k = 0; k < kChowSlots; ++k) {
        engine::Widget* slot = button->findByName(fmt::format("Image_{}", k));
        if (!slot) continue;
        // Clearing first keeps a slot at one face. It also empties the slot when RenderTile has no
        // picture for the new tile.
        removeChowFace(slot);
        engine::Sprite* face = RenderTile(firstTile + k);
        if (!face) continue;
        face->setPosition(m_pos.getTileInStayCardPosition());
        slot->addChild(face, 0, kChowFaceTag);
    }
}

engine::Sprite* CMainGameScene::RenderTile(int tile) {
    if (!IsTile(tile)) return nullptr;
    // m_scratch is one shared member, overwritten by each call, so its content must not be relied
    // on after the next tile is rendered.
    m_scratch = {fmt::format("{}.png", tile), {}};
    return CreateMahjong(m_scratch);
}

// Closes the chooser however it ended: by a choice, by the countdown, by auto play or by a new
// request. The buttons keep their own visible flag, which _ShowMultiyChow resets.
void CMainGameScene::RemoveTileOnChowCard() {
    setShown("Panel_layMutiyChow", false);
    for (const char* name : kChowButtons) {
        engine::Widget* button = find(name);
        if (!button) continue;
        for (int k = 0; k < kChowSlots; ++k)
            if (engine::Widget* slot = button->findByName(fmt::format("Image_{}", k))) removeChowFace(slot);
    }
}

void CMainGameScene::CallMutliySelect(engine::Widget* button) {
    if (!button) return;
    for (int i = 0; i < 3; ++i) {
        // The chooser buttons are told apart by their layout name, as no tags are given to them
        // here.
        if (button->name() != kChowButtons[i]) continue;
        // One chow bit alone: the sender sends it as it stands, with the request's tile and serial.
        data().DealChowOp(kChowBits[i]);
        break;
    }
    RemoveTileOnChowCard();
}

// The side bar ---------------------------------------------------------------------------------------------------

void CMainGameScene::CallExpandSideBar() {
    setShown("Image_zhankaiguang", true);
    setShown("Button_shouhui", true);
    setShown("Button_zhankai", false);
}

// Also called by CallTrust, so switching auto play on leaves the bar closed.
void CMainGameScene::CallCollapseSideBar() {
    setShown("Image_zhankaiguang", false);
    setShown("Button_shouhui", false);
    setShown("Button_zhankai", true);
}

void CMainGameScene::CallChatButton() {
    if (!m_chat) return;
    if (m_chat->GetUIIsVisible()) {
        m_chat->SetUIVisible(false);
        return;
    }
    m_chat->SetUIVisible(true);
    // The flag must fall together with the panel. Left true, it would make the next tap on the
    // settings button hide an already hidden panel instead of opening it.
    m_bSettingShown = false;
    CSetMod::GetInst().SetUIVisible(false);
}

void CMainGameScene::CallSettingButton() {
    // Toggles the scene's own flag and does not ask the panel, so code that hides the settings
    // panel has to clear m_bSettingShown as well.
    m_bSettingShown = !m_bSettingShown;
    CSetMod::GetInst().SetUIVisible(m_bSettingShown);
    if (m_bSettingShown && m_chat) m_chat->SetUIVisible(false);
}

void CMainGameScene::CallTrust() {
    engine::Widget* trust = find("Image_Turst");
    // The same button switches auto play off again; the picture's visibility decides which way it
    // goes.
    if (trust && trust->isVisible()) {
        CallCancelTrust();
        return;
    }
    engine::Widget* button = find("Button_tuoguan");
    if (trust && button)
        CUIActionEffect::PlayTrustRoofAction(CUIActionEffect::PopState_Show, trust,
                                             button->convertToWorldSpace({0, 0}));
    // Set even when a widget is missing and no slide was played: the picture only displays auto
    // play, AutoManage goes by the flag.
    data().setbTrust(true);
    data().setbAutoManage(true);
    CallCollapseSideBar();
    m_bSettingShown = false;
    CSetMod::GetInst().SetUIVisible(false);
    if (m_chat) m_chat->SetUIVisible(false);
}

void CMainGameScene::CallCancelTrust() {
    engine::Widget* trust = find("Image_Turst");
    engine::Widget* button = find("Button_tuoguan");
    if (trust && button)
        CUIActionEffect::PlayTrustRoofAction(CUIActionEffect::PopState_Hide, trust,
                                             button->convertToWorldSpace({0, 0}));
    data().setbTrust(false);
    SetRoofVisible(false);
}

// Clears the screen of side bar, trust picture and both panels when a hand ends. The auto play
// flag itself is not changed here.
void CMainGameScene::HideSettingUI() {
    setShown("Panel_Bianlan", false);
    setShown("Image_Turst", false);
    m_bSettingShown = false;
    CSetMod::GetInst().SetUIVisible(false);
    if (m_chat) m_chat->SetUIVisible(false);
}

// Auto play ------------------------------------------------------------------------------------------------------

void CMainGameScene::AutoManage(float /*unused*/) {
    // Cleared before anything is sent, so that the next request can schedule another run.
    m_bAutoScheduled = false;
    CGameData& d = data();
    auto discardDrawn = [this, &d] {
        d.DealDisCardOp(static_cast<std::int8_t>(m_byLastDrawn));
        d.setdisTag(kDrawnTag);
    };
    // Without auto play, only a ready hand is played automatically, and only when the request is a
    // plain discard and no kong choice is open. With it, a win comes before a pass and a pass
    // before a discard: pass with pong is passed, pass with win is won.
    if (!d.getbTrust()) {
        if (d.getbReadyHand() && !d.getbMutiyKong() && m_nOpReqMask == MjOp_DisCard && isTile(m_byLastDrawn))
            discardDrawn();
    } else if (m_nOpReqMask & kMjOpWinMask) {
        d.DealWinOp();
    } else if (m_nOpReqMask & MjOp_GiveUp) {
        d.DealGiveUpOp();
    } else if ((m_nOpReqMask & MjOp_DisCard) && isTile(m_byLastDrawn)) {
        discardDrawn();
    }
    // If the player had the chooser open, its runs belong to a request that may just have been
    // answered, so it is closed.
    if (engine::Widget* chooser = find("Panel_layMutiyChow"); chooser && chooser->isVisible()) RemoveTileOnChowCard();
}
