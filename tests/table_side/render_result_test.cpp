// The result panel drawn from recorded results: a win by own draw, another player's win from the own discard,
// and a hand without a winner; the titles, the own score and unit, the winner's icon, which row takes which
// line, the names, scores, fan counts and feature plates, and the fan count handed on for the best hand.
#include "table/result/render_result.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/audio.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "side_fixture.h"

namespace {

using sidetest::shown;
using sidetest::SideTest;
using sidetest::visible;
using Line = CGameData::stResult;

class RenderResultTest : public SideTest {
protected:
    void SetUp() override {
        SideTest::SetUp();
        layout = CRenderResult::LoadLayout();
        ASSERT_NE(layout, nullptr);
        lobby_widgets::TurnIntoFrame(layout.get());
        scene()->addChild(layout.get());
        engine::Audio::instance().setRecorder([this](std::string_view sound) { sounds.emplace_back(sound); });
    }
    void TearDown() override {
        engine::Audio::instance().setRecorder(nullptr);
        renderer.reset();
        layout = nullptr;
        SideTest::TearDown();
    }

    void render(int ownChair, int winner, std::vector<Line> lines) {
        app().nChairID = static_cast<std::int16_t>(ownChair);
        CGameData::GetInst()->byWinChair = static_cast<std::uint8_t>(winner);
        CGameData::GetInst()->vecResult = std::move(lines);
        renderer = std::make_shared<CRenderResult>(layout.get());
        renderer->NicknameMap() = {{0, "东家"}, {1, "南家"}, {2, "西家"}, {3, "北家"}};
        renderer->RenderGameResult();
        advance(1.1f);  // the rows have slid in
    }

    /// A row's items as words: a name or score as shown, "fan N" for the fan count, a plate by its frame.
    std::vector<std::string> row(const char* name) const {
        std::vector<std::string> words;
        auto* list = layout->findByName<engine::ListView>(name);
        if (!list) return {"no row"};
        for (engine::Widget* item : list->items()) {
            if (engine::Widget* fan = item->findByName("AtlasLabel_atlasFan")) {
                words.push_back("fan " + fan->inspectText());
            } else if (!item->inspectPicture().empty() && item->inspectText().empty()) {
                words.push_back(item->inspectPicture());
            } else {
                words.push_back(item->inspectText());
            }
        }
        return words;
    }

