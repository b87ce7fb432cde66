/*
 * Shows the players around the table and handles taps on their portraits and on the ready and
 * start buttons. `InitUI` must come first: it finds the root, the info frames and the buttons and
 * attaches the callbacks. Each `UpdateUI` then hides the seat widgets, walks the users of the
 * current table and lets `ShowSeat` fill in the seats that are taken. The widgets belong to the
 * layout and are looked up by name or held by weak references, so most steps allow for a missing
 * one.
 */
#include "table/players/table_user.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/effects/ui_action_effect.h"
#include "core/game_app.h"
#include "core/sound/play_sound.h"
#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/render/clipping_node.h"
#include "engine/render/sprite.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/utf8.h"
#include "engine/ui/widget.h"
#include "platform/text_convert.h"
#include "protocol/game_records.h"
#include "table/model/table_vocabulary.h"

namespace {

constexpr std::uint32_t kStatusLookingOn = 6;
constexpr std::uint32_t kPointsGame = 1;
constexpr short kFirstHeadId = 1;
constexpr short kLastHeadId = 10;
constexpr const char* kStencil = "avatar/stencil.png";
constexpr float kStencilScale = 0.93f;
constexpr float kHeadAlphaThreshold = 0.05f;
constexpr float kUnitStep = 15;  // one atlas character of the money label
constexpr float kUnitHeight = 13;

constexpr std::int64_t kFullUpTo = 99'999;
constexpr std::int64_t kOneDecimalWanUpTo = 999'999;
constexpr std::int64_t kWholeWanUpTo = 99'999'999;
constexpr double kWan = 10'000.0;
constexpr double kYi = 100'000'000.0;

// Every seat widget, with the seat number appended to its name.
constexpr const char* kFrame = "Panel_UserInfo_{}";
constexpr const char* kPortrait = "Button_PlayerPortait{}";
constexpr const char* kName = "TextField_PlayerName{}";
constexpr const char* kReady = "Image_Ready{}";
constexpr const char* kMoney = "AtlasLabel_Youxidou{}";
constexpr const char* kWanMark = "Image_Zifu_Wan{}";
constexpr const char* kYiMark = "Image_Zifu_Yi{}";
constexpr const char* kInfoName = "FrameInfo_Name{}";
constexpr const char* kInfoMoney = "FrameInfo_GameMoney{}";
constexpr const char* kPointsMark = "Image_fen{}";
constexpr const char* kInfoPercent = "FrameInfo_Percent{}";
constexpr const char* kUserId = "AtlasLabel_userID_{}";
// `UpdateUI` hides exactly these before it fills the seats. A seat widget left out of the list
// would keep showing the last player after the seat empties.
constexpr std::array kSeatWidgets = {kFrame,  kPortrait, kName,      kReady,      kMoney,       kWanMark,
                                     kYiMark, kInfoName, kInfoMoney, kPointsMark, kInfoPercent, kUserId};

/// The app names under which the frames are shown whatever the layout says: this edition's and its siblings'.
constexpr std::array<std::string_view, 3> kFamilyAppNames = {"vididi", "vididi_hd", "vididi_lite"};

CGameApp& app() {
    return *CGameApp::Inst();
}

void playClick() {
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
}

/// Shows a text in a text or text-field widget; other widgets are left alone.
void setText(engine::Widget* widget, std::string_view text) {
    // A null widget fails all three casts, so a lookup result can be passed unchecked.
    if (auto* label = dynamic_cast<engine::Text*>(widget)) label->setString(text);
    if (auto* field = dynamic_cast<engine::TextField*>(widget)) field->setString(text);
    if (auto* atlas = dynamic_cast<engine::AtlasText*>(widget)) atlas->setString(text);
}

/// The room a nickname leaves on each side inside its frame, in the frame's points.
constexpr float kNameMargin = 6;
constexpr std::string_view kCutMark = "\u2026";

/// Shows a nickname in a text widget, cut after the last whole character that fits the width (with a mark that
/// says so), as the text's own font measures it.
void setFittingText(engine::Widget* widget, std::string_view text, float width) {
    auto* label = dynamic_cast<engine::Text*>(widget);
    if (!label) return setText(widget, text);
    // The text's own area may be wider than the frame; a label of the same font sized to its text measures it.
    engine::Ref<engine::Label> measure(engine::Label::create(text, label->font()));
    const float scale = label->scaleX() > 0 ? label->scaleX() : 1;
    std::string shown(text);
    // The full text is measured first, so a name that fits gets no mark. If only five of eight
    // characters fit beside the mark, the loop tries seven, six and then five. Counting characters
    // instead of bytes keeps UTF-8 sequences whole. In the narrowest case the mark alone remains,
    // even if it is too wide.
    for (std::size_t count = engine::utf8::length(text); count > 0 && measure->contentSize().width * scale > width;
         --count) {
        shown = std::string(engine::utf8::prefix(text, count - 1)) + std::string(kCutMark);
        measure->setString(shown);
    }
    label->setString(shown);
}

void show(engine::Widget* widget, bool visible = true) {
    if (widget) widget->setVisible(visible);
}

/// Calls `action` when a touch that began on the widget ends on it.
void onTap(engine::Widget* widget, std::function<void(engine::Widget*)> action) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->setClickCallback(std::move(action));
}

}  // namespace

