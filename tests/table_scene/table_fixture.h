/// A player at a table of the development server: logged in through the real connections, seated at the
/// first table of the first room (where three computer players wait), the waiting table's start button tapped,
/// and the table scene entered when the hand starts. The server plays by the client's clock, so a test passes the 15 s
/// of a countdown in frames. Shots are written turned, as the player holds the phone.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <regex>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/hub_events.h"
#include "engine/ui/atlas_text.h"
#include "hall_login/login_fixture.h"
#include "table/model/game_data.h"
#include "table/render/render_hand.h"
#include "table/scene/main_game_scene.h"
#include "table/waiting/game_scene.h"

namespace tabletest {

using Tiles = std::vector<std::int8_t>;

/// A prepared wall for a hand the player deals: the four hands by client seat (own, right, opposite, left), dealt
/// a tile a seat in turn from the player on, then the draws in the order they come, then filler tiles to the end.
inline Tiles dealtWall(const std::array<Tiles, 4>& hands, const Tiles& draws, std::int8_t filler, int fillers = 40) {
    Tiles wall;
    for (std::size_t round = 0; round < 13; ++round)
        for (const Tiles& hand : hands)
            wall.push_back(hand.at(round));
    wall.insert(wall.end(), draws.begin(), draws.end());
    wall.insert(wall.end(), static_cast<std::size_t>(fillers), filler);
    return wall;
}

class TableSceneTest : public logintest::LoginFlowTest {
protected:
    explicit TableSceneTest(engine::Size frame = {720, 1280}) : LoginFlowTest(frame) {}

    void TearDown() override {
        LoginFlowTest::TearDown();
        CGameData::DestroyInst();
    }