    engine::Ref<engine::Widget> layout;
    std::shared_ptr<CRenderResult> renderer;
    std::vector<std::string> sounds;
};

using Words = std::vector<std::string>;

TEST_F(RenderResultTest, OwnWinByDrawAsBanker) {
    render(1, 1, {{0, -8, 0, 0, 0, 0}, {1, 24, 0x6, 0, 1, 0}, {2, -8, 0x20000, 0, 0, 0}, {3, -8, 0x40000, 2, 0, 1}});
    EXPECT_TRUE(visible(layout.get(), "Image_winTitle"));
    EXPECT_FALSE(visible(layout.get(), "Image_loseTitle"));
    EXPECT_TRUE(visible(layout.get(), "Image_earnCharacter"));
    EXPECT_EQ(shown(layout.get(), "AtlasLabel_atlasBeanOrFen"), "24");
    EXPECT_TRUE(visible(layout.get(), "Image_beanCharacter"));
    EXPECT_FALSE(visible(layout.get(), "Image_fenCharacter"));
    EXPECT_TRUE(visible(layout.get(), "Image_winIconSelf"));
    EXPECT_FALSE(visible(layout.get(), "Image_winIconRight"));

    // Own line: no name or score, the fan count, then the features in their order, the kong plate last.
    EXPECT_EQ(row("ListView_resultSelf"),
              (Words{"fan 2", "fanxing_zhuangjia.png", "fanxing_zimo.png", "fanxing_angang.png"}));
    // When the player won the rows follow the seats; other lines carry no fan count.
    EXPECT_EQ(row("ListView_resultRight"), (Words{"西家", "-8", "fanxing_zhuangjia.png"}));
    EXPECT_EQ(row("ListView_resultOpposite"),
              (Words{"北家", "-8", "fanxing_menqing.png", "fanxing_minggang2.png", "fanxing_fengkong.png"}));
    EXPECT_EQ(row("ListView_resultLeft"), (Words{"东家", "-8"}));
    EXPECT_EQ(app().getpoint(), 2);
    EXPECT_EQ(sounds, Words{"Audio/effect/ResultWinSound.ogg"});
    shot("result_own_win");

    // The rows have come back to where the layout put them.
    EXPECT_FLOAT_EQ(layout->findByName("ListView_resultSelf")->position().x, 80);
    EXPECT_FLOAT_EQ(layout->findByName("ListView_resultOpposite")->position().x, 80);
}

TEST_F(RenderResultTest, AnotherPlayerWinsFromTheOwnDiscard) {
    // Own chair 1; the winner at chair 3 sits opposite, so his line takes the "Right" row.
    render(1, 3, {{0, 0, 0, 0, 0, 0}, {1, -12, 0x100000, 0, 0, 0}, {2, -4, 0, 0, 0, 0}, {3, 16, 0x80 | 0x8, 0, 0, 0}});
    EXPECT_TRUE(visible(layout.get(), "Image_loseTitle"));
    EXPECT_TRUE(visible(layout.get(), "Image_loseCharacter"));
    EXPECT_EQ(shown(layout.get(), "AtlasLabel_atlasBeanOrFen"), "12");
    EXPECT_TRUE(visible(layout.get(), "Image_winIconRight"));
    EXPECT_FALSE(visible(layout.get(), "Image_winIconSelf"));

    EXPECT_EQ(row("ListView_resultSelf"), (Words{"fanxing_dianpao.png"}));
    EXPECT_EQ(row("ListView_resultRight"), (Words{"北家", "+16", "fan 4", "fanxing_piaohu.png", "fanxing_duibao.png"}));
    EXPECT_EQ(row("ListView_resultOpposite"), (Words{"西家", "-4"}));
    EXPECT_EQ(row("ListView_resultLeft"), (Words{"东家", "+0"}));
    auto* winnerName =
        dynamic_cast<engine::Text*>(layout->findByName<engine::ListView>("ListView_resultRight")->items().front());
    ASSERT_NE(winnerName, nullptr);
    EXPECT_EQ(winnerName->textColor().b, 0);  // yellow
    auto* otherName =
        dynamic_cast<engine::Text*>(layout->findByName<engine::ListView>("ListView_resultLeft")->items().front());
    EXPECT_NE(otherName->textColor().b, 0);
    // The losing atlas writes the minus sign itself.
    EXPECT_EQ(layout->findByName<engine::ListView>("ListView_resultOpposite")->items()[1]->inspectPicture(),
              "Game/Start/ResultLoseNum.png");
    EXPECT_EQ(app().getpoint(), 0);
    EXPECT_EQ(sounds, Words{"Audio/effect/ResultLoseSound.ogg"});
    shot("result_other_win");
}

TEST_F(RenderResultTest, NoWinnerOrdersTheRowsByTheEmptyChair) {
    // Without a winner the other lines follow the row order of a winner at client seat 3, 2, 1, 3 for own
    // chairs 0 to 3: the line of the seat named there lands in the "Right" row.
    const int rightRowSeat[] = {3, 2, 1, 3};
    const char* names[] = {"东家", "南家", "西家", "北家"};
    for (int own = 0; own < 4; ++own) {
        SCOPED_TRACE(own);
        render(own, 255, {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}});
        EXPECT_TRUE(visible(layout.get(), "Image_flowTitle"));
        EXPECT_FALSE(visible(layout.get(), "Image_winTitle"));
        EXPECT_FALSE(visible(layout.get(), "Image_loseTitle"));
        EXPECT_TRUE(visible(layout.get(), "Image_tieCharacter"));
        EXPECT_FALSE(visible(layout.get(), "AtlasLabel_atlasBeanOrFen"));
        for (const char* icon :
             {"Image_winIconSelf", "Image_winIconRight", "Image_winIconOpposite", "Image_winIconLeft"})
            EXPECT_FALSE(visible(layout.get(), icon)) << icon;
        EXPECT_TRUE(row("ListView_resultSelf").empty());
        const int chairOnRight = (own + rightRowSeat[own]) % 4;
        EXPECT_EQ(row("ListView_resultRight"), (Words{names[chairOnRight], "+0"}));
    }
    // A line that names no chair is nobody's win either: no fan count and none of the winner's plates.
    render(0, 255, {{0, 0, 0, 0, 0, 0}, {255, 0, 0x6, 0, 0, 0}});
    EXPECT_EQ(row("ListView_resultRight"), (Words{"", "+0"}));
    EXPECT_EQ(sounds.back(), "Audio/effect/ResultLoseSound.ogg");
}

TEST_F(RenderResultTest, WithoutItsPanelNothingIsShown) {
    engine::Ref<engine::Widget> empty = engine::Widget::create();
    CRenderResult renderer(empty.get());
    renderer.RenderGameResult();
    CRenderResult none;
    none.RenderGameResult();
    EXPECT_EQ(none.GetListView(0, 0), nullptr);
    EXPECT_EQ(app().getpoint(), 0);
}

}  // namespace
