#include "table/render/render_win_tiles.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/atlas_text.h"
#include "table_fixture.h"

namespace {

using engine::Vec2;

/// The result panel's tiles in a plain node standing in for the result layout.
class WinTiles : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        result = engine::Node::create();
        scene()->addChild(result);
        win = std::make_unique<CRenderWinTiles>(result.get());
        win->setStartPos({100, 200});
    }
    void TearDown() override {
        win.reset();
        result = nullptr;
        TableFixture::TearDown();
    }

    struct Drawn {
        std::string picture;  // the body's frame, or the face frame for a result tile
        Vec2 at;
        std::string label;  // a badge's text, empty when hidden
    };
    std::vector<Drawn> drawn() const {
        std::vector<Drawn> out;
        for (engine::Node* child : win->Container()->children()) {
            Drawn d{child->inspectPicture(), child->position(), {}};
            for (engine::Node* inner : child->children()) {
                if (auto* label = dynamic_cast<engine::AtlasText*>(inner)) {
                    if (label->isVisible()) d.label = label->string();
                } else if (d.picture == "Stay_Card.png" && inner->inspectPicture() != "Game/checkGang.png") {
                    d.picture = inner->inspectPicture();
                }
            }
            out.push_back(d);
        }
        return out;
    }
    const Drawn* find(const std::string& picture, Vec2 at) const {
        static std::vector<Drawn> last;
        last = drawn();
        for (const Drawn& d : last)
            if (d.picture == picture && std::abs(d.at.x - at.x) < 0.01f && std::abs(d.at.y - at.y) < 0.01f) return &d;
        return nullptr;
    }

    engine::Ref<engine::Node> result;
    std::unique_ptr<CRenderWinTiles> win;
};

TEST_F(WinTiles, ASpecialSetCarriesOneBadgeAndPlainGroupsHiddenOnes) {
    // Winds with the wild tile marked (48 before the 21), then a concealed kong of fives.
    const MjTiles flat = {31, 54, 32, 54, 33, 54, 48, 21, 55, -1, 5, 5, 5, 5, -1};
    win->RenderWinTiles({flat, {7, 8, 9, 12}, {}});
    engine::Node* container = win->Container();
    EXPECT_EQ(container->parent(), result.get());
    EXPECT_EQ(container->localZOrder(), 10000);
    EXPECT_EQ(container->position(), (Vec2{100, 200}));

    // Tiles: the set from (0, 0), the fourth raised on the second; the kong one group further.
    EXPECT_NE(find("31.png", {0, 0}), nullptr);
    EXPECT_NE(find("33.png", {126, 0}), nullptr);
    const Drawn* wild = find("21.png", {63, 15});
    ASSERT_NE(wild, nullptr);
    EXPECT_NE(find("5.png", {199 + 126, 0}), nullptr);
    EXPECT_NE(find("5.png", {199 + 63, 15}), nullptr);
    // Badges 37 below: 1, 1, 1, 2 for the set's counts (only the last shows), 1, 1, 1 for the kong.
    EXPECT_EQ(find("PeishuKuang.png", {0, -37})->label, "");
    EXPECT_EQ(find("PeishuKuang.png", {63, -37 + 15})->label, "01");
    EXPECT_EQ(find("PeishuKuang.png", {199 + 126, -37})->label, "");
    // The hand after the groups, its last tile taken as the winning tile and set apart.
    EXPECT_NE(find("7.png", {398, 0}), nullptr);
    EXPECT_NE(find("9.png", {398 + 126, 0}), nullptr);
    EXPECT_EQ(win->WinTile(), 12);
    EXPECT_NE(find("12.png", {398 + 126 + 73, 0}), nullptr);
    EXPECT_EQ(drawn().size(), 8u + 7u + 3u + 1u);  // tiles of the groups, badges, hand, winning tile

    // The wild tile carries the mark.
    bool marked = false;
    for (engine::Node* child : container->children())
        for (engine::Node* inner : child->children())
            marked |= inner->inspectPicture() == "Game/checkGang.png";
    EXPECT_TRUE(marked);
}

TEST_F(WinTiles, ALongGroupWithACountAboveFourtyNineGivesItsMultiplier) {
    win->RenderWinTiles({{31, 32, 33, 34, 21, 57, -1}, {}, {}});
    int badges = 0;
    for (const Drawn& d : drawn())
        badges += d.picture == "PeishuKuang.png" ? 1 : 0;
    EXPECT_EQ(badges, 1);
    const Drawn* badge = find("PeishuKuang.png", {0, -37});
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->label, "03");
}

TEST_F(WinTiles, ChicksOfTheWinnerStandBeforeTheTilesWithTheirCount) {
    win->RenderWinTiles({{}, {1, 2, 3}, {4}});
    EXPECT_EQ(find("21.png", {-73, 0}), nullptr);  // no chicks, nothing

    CGameApp::Inst()->nChairID = 1;
    data().byWinChair = 2;  // the seat on the right
    data().vecResultTiles = {{}, {1, 2, 3}, {4}};
    data().tilesInfo[1].vecChick = {21, 21, 21};
    win->setbSmallSize(true);
    win->RenderWinTiles(data().vecResultTiles);
    EXPECT_EQ(win->Container()->scale(), 0.6f);
    EXPECT_NE(find("21.png", {-73, 0}), nullptr);
    EXPECT_EQ(find("PeishuKuang.png", {-73, -35})->label, "02");
}

TEST_F(WinTiles, PoppedBackTileIsLeftOutAndBadValuesDrawNothing) {
    data().setPopBackTile(true);
    win->RenderWinTiles({{}, {1, 2, 3, 4}, {4}});
    EXPECT_EQ(find("4.png", {189, 0}), nullptr);
    EXPECT_NE(find("3.png", {126, 0}), nullptr);
    EXPECT_EQ(win->RunningPos(), (Vec2{126 + 73, 0}));
    EXPECT_NE(find("4.png", {199, 0}), nullptr);
    EXPECT_EQ(win->RenderOne(0, 40), nullptr);
    EXPECT_EQ(win->RenderOne(0, 0)->inspectPicture(), "PutBack.png");

    // Anything but three lists leaves the tiles as they were.
    win->DecomWinTiles({{9}, {9}});
    EXPECT_EQ(win->HandTiles(), (MjTiles{1, 2, 3, 4}));
}

}  // namespace