    /// Frames advance the server's clock as much as the client's.
    void frame() {
        drawFrame(static_cast<float>(frameMs_) / 1000);
        clock_ += frameMs_;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    /// Longer frames for whole hands, whose minutes of play need not be drawn sixty times a second.
    void setFrameMilliseconds(int ms) { frameMs_ = ms; }
    template <class Condition>
    bool until(Condition condition, int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    void pass(float seconds) {
        for (float done = 0; done < seconds; done += static_cast<float>(frameMs_) / 1000)
            frame();
    }

    void startServerWith(std::vector<Tiles> walls, std::uint32_t seed = 0) {
        server = std::make_unique<devserver::DevServer>();
        devserver::ServerOptions options;
        options.dataDirectory = data / "server";
        options.walls = std::move(walls);
        options.seed = seed;
        options.clock = [this] { return std::chrono::milliseconds(clock_.load()); };
        ASSERT_EQ(server->start(options), "");
        pointConfigurationAt(server->ports().http);
    }

    /// Logs in and enters room 1 standing, as the room leaves a player before he picks a chair.
    void logInToRoom() {
        addAccount("tableplayer", "secret1");
        if (HasFatalFailure()) return;
        enterRoom();
    }

    /// Logs the player of `logInToRoom` in through the client's own connections and enters room 1 standing.
    void enterRoom() {
        CGameApp& app = *CGameApp::Inst();
        // The application object lives for the process, and the login screen begins each login by ending the
        // session before it: the room, its tables and the seat held there. A login made without that screen, as
        // here, begins the same way, or a seat from an earlier test in this process would look taken already.
        applink::relogin();
        app.SetLoginServerAddress("127.0.0.1", server->ports().login);
        applink::setMsgProcReady(true);
        app.Login("tableplayer", ComplexMD5("secret1").c_str());
        ASSERT_TRUE(until([&] { return app.eLoginState == LoginState_InLobby && !app.vecGameList.empty(); }))
            << logTail();
        app.LoginGame(kServer, kRoom);
        ASSERT_TRUE(until([&] { return app.eLoginState == LoginState_InRoom && app.GetTableInfo(0) != nullptr; }));
    }

    /// Logs in, takes the free chair of the first table of room 1 and raises the hand; the table scene comes on
    /// the hand's start, as the waiting table brings it.
    void sitAndStart() {
        logInToRoom();
        if (HasFatalFailure()) return;
        takeFreeChair();
        if (HasFatalFailure()) return;
        startTheHand();
    }

    /// Takes the first free chair of the first table of room 1 and, once the server grants it, goes to the waiting
    /// table as the room does with a granted seat.
    void takeFreeChair() {
        CGameApp& app = *CGameApp::Inst();
        int chair = 0;
        for (const Varnesk::stGameUser* user : app.GetTableInfo(0)->vecUsers)
            if (user->byChairID == chair) ++chair;
        ASSERT_EQ(askForChair(0, static_cast<unsigned>(chair)), 0) << "chair " << chair;
        app.EnterGame();
        ASSERT_TRUE(until([&] { return dynamic_cast<CGameScene*>(running()) && applink::msgProcReady(); }));
    }

    /// Asks for that chair and waits for the server's answer: 0 seated, 1 watching, -1 when none came.
    int askForChair(unsigned table, unsigned chair) {
        CGameApp& app = *CGameApp::Inst();
        int answer = -1;
        const std::uint64_t handle = app.ListenEvent(
            llEvt_LoginTableRlt, [&answer](engine::CustomEvent* e) { answer = *static_cast<int*>(e->data()); });
        app.LoginTable(table, chair);
        until([&] { return answer != -1; });
        app.RemoveListen(handle);
        return answer;
    }

    /// Raises the hand at the waiting table and waits for the table scene.
    void startTheHand() {
        tap("Button_StartGame");
        ASSERT_TRUE(until([&] { return scene() != nullptr && applink::msgProcReady(); }));
    }

    std::string logTail() const {
        std::string tail;
        for (std::size_t i = logLines.size() > 20 ? logLines.size() - 20 : 0; i < logLines.size(); ++i)
            tail += logLines[i] + "\n";
        return tail;
    }

    /// Each seat's tiles as the server last sent them, a line a seat.
    static std::string seatsText() {
        std::string text;
        for (int seat = 0; seat < 4; ++seat)
            text += fmt::format("seat {} hand {} melds {} river {} drawn {}\n", seat,
                                fmt::join(table().tilesInfo[seat].vecHand, ","),
                                fmt::join(table().tilesInfo[seat].vecMelds, ","),
                                fmt::join(table().tilesInfo[seat].vecRiver, ","), table().drawInfo[seat].byTile);
        return text;
    }

    /// The server's tiles of the client seat, for the hand running at the player's table.
    devserver::SeatTiles serverSeat(int seat) {
        const auto tableId = static_cast<std::uint8_t>(CGameApp::Inst()->nTableID);
        const std::vector<devserver::SeatTiles> seats = server->tilesAt(kRoom, tableId);
        for (int chair = 0; chair < static_cast<int>(seats.size()); ++chair)
            if (S2CChair(static_cast<std::int8_t>(chair), static_cast<std::int8_t>(CGameApp::Inst()->nChairID)) == seat)
                return seats[static_cast<std::size_t>(chair)];
        return {};
    }

    /// The faces a seat's meld row shows, in the row's order; a tile with the wild mark reads as 48.
    std::vector<int> meldFacesShown(int seat) const {
        std::vector<int> faces;
        const int base = CMainGameScene::kMeldTagBase + CMainGameScene::kHandTagsPerSeat * seat;
        for (int tag = base; tag < base + CMainGameScene::kRiverTagBase - CMainGameScene::kMeldTagBase; ++tag) {
            const engine::Node* body = tile(tag);
            if (!body || !body->isVisible()) continue;
            bool wild = false;
            for (const engine::Node* child : body->children())
                wild = wild || child->inspectPicture() == "Game/checkGang.png";
            faces.push_back(wild ? kWildShown : faceShown(body));
        }
        return faces;
    }

    /// The texts of a seat's multiplier frames that are shown (a set member held more than once).
    std::vector<std::string> multipliersShown(int seat) const {
        std::vector<std::string> texts;
        const int base = CMainGameScene::kMultiplierTagBase + CMainGameScene::kMultiplierTagsPerSeat * seat;
        for (int tag = base; tag < base + CMainGameScene::kMultiplierTagsPerSeat; ++tag) {
            const engine::Node* frame = tile(tag);
            if (!frame || !frame->isVisible()) continue;
            for (const engine::Node* child : frame->children())
                if (const auto* label = dynamic_cast<const engine::AtlasText*>(child)) texts.push_back(label->string());
        }
        return texts;
    }

    /// The tile a sprite shows: its own picture or the first of its children's that names a face; 0 for none.
    static int faceShown(const engine::Node* node) {
        static const std::regex kFace(R"((\d+)(_small)?\.png)");
        std::smatch match;
        const std::string picture = node->inspectPicture();
        if (std::regex_match(picture, match, kFace)) return std::stoi(match[1]);
        for (const engine::Node* child : node->children())
            if (const int face = faceShown(child); face != 0) return face;
        return 0;
    }

    /// What a meld list shows face by face: separators and counts left out, a wild tile (48, 21) as 48.
    static std::vector<int> facesOf(const Tiles& melds) {
        constexpr int kFirstCount = 49;
        std::vector<int> faces;
        bool wild = false;
        for (std::int8_t b : melds) {
            const int value = static_cast<std::uint8_t>(b);
            if (value == kWildShown) {
                wild = true;
            } else if (value < kFirstCount) {
                faces.push_back(wild ? kWildShown : value);
                wild = false;
            }
        }
        return faces;
    }

    /// The frame rectangle of a node, in world coordinates.
    static engine::Rect worldRect(const engine::Node& node) {
        const engine::Size size = node.contentSize();
        return node.toWorldTransform().applyToRect({0, 0, size.width, size.height});
    }

    /// Nothing of the own hand lies under the node.
    void expectClearOfOwnHand(const engine::Node& node, const std::string& what) const {
        const engine::Rect covered = worldRect(node);
        for (int tag = 0; tag <= CMainGameScene::kDrawnTag; ++tag)
            if (const engine::Node* own = tile(tag); own && own->isVisible()) {
                EXPECT_FALSE(covered.intersects(worldRect(*own))) << what << " covers own tile " << tag;
            }
    }

    static constexpr int kWildShown = 48;

    CMainGameScene* scene() const { return dynamic_cast<CMainGameScene*>(running()); }
    static CGameData& table() { return *CGameData::GetInst(); }
    engine::Node* tile(int tag) const { return scene() ? scene()->GetLayout()->childByTag(tag) : nullptr; }
    /// The own hand's tile sprites present, by tag.
    int ownTilesShown() const {
        int count = 0;
        for (int tag = 0; tag <= CMainGameScene::kDrawnTag; ++tag)
            count += tile(tag) != nullptr ? 1 : 0;
        return count;
    }
    bool offered(std::uint32_t bits) const { return table().getbOping() && table().nOpReqMask == bits; }

    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->boundingBox();
        const engine::Vec2 centre = node->parent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        engine::EventDispatcher& events = engine::Director::instance().events();
        events.touchBegan(1, centre);
        events.touchEnded(1, centre);
        frame();
    }

    /// Writes the frame turned a quarter, as the player holds the phone, into $MAHJONG_SHOTS.
    void turnedShot(const std::string& name) {
        drawFrame(0);
        const char* folder = std::getenv("MAHJONG_SHOTS");
        if (!folder) return;
        const std::vector<std::uint8_t> rgba = surface().readPixels();
        const engine::Size size = surface().framePixels();
        const int w = static_cast<int>(size.width);
        const int h = static_cast<int>(size.height);
        // The layout's x runs down the frame and its y to the right: the turned picture is h wide and w high.
        std::vector<std::uint8_t> turned(rgba.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                std::copy_n(&rgba[static_cast<std::size_t>((y * w + x) * 4)], 4,
                            &turned[static_cast<std::size_t>(((w - 1 - x) * h + y) * 4)]);
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormatFrom(turned.data(), h, w, 32, h * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(picture, nullptr);
        IMG_SavePNG(picture, (std::string(folder) + "/" + name + ".png").c_str());
        SDL_FreeSurface(picture);
    }

    static constexpr unsigned kServer = 101;
    static constexpr unsigned kRoom = 1;

private:
    std::atomic<std::int64_t> clock_{0};
    int frameMs_ = 16;
};

}  // namespace tabletest
