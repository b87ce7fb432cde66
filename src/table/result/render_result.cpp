/*
 * Fills the settlement panel from the result lines in CGameData once a hand is over.
 * RenderGameResult looks the panel up, keeps it in m_panel and then runs the four Show methods,
 * which read m_panel without testing it, so it has to be set first. Results carry server chairs,
 * and S2CChair turns them into client seats relative to the own chair before a row or icon is
 * picked. A winner value of 4 or more stands for a hand without a winner. Row items are clones of
 * template widgets found in the same panel.
 */
#include "table/result/render_result.h"

#include <array>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/game_app.h"
#include "core/sound/play_sound.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/motion.h"
#include "engine/base/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget.h"
#include "platform/text_convert.h"
#include "table/model/game_data.h"
#include "table/model/table_vocabulary.h"

namespace {

constexpr int kSeats = 4;
constexpr std::uint32_t kPointsGame = 1;
constexpr float kUnitGap = 10;
constexpr engine::Color4B kWinnerNameColour{255, 221, 0, 255};

constexpr const char* kRowSelf = "ListView_resultSelf";
constexpr const char* kRowRight = "ListView_resultRight";
constexpr const char* kRowOpposite = "ListView_resultOpposite";
constexpr const char* kRowLeft = "ListView_resultLeft";
constexpr std::array kRows = {kRowSelf, kRowRight, kRowOpposite, kRowLeft};

/// The rows of the other players' lines (client seats 1, 2, 3) by the winner's client seat: the winner's line
/// always lands in the "Right" row, the other two follow in seat order.
struct RowOrder {
    int winnerSeat;
    std::array<const char*, 3> rows;
};
// Only these two winner seats need a table of their own. With the winner at seat 1, or with no
// entry that matches, kSeatOrderRows already gives the right rows.
constexpr RowOrder kRowOrders[] = {
    {Chair_Opposite, {kRowOpposite, kRowRight, kRowLeft}},
    {Chair_Left, {kRowOpposite, kRowLeft, kRowRight}},
};
constexpr std::array<const char*, 3> kSeatOrderRows = {kRowRight, kRowOpposite, kRowLeft};

/// A feature of the winner's line: its flag, its plate and the fans it adds.
struct WinnerFeature {
    std::uint32_t flag;
    const char* plate;
    int fans;
};
// Plates appear in the order of this table, and fans add up over the matching flags: 0x86 matches
// banker (1), own draw (1) and all sets (2), so 4 fans.
constexpr WinnerFeature kWinnerFeatures[] = {
    {0x4, "fanxing_zhuangjia.png", 1},  // banker
    {0x2, "fanxing_zimo.png", 1},       // won by own draw
    {0x20, "fanxing_zhanlihu.png", 1},  // standing win
    {0x100, "fanxing_jiahu.png", 1},    // won on the middle tile of a run
    {0x80, "fanxing_piaohu.png", 2},    // all sets
    {0x10, "fanxing_baopai.png", 1},    // drew the bao tile
    {0x8, "fanxing_duibao.png", 2},     // the bao tile paired
};
/// Features of the other lines, which add no fan.
struct OtherFeature {
    std::uint32_t flag;
    const char* plate;
};
// These bits differ from the winner's even where the plate is the same: the banker is 0x20000 here
// and 0x4 above. Testing a line against the wrong table would miss its banker plate.
constexpr OtherFeature kOtherFeatures[] = {
    {0x20000, "fanxing_zhuangjia.png"},
    {0x100000, "fanxing_dianpao.png"},  // dealt the winning tile
    {0x40000, "fanxing_menqing.png"},   // nothing declared
};
// Indexed by the number of kongs minus one, so a single plate stands for all exposed kongs of a
// line.
constexpr std::array kExposedKongPlates = {"fanxing_minggang.png", "fanxing_minggang2.png", "fanxing_minggang3.png",
                                           "fanxing_minggang4.png"};
constexpr std::array kConcealedKongPlates = {"fanxing_angang.png", "fanxing_angang2.png", "fanxing_angang3.png",
                                             "fanxing_angang4.png"};
constexpr const char* kWindKongPlate = "fanxing_fengkong.png";

// Tolerates null, so a widget the layout lacks is skipped and the callers need no check of their
// own.
void show(engine::Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

// The three widget types share no text setter here, so each is tried in turn. Null or any other
// type fails all three casts and nothing happens.
void setText(engine::Widget* widget, std::string_view text) {
    if (auto* label = dynamic_cast<engine::Text*>(widget)) label->setString(text);
    if (auto* field = dynamic_cast<engine::TextField*>(widget)) field->setString(text);
    if (auto* atlas = dynamic_cast<engine::AtlasText*>(widget)) atlas->setString(text);
}

void setTextColour(engine::Widget* widget, engine::Color4B colour) {
    if (auto* label = dynamic_cast<engine::Text*>(widget)) label->setTextColor(colour);
    if (auto* field = dynamic_cast<engine::TextField*>(widget)) field->setTextColor(colour);
}

/// Slides a row in from the side it belongs to, ending where the layout put it.
void slideIn(engine::Widget* row, const char* name) {
    const float width = row->contentSize().width;
    const std::string_view which = name;
    engine::TimedAction* move = nullptr;
    // A slide still running would go on moving the row along with the new one.
    row->stopAllActions();
    if (which == kRowSelf) {
        row->setPositionX(row->position().x - width);
        move = engine::EaseExponentialOut::create(engine::MoveBy::create(CRenderResult::kSlideSeconds, {width, 0}));
    } else {
        // The start offset and the move cancel out. With width 300 and x at 100, the opposite row
        // starts at -200 and moves by +300, while the right and left rows start at 400 and move by
        // -300.
        const float from = which == kRowOpposite ? -width : width;
        row->setPositionX(row->position().x + from);
        move = engine::EaseBackOut::create(engine::MoveBy::create(CRenderResult::kSlideSeconds, {-from, 0}));
    }
    row->runAction(move);
}

}  // namespace

CRenderResult::CRenderResult(engine::Widget* layout) : m_layout(layout) {}

engine::Widget* CRenderResult::LoadLayout() {
    if (!engine::Director::instance().spriteFrames().addSheet(kSheet)) {
        engine::logError("result sheet '{}' cannot be loaded", kSheet);
        return nullptr;
    }
    return engine::LayoutLoader::load(kLayoutName);
}

void CRenderResult::RenderGameResult() {
    engine::Widget* layout = m_layout.get();
    if (!layout) return;
    const int winner = CGameData::GetInst()->byWinChair;
    const int own = CGameApp::Inst()->nChairID;
    // Played before the panel is looked up, so a layout without the panel still gives the sound. A
    // hand without a winner takes the losing sound, as no chair equals the winner.
    CPlaySound::PlaySoundEffect(own == winner ? CPlaySound::SoundType_ResultWin : CPlaySound::SoundType_ResultLose);
    engine::Widget* panel = layout->findByName(kPanelName);
    // The Show methods called below take the panel from this member, so it is set before any of
    // them.
    m_panel = panel;
    if (!panel) {
        engine::logError("result layout lacks '{}'", kPanelName);
        return;
    }
    panel->setVisible(true);
    ShowResultTitle(winner, own);
    ShowResultCharacter(winner, own);
    ShowResultHuIcon(winner, own);
    ShowResultSituation(winner, own);
}

// The key is the server chair, so callers pass byChairID of a result line and not a client seat.
std::string CRenderResult::GetUserNameByChair(int chair) const {
    const auto found = m_nicknames.find(chair);
    return found == m_nicknames.end() ? std::string() : ToUTF8(found->second);
}

engine::ListView* CRenderResult::GetListView(int seat, int winnerSeat) const {
    engine::Widget* panel = m_panel.get();
    // The method is public and can be called before RenderGameResult has set the panel, hence the
    // null test.
    if (!panel || seat < 0 || seat >= kSeats) return nullptr;
    const char* name = kRowSelf;
    if (seat != Chair_Self) {
        const std::array<const char*, 3>* rows = &kSeatOrderRows;
        for (const RowOrder& order : kRowOrders)
            if (order.winnerSeat == winnerSeat) rows = &order.rows;
        // The own seat is handled above, which leaves seats 1 to 3 and thus indexes 0 to 2.
        // Example: with the winner at Chair_Left, seat 1 gets the opposite row, seat 2 the left
        // one and seat 3 the right one.
        name = (*rows)[static_cast<std::size_t>(seat - 1)];
    }
    auto* row = panel->findByName<engine::ListView>(name);
    if (row) row->setVisible(true);
    return row;
}

void CRenderResult::ShowResultTitle(int winner, int own) const {
    engine::Widget* panel = m_panel.get();
    engine::Widget* win = panel->findByName("Image_winTitle");
    engine::Widget* lose = panel->findByName("Image_loseTitle");
    engine::Widget* flow = panel->findByName("Image_flowTitle");
    // All titles are hidden first, so that one left over from an earlier hand cannot stay next to
    // the new one. With own chair 0, winner 0 shows the win title, winner 2 the lose title and
    // winner 4 the flow title.
    show(win, false);
    show(lose, false);
    show(flow, false);
    if (winner < kSeats) {
        show(winner == own ? win : lose, true);
    } else {
        show(flow, true);
    }
}

// The picture follows the sign of the own score and not the winner, which is why that parameter is
// unnamed.
void CRenderResult::ShowResultCharacter(int /*winner*/, int own) const {
    engine::Widget* panel = m_panel.get();
    engine::Widget* tie = panel->findByName("Image_tieCharacter");
    engine::Widget* earn = panel->findByName("Image_earnCharacter");
    engine::Widget* lose = panel->findByName("Image_loseCharacter");
    engine::Widget* score = panel->findByName("AtlasLabel_atlasBeanOrFen");
    engine::Widget* bean = panel->findByName("Image_beanCharacter");
    engine::Widget* fen = panel->findByName("Image_fenCharacter");
    for (engine::Widget* widget : {tie, earn, lose, score, bean, fen})
        show(widget, false);
    CGameApp& app = *CGameApp::Inst();
    engine::Widget* unit = app.GetGameTypeBySrvID(app.nSelServerID) == kPointsGame ? fen : bean;
    for (const CGameData::stResult& line : CGameData::GetInst()->vecResult) {
        if (line.byChairID != own) continue;
        // A zero score shows the tie picture alone, without number or unit.
        if (line.nScore == 0) {
            show(tie, true);
            continue;
        }
        show(line.nScore > 0 ? earn : lose, true);
        show(unit, true);
        show(score, true);
        // The earn or lose picture carries the sign, so only the magnitude is printed. Widening to
        // 64 bits before negating lets the lowest value of a narrower score be negated without
        // overflow.
        setText(score, fmt::format("{}", line.nScore < 0 ? -static_cast<std::int64_t>(line.nScore) : line.nScore));
        // Has to follow setText, because the width depends on the digits shown. With x 100, width
        // 60 and scale 0.5 the unit goes to 100 + 30 + 10 = 140.
        if (unit && score)
            unit->setPositionX(score->position().x + score->contentSize().width * score->scaleX() + kUnitGap);
    }
}

// Two icons are enough, because GetListView puts the winner's line either in the own row or in the
// right one. All four are hidden first, and without a winner they stay hidden.
void CRenderResult::ShowResultHuIcon(int winner, int own) const {
    engine::Widget* panel = m_panel.get();
    engine::Widget* self = panel->findByName("Image_winIconSelf");
    engine::Widget* right = panel->findByName("Image_winIconRight");
    for (const char* name : {"Image_winIconSelf", "Image_winIconRight", "Image_winIconOpposite", "Image_winIconLeft"})
        show(panel->findByName(name), false);
    if (winner >= kSeats) return;
    const bool ownWin = S2CChair(static_cast<std::int8_t>(winner), static_cast<std::int8_t>(own)) == Chair_Self;
    show(ownWin ? self : right, true);
}

void CRenderResult::ShowResultSituation(int winner, int own) const {
    engine::Widget* panel = m_panel.get();
    // Rows still hold the items of an earlier drawing, and the new ones are inserted from index 0,
    // so each row is emptied first.
    for (const char* name : kRows) {
        if (auto* row = panel->findByName<engine::ListView>(name)) {
            row->setVisible(true);
            row->removeAllItems();
        }
    }
    engine::Widget* nameTemplate = panel->findByName("TextField_userName");
    engine::Widget* winTemplate = panel->findByName("AtlasLabel_atlasWin");
    engine::Widget* loseTemplate = panel->findByName("AtlasLabel_atlasLose");
    engine::Widget* fanTemplate = panel->findByName("Panel_fanAtlasAndImg");
    engine::Widget* pointTemplate = panel->findByName("Image_point");
    show(winTemplate, false);
    show(loseTemplate, false);
    // Every template is cloned without a further null check below, so one missing template stops
    // the drawing here, with the rows already emptied.
    if (!nameTemplate || !winTemplate || !loseTemplate || !fanTemplate || !pointTemplate) {
        engine::logError("result layout lacks a row template");
        return;
    }

    // The winner's seat by the same rule as every line, also without a winner.
    const int winnerSeat = S2CChair(static_cast<std::int8_t>(winner), static_cast<std::int8_t>(own));
    for (const CGameData::stResult& line : CGameData::GetInst()->vecResult) {
        const int seat = S2CChair(static_cast<std::int8_t>(line.byChairID), static_cast<std::int8_t>(own));
        engine::ListView* row = GetListView(seat, winnerSeat);
        // A line without a row ends the loop, so the lines after it are not drawn either.
        if (!row) break;
        for (const char* name : kRows)
            if (panel->findByName(name) == row) slideIn(row, name);

        const bool winnersLine = winner < kSeats && line.byChairID == winner;
        int index = 0;
        // The own row has no name or score, since ShowResultCharacter shows the own score. Its fan
        // item therefore sits at index 0, and in the other rows at index 2.
        if (line.byChairID != own) {
            engine::Widget* name = nameTemplate->clone();
            name->setVisible(true);
            setText(name, GetUserNameByChair(line.byChairID));
            if (winnersLine) setTextColour(name, kWinnerNameColour);
            row->insertItem(name, index++);
            // Zero counts as a win here and reads "+0". Negative numbers bring their own minus
            // sign.
            engine::Widget* score = (line.nScore >= 0 ? winTemplate : loseTemplate)->clone();
            score->setVisible(true);
            setText(score, line.nScore >= 0 ? fmt::format("+{}", line.nScore) : fmt::format("{}", line.nScore));
            row->insertItem(score, index++);
        }

        // The fan item must stand before the plates, but its total is known only after them. Its
        // index is kept so that it can be removed at the end.
        const int fanIndex = index;
        engine::Widget* fanItem = fanTemplate->clone();
        fanItem->setVisible(true);
        row->insertItem(fanItem, index++);
        int fans = 0;
        // Appends one plate at the running index. If the template is not an image view, nothing is
        // inserted and the index stays as it is.
        auto addPlate = [&](const char* plate) {
            auto* image = dynamic_cast<engine::ImageView*>(pointTemplate->clone());
            if (!image) return;
            image->setVisible(true);
            image->loadPicture(plate, engine::PictureSource::Frame);
            row->insertItem(image, index++);
        };

        const auto flags = static_cast<std::uint32_t>(line.llFlags & 0xFFFFFFFF);
        if (winnersLine) {
            for (const WinnerFeature& feature : kWinnerFeatures) {
                if ((flags & feature.flag) == 0) continue;
                addPlate(feature.plate);
                fans += feature.fans;
            }
        } else {
            for (const OtherFeature& feature : kOtherFeatures)
                if (flags & feature.flag) addPlate(feature.plate);
        }
        // Kong plates go to winner and losers alike and add no fan. A count of 3 picks index 2,
        // and counts outside 1 to 4 show no plate, which also keeps the index within the array.
        if (line.nExposedKongs >= 1 && line.nExposedKongs <= 4)
            addPlate(kExposedKongPlates[static_cast<std::size_t>(line.nExposedKongs - 1)]);
        if (line.nConcealedKongs >= 1 && line.nConcealedKongs <= 4)
            addPlate(kConcealedKongPlates[static_cast<std::size_t>(line.nConcealedKongs - 1)]);
        if (line.nWindKongs > 0) addPlate(kWindKongPlate);

        setText(fanItem->findByName("AtlasLabel_atlasFan"), fmt::format("{}", fans));
        // Only winner features add fans, so the item is removed from every other line. This comes
        // after the plates are inserted, because removing it earlier would shift their indexes.
        if (fans < 1) row->removeItem(fanIndex);
        if (winner == own && winnersLine) CGameApp::Inst()->setpoint(fans);
    }
}