// The unit is returned apart from the digits because the seat shows it as a separate picture.
// 123,456 gives 12.3 in wan, 1,239,999 gives 123 in wan and 123,456,789 gives 1.2 in yi. Negative
// amounts fall under the first bound and are written in full.
STableMoneyText FormatTableMoney(std::int64_t money, bool inFull) {
    if (inFull || money <= kFullUpTo) return {fmt::format("{}", money), STableMoneyText::Unit_None};
    if (money <= kOneDecimalWanUpTo)
        return {fmt::format("{:.1f}", static_cast<double>(money) / kWan), STableMoneyText::Unit_Wan};
    // The integer division cuts off where the decimal formats round: 999,999 becomes 100.0 above,
    // 1,009,999 becomes 100 here. The quotient is at most 9,999, so the cast loses nothing.
    if (money <= kWholeWanUpTo)
        return {fmt::format("{}", static_cast<std::int32_t>(money / 10'000)), STableMoneyText::Unit_Wan};
    return {fmt::format("{:.1f}", static_cast<double>(money) / kYi), STableMoneyText::Unit_Yi};
}

std::string FormatWinRate(std::uint32_t wins, std::uint32_t losses, std::uint32_t draws) {
    // Widened before adding, so that large 32-bit counts cannot wrap.
    const std::uint64_t games = std::uint64_t{wins} + losses + draws;
    // Tested before the division, so a player without games gets 0%. One win and two losses give
    // 33.3%.
    if (wins == 0) return "0%";
    if (games == 0) return "100%";
    return fmt::format("{:.1f}%", static_cast<double>(wins) / static_cast<double>(games) * 100.0);
}

CTableUser::~CTableUser() {
    // A frame opened by `CallHeadSelect` may still have its delayed hide running, and the frame
    // can outlive this object.
    for (const engine::Weak<engine::Widget>& frame : m_infoFrames)
        if (engine::Widget* widget = frame.get()) widget->stopAllActions();
    m_infoFrames.clear();
}

void CTableUser::InitUI(engine::Widget* layout) {
    if (!layout) return;
    m_layout = layout;
    engine::Widget* root = layout->findByName(kRootName);
    // Stored before the null check, so a layout without the root leaves `GetLayout` null and
    // `UpdateUI` idle.
    m_root = root;
    if (!root) return;
    root->setVisible(true);

    // The callbacks stay with the widgets, so they hold a weak reference and do nothing once this
    // object is gone.
    engine::Weak<CTableUser> self(this);
    InitUserInfoFrame();
    // A touch anywhere on the frames' panel closes the info frames; the touch still reaches what lies below.
    root->setTouchEnabled(true);
    root->setSwallowTouches(false);
    root->addTouchListener([self](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended && self) self->HideAllUserFrame();
    });

    onTap(root->findByName("Button_Ready_Btn_back"), [self](engine::Widget*) {
        if (self) self->CallReadyBack();
    });

    m_readyPanel = layout->findByName("Panel_ReadyMajiang");
    show(m_readyPanel.get(), false);

    engine::Widget* start = layout->findByName("Button_StartGame");
    m_startButton = start;
    if (start) {
        start->setVisible(true);
        if (!app().bBrokenGame && !app().getbGameAgain()) {
            onTap(start, [self](engine::Widget* button) {
                if (self) self->CallStartGame(button);
            });
        } else {
            // A returning hand or a second hand: the ready was sent already.
            start->setVisible(false);
        }
    }
}

void CTableUser::InitUserInfoFrame() {
    // One slot per seat, filled or not, keeps the index equal to the seat number; a missing frame
    // leaves an empty reference that later calls skip. The root is used unchecked below because
    // `InitUI` has tested it.
    m_infoFrames.assign(kSeats, {});
    engine::Widget* root = m_root.get();
    for (int seat = 0; seat < kSeats; ++seat) {
        engine::Widget* frame = root->findByName(fmt::format("Image_InfoFrame_{}", seat));
        if (!frame) continue;
        frame->setVisible(false);
        m_infoFrames[static_cast<std::size_t>(seat)] = frame;
    }
}

void CTableUser::CallReadyBack() {
    playClick();
    app().QuitTable();
    app().EnterRoom();
}

void CTableUser::CallStartGame(engine::Widget* button) {
    playClick();
    CUIActionEffect::PlayPressBtnAction(button, false);
    app().HandUp();
    // Shown right away; `ShowSeat` hides the start button once the user at seat 0 is ready.
    show(m_readyPanel.get());
}

engine::Widget* CTableUser::SeatWidget(const char* pattern, int seat) const {
    engine::Widget* root = m_root.get();
    // The pattern is a run-time value, so fmt cannot check it at compile time. It must hold one
    // placeholder for the seat.
    return root ? root->findByName(fmt::format(fmt::runtime(pattern), seat)) : nullptr;
}

void CTableUser::UpdateUI() {
    engine::Widget* root = m_root.get();
    if (!root) return;
    const std::string_view appName = CGameApp::GetGameAppName();
    for (std::string_view name : kFamilyAppNames)
        if (name == appName) root->setVisible(true);

    // Hiding comes before the early returns, so empty seats stay blank, and so do all four when
    // there is no table. `ShowSeat` relies on it for the ready and unit marks, which it only turns
    // on. Info frames are not in the list, so an open one survives a refresh.
    for (int seat = 0; seat < kSeats; ++seat)
        for (const char* pattern : kSeatWidgets)
            show(SeatWidget(pattern, seat), false);

    CGameApp& game = app();
    if (game.nChairID < 0 || game.nTableID < 0) return;
    const CGameApp::STableInfo* table = game.GetTableInfo(static_cast<unsigned>(game.nTableID));
    if (!table) return;
    for (const Varnesk::stGameUser* user : table->vecUsers) {
        // `S2CChair` yields a seat for any chair, so an onlooker let through would be drawn into
        // one of the four seats.
        if (!user || user->nStatus == kStatusLookingOn) continue;
        const int seat = S2CChair(static_cast<std::int8_t>(user->byChairID), static_cast<std::int8_t>(game.nChairID));
        ShowSeat(seat, *user);
    }
}

void CTableUser::ShowSeat(int seat, const Varnesk::stGameUser& user) {
    CGameApp& game = app();
    // A visitor sees another player at seat 0, so the lobby's own head and nickname apply only
    // when not visiting.
    const bool ownSeat = seat == Chair_Self && !game.getbVisitor();
    show(SeatWidget(kFrame, seat));
    if (engine::Widget* id = SeatWidget(kUserId, seat)) {
        setText(id, fmt::format("{}", user.nUserID));
        id->setVisible(true);
    }

    if (auto* portrait = dynamic_cast<engine::Button*>(SeatWidget(kPortrait, seat))) {
        portrait->setVisible(true);
        portrait->setTag(seat);
        engine::Weak<CTableUser> self(this);
        onTap(portrait, [self](engine::Widget* sender) {
            if (self) self->CallHeadSelect(sender);
        });
        const auto head = static_cast<short>(ownSeat ? game.lobbyUser.wHeadID : user.wHeadID);
        ClipHead(portrait, GetHeadIconID(head));
    }

    engine::Widget* name = SeatWidget(kName, seat);
    engine::Widget* infoName = SeatWidget(kInfoName, seat);
    if (name && infoName) {
        const std::string text = ToUTF8(ownSeat ? game.lobbyUser.strNickName : user.strNickName);
        engine::Widget* frame = SeatWidget(kFrame, seat);
        if (frame)
            setFittingText(name, text, frame->contentSize().width - 2 * kNameMargin);
        else
            setText(name, text);
        setText(infoName, text);
        name->setVisible(true);
        infoName->setVisible(true);
    }

    if (user.nStatus == Varnesk::UserStatus_Ready) {
        show(SeatWidget(kReady, seat));
        if (seat == Chair_Self) {
            show(m_readyPanel.get());
            show(m_startButton.get(), false);
        }
    }

    const bool pointsGame = game.GetGameTypeBySrvID(game.nSelServerID) == kPointsGame;
    // The points travel in an unsigned word; a debt is its two's complement.
    const std::string points = fmt::format("{}", static_cast<std::int32_t>(user.nScore));
    engine::Widget* pointsMark = SeatWidget(kPointsMark, seat);
    if (engine::Widget* infoMoney = SeatWidget(kInfoMoney, seat)) {
        // A score word of 4,294,967,246 reads as -50 in a points game. Gold is written in full
        // here, even where the seat's label shortens it.
        setText(infoMoney, pointsGame ? points : fmt::format("{}", user.llGold));
        infoMoney->setVisible(true);
    }
    show(pointsMark, pointsGame);
    if (engine::Widget* rate = SeatWidget(kInfoPercent, seat)) {
        setText(rate, FormatWinRate(user.nWinCount, user.nLoseCount, user.nDrawCount));
        rate->setVisible(true);
    }

    auto* money = dynamic_cast<engine::AtlasText*>(SeatWidget(kMoney, seat));
    if (!money) return;
    engine::Widget* wan = SeatWidget(kWanMark, seat);
    engine::Widget* yi = SeatWidget(kYiMark, seat);
    if (pointsGame) {
        money->setString(points);
        money->setVisible(true);
        return;
    }
    // Unlike `ownSeat`, this includes seat 0 for a visitor, whose amount is then shown in full
    // too.
    const bool own = user.nUserID == game.loginAck.nUserID || (seat == Chair_Self && game.getbVisitor());
    // If either mark is missing the amount is written in full, since 12.3 without its unit would
    // read as twelve.
    const STableMoneyText written = FormatTableMoney(user.llGold, own || !wan || !yi);
    money->setString(written.text);
    money->setVisible(true);
    engine::Widget* unit = written.unit == STableMoneyText::Unit_Wan  ? wan
                           : written.unit == STableMoneyText::Unit_Yi ? yi
                                                                      : nullptr;
    if (unit) {
        // The text is plain ASCII, so its byte count is its character count: 12.3 has four, which
        // puts the mark at x = 60.
        unit->setPosition(kUnitStep * static_cast<float>(written.text.size()), kUnitHeight);
        unit->setVisible(true);
    }
}

void CTableUser::SetUIVisible(bool visible) {
    show(m_root.get(), visible);
}

engine::Widget* CTableUser::GetLayout() {
    return m_root.get();
}

void CTableUser::HideAllUserFrame() {
    for (const engine::Weak<engine::Widget>& frame : m_infoFrames)
        show(frame.get(), false);
}

std::string CTableUser::GetHeadIconID(short id) {
    // Ids run from 1 to 10; others, such as 0 or 11, get the fallback picture.
    if (id < kFirstHeadId || id > kLastHeadId) return "avatar/0.jpg";
    return fmt::format("avatar/{}.jpg", id);
}

void CTableUser::ClipHead(engine::Button* portrait, const std::string& path) {
    if (!portrait) return;
    // Only the heads put in by earlier calls are children of their own; the button's pictures are its parts.
    std::vector<engine::Node*> earlier;
    // Collected first because removing a child changes the list being walked. Without the removal
    // each refresh would stack another head.
    for (engine::Node* child : portrait->children())
        if (dynamic_cast<engine::ClippingNode*>(child)) earlier.push_back(child);
    for (engine::Node* child : earlier)
        portrait->removeChild(child);
    // The picture goes on a clone inside the clipping node, so the stencil cuts only the clone and
    // the portrait itself still takes the taps.
    auto* head = static_cast<engine::Button*>(portrait->clone());
    head->loadPictures(path, path, {});
    head->setPosition(0, 0);
    head->setTouchEnabled(false);  // the touch belongs to the portrait underneath
    auto* stencil = engine::Sprite::create(kStencil);
    if (stencil) stencil->setScale(kStencilScale);
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(kHeadAlphaThreshold);
    const engine::Size size = portrait->contentSize();
    clip->setPosition(size.width / 2, size.height / 2);
    clip->addChild(head);
    portrait->addChild(clip, 0);
}

void CTableUser::CallHeadSelect(engine::Widget* sender) {
    playClick();
    if (!sender) return;
    const int seat = sender->tag();
    if (seat < 0 || seat >= static_cast<int>(m_infoFrames.size())) return;
    engine::Widget* frame = m_infoFrames[static_cast<std::size_t>(seat)].get();
    if (!frame) return;
    // `HideAllUserFrame` closes a frame but leaves its delayed hide running. Without this stop, a
    // frame reopened soon afterwards would be closed early by the old delay.
    frame->stopAllActions();
    if (frame->isVisible()) {
        frame->setVisible(false);
        return;
    }
    frame->setVisible(true);
    frame->runAction(engine::Sequence::create({engine::DelayTime::create(kInfoFrameSeconds), engine::Hide::create()}));
}
