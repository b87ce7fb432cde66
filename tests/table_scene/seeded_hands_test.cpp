// Whole hands dealt from seeds and played through the real input path. Whenever the table is at rest (the
// player's own turn, with the messages held after the last notice let through), every tile on screen is the
// server's: the own hand and drawn tile face by face, the other hands by count, rivers and melds face by face.
// The bulletin bar runs clear of the opposite hand.
#include <algorithm>
#include <map>
#include <regex>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "hall/bulletin/bulletin_ui.h"
#include "table_scene/table_fixture.h"

namespace tabletest {
namespace {

constexpr int kPass = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Pass;
constexpr int kPong = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Pong;
constexpr int kWin = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Win;
constexpr int kPerSeat = CMainGameScene::kHandTagsPerSeat;
constexpr int kFrameMs = 50;
/// Frames at the discard offer before the table counts as at rest: the messages are held 1.0 s after a notice.
constexpr int kRestFrames = 1300 / kFrameMs;

/// What one seat shows: faces of the concealed tiles (0 for a back), the drawn tile apart, melds and river.
struct SeatShown {
    Tiles hand;
    int drawn = -1;
    Tiles melds;
    Tiles river;
};

/// The faces a meld list carries, in the order sent: separators, special sets' counts and wild markers left out.
Tiles meldFaces(const Tiles& bytes) {
    constexpr int kFirstCount = 53;
    constexpr int kWildMark = 48;
    Tiles faces;
    for (std::int8_t b : bytes) {
        const int value = static_cast<std::uint8_t>(b);
        if (value == 255 || value == kWildMark || value >= kFirstCount) continue;
        faces.push_back(b);
    }
    return faces;
}

Tiles sorted(Tiles tiles) {
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

class SeededHands : public TableSceneTest, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    /// Every seat as the table layout shows it, by client seat.
    std::array<SeatShown, 4> shownSeats() const {
        std::array<SeatShown, 4> seats;
        std::map<int, int> rivers[4];
        for (const engine::Node* child : scene()->GetLayout()->children()) {
            if (!child->isVisible()) continue;
            const int tag = child->tag();
            if (tag < 0 || tag >= 4 * kPerSeat) continue;
            SeatShown& seat = seats[static_cast<std::size_t>(tag / kPerSeat)];
            const int slot = tag % kPerSeat;
            if (slot < CMainGameScene::kDrawnTag) {
                seat.hand.push_back(static_cast<std::int8_t>(faceShown(child)));
            } else if (slot == CMainGameScene::kDrawnTag) {
                seat.drawn = faceShown(child);
            } else if (slot >= CMainGameScene::kMeldTagBase && slot < CMainGameScene::kRiverTagBase) {
                if (const int face = faceShown(child); face != 0) seat.melds.push_back(static_cast<std::int8_t>(face));
            } else if (slot >= CMainGameScene::kRiverTagBase && slot < CMainGameScene::kChickTagBase) {
                rivers[tag / kPerSeat][slot] = faceShown(child);
            }
        }
        for (int s = 0; s < 4; ++s)
            for (const auto& [slot, face] : rivers[s])
                seats[static_cast<std::size_t>(s)].river.push_back(static_cast<std::int8_t>(face));
        return seats;
    }

    /// Compares the screen with the server's hand; the number of the check for messages.
    void expectScreenIsServers(int check) {
        const std::vector<devserver::SeatTiles> server = this->server->tilesAt(kRoom, tableId());
        ASSERT_EQ(server.size(), 4U);
        const std::array<SeatShown, 4> shown = shownSeats();
        for (int chair = 0; chair < 4; ++chair) {
            const devserver::SeatTiles& truth = server[static_cast<std::size_t>(chair)];
            const int seat =
                S2CChair(static_cast<std::int8_t>(chair), static_cast<std::int8_t>(CGameApp::Inst()->nChairID));
            const SeatShown& screen = shown[static_cast<std::size_t>(seat)];
            const std::string where = fmt::format("check {}, seat {} (server chair {})", check, seat, chair);
            if (seat == 0) {
                EXPECT_EQ(sorted(screen.hand), sorted(truth.hand)) << where;
                EXPECT_EQ(screen.drawn, truth.drawn) << where;
            } else {
                EXPECT_EQ(screen.hand.size(), truth.hand.size()) << where;
                EXPECT_EQ(screen.drawn >= 0, truth.drawn >= 0) << where;
            }
            EXPECT_EQ(screen.river, truth.river) << where;
            EXPECT_EQ(sorted(screen.melds), sorted(meldFaces(truth.melds)))
                << where << " melds " << fmt::format("{}", fmt::join(truth.melds, ","));
        }
    }

    /// No tile of the opposite hand lies under the bulletin bar.
    void expectBulletinClearOfTheOppositeHand() {
        CBulletinUI* bar = scene()->GetSidePanels().GetBulletin();
        ASSERT_NE(bar, nullptr);
        std::vector<engine::Rect> strip;
        for (engine::Node* part : bar->GetRootLayout()->children())
            strip.push_back(worldRect(*part));
        int tiles = 0;
        for (engine::Node* child : scene()->GetLayout()->children()) {
            const int slot = child->tag() - 2 * kPerSeat;
            if (!child->isVisible() || slot < 0 || slot > CMainGameScene::kDrawnTag) continue;
            ++tiles;
            for (const engine::Rect& part : strip)
                EXPECT_FALSE(worldRect(*child).intersects(part)) << "opposite tile " << slot;
        }
        EXPECT_GT(tiles, 0);
    }
    static engine::Rect worldRect(const engine::Node& node) {
        const engine::Size size = node.contentSize();
        return node.toWorldTransform().applyToRect({0, 0, size.width, size.height});
    }

    static std::uint8_t tableId() { return static_cast<std::uint8_t>(CGameApp::Inst()->nTableID); }
};

TEST_P(SeededHands, TheTableAtRestShowsTheServersTiles) {
    startServerWith({}, GetParam());
    ASSERT_NO_FATAL_FAILURE(sitAndStart());
    setFrameMilliseconds(kFrameMs);
    CMainGameScene* table = scene();
    int checks = 0;
    int restFrames = 0;
    int melds = 0;
    ASSERT_TRUE(until(
        [&] {
            if (table->ResultShown()) return true;
            const std::uint32_t bits = CGameData::GetInst()->nOpReqMask;
            const bool oping = CGameData::GetInst()->getbOping();
            if (!oping || bits != MjOp_DisCard) {
                restFrames = 0;
                // Claims: a win and a pong are taken, anything else passed, each by its button.
                for (const int wanted : {kWin, kPong, kPass}) {
                    engine::Node* button = tile(wanted);
                    if (oping && button && button->isVisible()) {
                        if (wanted == kPong) ++melds;
                        tapNode(button);
                        break;
                    }
                }
                return false;
            }
            if (++restFrames < kRestFrames) return false;
            expectScreenIsServers(++checks);
            if (checks == 1) expectBulletinClearOfTheOppositeHand();
            restFrames = 0;
            // One tap lets the drawn tile go, or the last of a hand that took a claim.
            engine::Node* discard = tile(CMainGameScene::kDrawnTag);
            if (!discard) discard = tile(static_cast<int>(table->HandCopy(0).size()) - 1);
            if (discard) tapNode(discard);
            return false;
        },
        20 * 60 * 8));
    EXPECT_GT(checks, 5);
    RecordProperty("checks", checks);
    RecordProperty("pongs", melds);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededHands, ::testing::Values(3U, 17U));

}  // namespace
}  // namespace tabletest
