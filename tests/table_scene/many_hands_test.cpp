// Hand after hand at one table in one process, the walls shuffled by the server: the player lets go what he
// draws, passes every claim and takes every win, all by taps, and plays again from each result. Whenever he is
// asked to let a tile go, the table on screen must come to rest showing what the server sent: his hand, and
// every seat's river and melds. The resident memory after the last hand may be at most a tenth above what it
// was after the twentieth.
//
// A few hands by default; MAHJONG_HANDS=200 plays the long form. Both clocks run two frames a drawn frame.
#include <cstdlib>
#include <fstream>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "table_scene/table_fixture.h"

namespace tabletest {
namespace {

constexpr int kDefaultHands = 3;
// The hand whose memory the last one is held against: the caches are warm by then.
constexpr int kSettledHand = 20;
constexpr double kAllowedGrowth = 1.10;
// Each frame advances the client's clock and the server's by two frames of a 60 Hz screen.
constexpr int kFrameMs = 32;
// A hand of the server's pace lasts a few minutes of its clock at most.
constexpr int kFramesPerHand = 8 * 60 * 1000 / kFrameMs;
// Frames for the table to settle after a request, while tiles are still flying.
constexpr int kSettleFrames = 120;

constexpr int kPass = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Pass;
constexpr int kWin = CMainGameScene::kOpButtonFirstTag + CMainGameScene::OpBtn_Win;

int handsToPlay() {
    const char* text = std::getenv("MAHJONG_HANDS");
    const int hands = text != nullptr ? std::atoi(text) : 0;
    return hands > 0 ? hands : kDefaultHands;
}

/// Resident set size of this process, in KiB.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class ManyHands : public TableSceneTest {
protected:
    ManyHands() : TableSceneTest({360, 640}) {}

    void SetUp() override {
        TableSceneTest::SetUp();
        setFrameMilliseconds(kFrameMs);
        // Frames are drawn only when the table is at rest, once a turn: drawing is most of a frame's cost.
        engine::Director::instance().setDrawing(false);
    }
    void TearDown() override {
        engine::Director::instance().setDrawing(true);
        TableSceneTest::TearDown();
    }
    void drawOnce() {
        engine::Director::instance().setDrawing(true);
        frame();
        engine::Director::instance().setDrawing(false);
    }

    /// The tiles of the scene, the sprites on the table and the server's latest word all agree.
    std::string disagreement() const {
        CMainGameScene* shown = scene();
        if (shown == nullptr) return "no table scene";
        std::string found;
        for (int seat = 0; seat < 4; ++seat) {
            const CGameData::STilesInfo& sent = table().tilesInfo[static_cast<std::size_t>(seat)];
            if (shown->RiverCopy(seat) != sent.vecRiver)
                found += fmt::format("seat {} river {} but sent {}\n", seat, fmt::join(shown->RiverCopy(seat), ","),
                                     fmt::join(sent.vecRiver, ","));
            if (shown->MeldCopy(seat) != sent.vecMelds)
                found += fmt::format("seat {} melds {} but sent {}\n", seat, fmt::join(shown->MeldCopy(seat), ","),
                                     fmt::join(sent.vecMelds, ","));
            int riverSprites = 0;
            while (tile(CMainGameScene::kRiverTagBase + seat * 100 + riverSprites) != nullptr)
                ++riverSprites;
            if (riverSprites != static_cast<int>(sent.vecRiver.size()))
                found += fmt::format("seat {} shows {} river tiles of {}\n", seat, riverSprites, sent.vecRiver.size());
        }
        const CGameData::STilesInfo& own = table().tilesInfo[0];
        if (shown->HandCopy(0) != own.vecHand)
            found += fmt::format("own hand {} but sent {}\n", fmt::join(shown->HandCopy(0), ","),
                                 fmt::join(own.vecHand, ","));
        // The tile just drawn stands apart from the hand.
        const std::uint8_t drawn = table().drawInfo[0].byTile;
        const bool drawnShown = drawn != kNoTileByte;
        if (drawnShown && shown->LastDrawnTile() != drawn)
            found += fmt::format("drawn tile {} shown but {} sent\n", shown->LastDrawnTile(), drawn);
        const int wanted = static_cast<int>(own.vecHand.size()) + (drawnShown ? 1 : 0);
        if (ownTilesShown() != wanted) found += fmt::format("{} own tiles shown for {}\n", ownTilesShown(), wanted);
        return found;
    }

