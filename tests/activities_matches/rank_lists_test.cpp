// The ranking lists built from their layouts: the own row on top, batches through the load-more button, which is
// dimmed only once every entry is shown; the match ranking's batches of ten; and the match picture's local name
// and a download that answers after the panel is gone.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "activities/match/round_match_logic.h"
#include "activities/match/week_match_control_layer.h"
#include "activities/match/week_match_rank_list_ui.h"
#include "activities/ranking/day_rank_list_ui.h"
#include "activities/ranking/day_ranking_logic.h"
#include "core/game_app_logic.h"
#include "dev_server.h"
#include "engine/io/http.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "hall_lobby/lobby_fixture.h"
#include "net/wire/pack.h"
#include "protocol/match_records.h"
#include "protocol/msg_catalogue.h"

namespace {

namespace fs = std::filesystem;
// The tests put ranking data into the shared logic singletons, build the real panel from its
// layout and read the result back from named widgets, so what is checked is the text a player
// would see. The day ranking arrives as a serialised reply handled by CDayRankingLogic, while the
// match ranking is written directly into CRoundMatchLogic. Both singletons and app() outlive a
// single panel, so a test fills the fields it depends on before loading a list. Only the picture
// test starts a server and waits on real time.
constexpr std::uint32_t kServer = 101;
constexpr std::int32_t kMe = 10001;

class RankLists : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The same id goes into the fed day-ranking reply and forms the "101_" prefix of the
        // stored picture's name, so these places have to change together.
        app().nSelServerID = kServer;
        app().lobbyUser.nUserID = kMe;
        app().lobbyUser.strNickName = "我";
    }
    void TearDown() override {
        // The user lives in the shared app object, so it is blanked here and the next test does
        // not start as this player.
        app().lobbyUser = {};
        LobbyTest::TearDown();
    }

    /// Feeds a day ranking of that many rows, the player at `myPlace` (1-based, 0 absent).
    static void feedDayRanking(int rows, int myPlace) {
        Varnesk::GC_GET_DAYRANKING_ACK reply;
        reply.nServerID = kServer;
        // Counting starts at 1, so a `myPlace` of 0 matches no row and the player stays out of the
        // list. The other ids start at 20001 and cannot collide with 10001, and the scores fall by
        // one per row, which keeps score order equal to row order.
        for (int i = 1; i <= rows; ++i) {
            Varnesk::WEEKQUALIFICATION_USER_ORDER_DATA row;
            row.nUserID = i == myPlace ? kMe : 20000 + i;
            row.nScore = 1000 - i;
            row.strNickName = lobbytest::gbk("玩家");
            reply.vecRank.push_back(row);
        }
        reply.myData = {static_cast<std::int32_t>(kServer), 0, 77};
        // The reply is packed and handed to the message handler instead of being set as fields, so
        // decoding is exercised along with the list.
        Pack pack(protocol::ToWire(protocol::MsgId::GC_GET_DAYRANKING_ACK));
        pack.buffer << reply;
        CDayRankingLogic::Inst()->IsGetMsgFromServer(pack);
    }

    /// The rank texts of the list's rows, and whether its last item (the load-more button) is still live.
    static std::vector<std::string> ranks(engine::ListView* list, bool* buttonLive) {
        std::vector<std::string> texts;
        // Items are told apart by their label: the day list names it Label_mingci, the match list
        // Label_Rank, and an item with neither is taken for the button. Without such an item
        // `buttonLive` keeps the caller's value, so callers must initialise it. Passing null skips
        // the button check.
        for (engine::Widget* item : list->items()) {
            if (auto* rank = item->findByName<engine::Text>("Label_mingci")) {
                texts.push_back(rank->string());
            } else if (auto* week = item->findByName<engine::Text>("Label_Rank")) {
                texts.push_back(week->string());
            } else if (buttonLive) {
                *buttonLive = item->isTouchEnabled() && item->isBright();
            }
        }
        return texts;
    }
    // Both ends are included. `skip` leaves out the rank already shown in the own row: numbers(1,
    // 10, 4) gives nine texts, 1-3 and 5-10. The default 0 skips nothing in a range that starts at
    // 1.
    static std::vector<std::string> numbers(int from, int to, int skip = 0) {
        std::vector<std::string> list;
        for (int i = from; i <= to; ++i)
            if (i != skip) list.push_back(std::to_string(i));
        return list;
    }
    static std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(RankLists, DayRankingShowsEveryEntryBeforeTheButtonDims) {
    struct Case {
        int rows;
        int myPlace;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    const std::vector<Case> cases = {
        // Not in a list of 11: the 11th comes with the load-more, and only then is the button dimmed.
        {11, 0, join({"无"}, numbers(1, 10)), {"11"}},
        // Fourth of 15: his row on top, then 1-3 and 5-10; one load-more brings 11-15.
        {15, 4, join({"4"}, numbers(1, 10, 4)), numbers(11, 15)},
    };
    for (const Case& c : cases) {
        engine::Ref<CDayRankListUI> panel(CDayRankListUI::create());
        ASSERT_TRUE(panel);
        running()->addChild(panel.get());
        // The reply is fed once the panel is in the running scene; no load call follows, so the
        // list must fill itself from the arriving message.
        feedDayRanking(c.rows, c.myPlace);
        auto* list = panel->GetRoot()->findByName<engine::ListView>("ListView_ActivityRank");
        // Starting from false means the check below fails if the list has no button item at all.
        bool live = false;
        EXPECT_EQ(ranks(list, &live), c.first) << c.rows;
        EXPECT_TRUE(live) << c.rows;
        // The button is the list's last item, and its handler is called directly with the Ended
        // phase, so no touch is simulated here.
        panel->CallBtnLoadMore(list->item(static_cast<int>(list->itemCount()) - 1), engine::TouchPhase::Ended);
        EXPECT_EQ(ranks(list, &live), join(c.first, c.second)) << c.rows;
        // The flag was true before this second read, so it turns false only if the button is still
        // in the list and dimmed; a removed button would fail here.
        EXPECT_FALSE(live) << c.rows;
        panel->removeFromParent();
    }
}

// The open tab is the selected one and also the disabled one. The panel starts on the ranking, and
// SetRankCheckBoxState has to swap the two panels together with both boxes' enabled states.
TEST_F(RankLists, TabsAreARadioPair) {
    engine::Ref<CDayRankListUI> panel(CDayRankListUI::create());
    ASSERT_TRUE(panel);
    engine::Widget* root = panel->GetRoot();
    auto* users = root->findByName<engine::CheckBox>("CheckBox_wanjialiebiao");
    auto* ranking = root->findByName<engine::CheckBox>("CheckBox_huodongpaihang");
    EXPECT_TRUE(ranking->isSelected());
    EXPECT_FALSE(ranking->isEnabled());
    panel->SetRankCheckBoxState(CDayRankListUI::SelectCheckBox_First);
    EXPECT_TRUE(root->findByName("Panel_UsersInfo")->isVisible());
    EXPECT_FALSE(root->findByName("Panel_ActivityRank")->isVisible());
    EXPECT_FALSE(users->isEnabled());
    EXPECT_TRUE(ranking->isEnabled());
    EXPECT_FALSE(ranking->isSelected());
}

TEST_F(RankLists, MatchRankingGrowsByTenWithTheOwnRowOnce) {
    CRoundMatchLogic& logic = *CRoundMatchLogic::GetInst();
    logic.nMatchState = CRoundMatchLogic::matchState_Ended;
    logic.vecRankInfo.clear();
    for (int i = 1; i <= 25; ++i) {
        CRoundMatchLogic::STMatchRankInfo row;
        // The player's row sits fourth, in agreement with nRank below, so the expected texts can
        // lift 4 to the top and leave it out of the numbered rows.
        row.nUserID = i == 4 ? kMe : 30000 + i;
        row.nScore = 100 - i;
        row.nWinCount = 1;
        row.nGameCount = 2;
        logic.vecRankInfo.push_back(row);
    }
    logic.myHistoryData = {};
    logic.myHistoryData.nRank = 4;
    logic.myHistoryData.nWinCount = 1;
    logic.llRankListDate = 0;

    engine::Ref<CWeekMatchRankListUI> list(CWeekMatchRankListUI::CreateControlLayer());
    ASSERT_TRUE(list);
    list->LoadRankList();
    auto* view = list->GetConcreteLayoutRoot()->findByName<engine::ListView>("ListView_RankList");
    bool live = false;
    // The first batch covers ranks 1-10: the own row plus nine others.
    EXPECT_EQ(ranks(view, &live), join({"4"}, numbers(1, 10, 4)));
    EXPECT_TRUE(live);
    EXPECT_FALSE(list->GetConcreteLayoutRoot()->findByName("AtlasLabel_MatchTime")->isVisible());
    list->OnBtnLoadMore(nullptr);
    EXPECT_TRUE(live);
    // Two presses take the list from 10 to 20 and then to 25, the last batch being only five rows
    // long.
    list->OnBtnLoadMore(nullptr);
    EXPECT_EQ(ranks(view, &live), join({"4"}, numbers(1, 25, 4)));
    EXPECT_FALSE(live);

    // Without games his own row shows no number.
    logic.myHistoryData.nWinCount = 0;
    // nRank is still 4, so the win count of zero alone replaces the number with the "none" text.
    // Loading again must also start the list over, since the own row is read from the front.
    list->LoadRankList();
    EXPECT_EQ(ranks(view, nullptr).front(), logic.GetContentFromMap("strRankNone"));
}

// The name is the server id, an underscore and the last part of the URL, so equal file names on
// two servers stay apart. A bare file name that is not a URL falls back to the default picture,
// without a prefix.
TEST_F(RankLists, MatchPictureNameFollowsTheDownloadersRule) {
    EXPECT_EQ(CWeekMatchControlLayer::MatchPictureName(105, "http://127.0.0.1:9/match/weekly.png"), "105_weekly.png");
    EXPECT_EQ(CWeekMatchControlLayer::MatchPictureName(105, "weekly.png"), "week_match_default.png");
    // A URL whose last part names no file of ours gets no name at all.
    EXPECT_EQ(CWeekMatchControlLayer::MatchPictureName(105, "http://127.0.0.1:9/match/"), "");
}

TEST_F(RankLists, PictureIsStoredForAPanelThatStaysAndDroppedForOneThatIsGone) {
    std::string pattern = (fs::temp_directory_path() / "match-picture-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` itself, so the folder path may only be taken from
    // it afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    fs::create_directories(folder / "client");
    engine::Files::setWritableDirectory(folder / "client");
    devserver::DevServer server;
    devserver::ServerOptions options;
    options.dataDirectory = folder / "server";
    // start() returns an error text, and empty means it is running. The picture URL below needs
    // the port, which is known only from here on.
    ASSERT_EQ(server.start(options), "");
    CRoundMatchLogic::GetInst()->matchInfo.strPictureURL =
        fmt::format("http://127.0.0.1:{}/match/weekly.png", server.ports().http);
    const fs::path stored = folder / "client" / "101_weekly.png";

    // The dropped panel has to come first: both rounds look for the same file, and one stored by
    // the kept panel would make the other round fail.
    for (const bool keepPanel : {false, true}) {
        engine::Ref<engine::Widget> layout(engine::Widget::create());
        engine::Ref<CWeekMatchControlLayer> panel(CWeekMatchControlLayer::CreateControlLayer(layout.get()));
        ASSERT_TRUE(panel);
        panel->LoadMatchInfoImage();
        if (!keepPanel) {
            panel.reset();
            drawFrame();  // the frame's own hold on new objects ends here
        }
        // A missing file can only be shown by waiting, so the dropped round uses its full 2
        // seconds. The kept round leaves as soon as the file exists, and 10 seconds is just its
        // upper limit.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(keepPanel ? 10 : 2);
        while (!fs::exists(stored) && std::chrono::steady_clock::now() < until) {
            engine::Http::instance().pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(fs::exists(stored), keepPanel);
        if (keepPanel) {
            auto* image = panel->GetConcreteLayoutRoot()->findByName<engine::ImageView>("Image_MatchInfo");
            EXPECT_GT(image->contentSize().width, 0);
        }
    }
    // The server's data directory lies inside the folder, so it stops before the folder is
    // deleted. The error_code overload keeps a failed clean-up from throwing.
    server.stop();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