    /// Answers what the table asks: the drawn tile (or the last of the hand) goes, a win is taken, a claim is
    /// passed. False when nothing was asked.
    bool answer() {
        if (!table().getbOping() || scene() == nullptr) return false;
        const std::uint32_t bits = table().nOpReqMask;
        auto visible = [this](int tag) {
            engine::Node* node = tile(tag);
            return node != nullptr && node->isVisible() ? node : nullptr;
        };
        if ((bits & kMjOpWinMask) && visible(kWin)) {
            tapNode(visible(kWin));
            return true;
        }
        if (bits & MjOp_DisCard) {
            ++discards;
            std::string found;
            if (!until([&] { return (found = disagreement()).empty(); }, kSettleFrames)) {
                ADD_FAILURE() << "hand " << hand << ":\n" << found;
                return false;
            }
            drawOnce();
            if (engine::Node* drawn = visible(CMainGameScene::kDrawnTag)) {
                tapNode(drawn);
            } else if (const int last = static_cast<int>(table().tilesInfo[0].vecHand.size()) - 1; visible(last)) {
                tapNode(visible(last));
            }
            return true;
        }
        if ((bits & MjOp_GiveUp) && visible(kPass)) {
            tapNode(visible(kPass));
            return true;
        }
        return false;
    }

    /// Plays the running hand to its result; false when it never came.
    bool playHand() {
        const engine::Ref<CMainGameScene> playing(scene());
        return until(
            [&] {
                if (::testing::Test::HasFailure()) return true;
                if (playing->ResultShown()) return true;
                answer();
                return false;
            },
            kFramesPerHand);
    }

    /// From the result to the next hand's table: the play-again button once it shows, then the new table.
    bool playAgain() {
        // Held, so that the next table cannot take the finished one's address.
        const engine::Ref<CMainGameScene> finished(scene());
        bool tapped = false;
        const bool next = until([&] {
            CMainGameScene* now = scene();
            if (now != nullptr && now != finished.get()) return applink::msgProcReady();
            if (now == nullptr || tapped) return false;
            engine::Widget* again =
                now->GetResultLayout() ? now->GetResultLayout()->findByName("Button_zailaiyiju") : nullptr;
            if (again != nullptr && again->isVisibleOnScreen()) {
                tapNode(again);
                tapped = true;
            }
            return false;
        });
        if (!next) {
            CMainGameScene* now = scene();
            engine::Widget* result = now ? now->GetResultLayout() : nullptr;
            engine::Widget* again = result ? result->findByName("Button_zailaiyiju") : nullptr;
            ADD_FAILURE() << "still on the finished table: " << (now == finished.get()) << ", result "
                          << (result ? (result->isVisible() ? "shown" : "hidden") : "none") << ", play again "
                          << (again ? (again->isVisibleOnScreen() ? "shown" : "hidden") : "none") << ", tapped "
                          << tapped;
        }
        return next;
    }

    int hand = 0;
    int discards = 0;
};

TEST_F(ManyHands, EveryHandAgreesWithTheServerAndMemoryStaysFlat) {
    const int hands = handsToPlay();
    startServerWith({});
    ASSERT_NO_FATAL_FAILURE(sitAndStart());
    long settled = 0;
    for (hand = 1; hand <= hands; ++hand) {
        ASSERT_TRUE(playHand()) << "hand " << hand << " had no result: offer " << table().nOpReqMask << " oping "
                                << table().getbOping() << " scene " << RunningSceneTag() << " messages "
                                << applink::msgProcReady() << "\n"
                                << disagreement() << seatsText() << logTail();
        ASSERT_FALSE(HasFailure());
        if (hand == kSettledHand) settled = residentKiB();
        if (hand < hands) {
            ASSERT_TRUE(playAgain()) << "no next hand after hand " << hand << " (scene " << RunningSceneTag() << ")\n"
                                     << logTail();
        }
    }
    EXPECT_GT(discards, hands) << "the player let tiles go in every hand";
    if (settled > 0) {
        const long last = residentKiB();
        std::fprintf(stderr, "resident memory after hand %d: %ld KiB; after hand %d: %ld KiB (%.3f)\n", kSettledHand,
                     settled, hands, last, static_cast<double>(last) / static_cast<double>(settled));
        EXPECT_LE(static_cast<double>(last), kAllowedGrowth * static_cast<double>(settled));
    }
}

}  // namespace
}  // namespace tabletest
