// Messages from the servers into the client's dispatcher while one of its scenes runs, on the path a received
// packet takes: handed over as the network thread hands it, queued, and handled by the frame pump through every
// logic singleton of the chain and the dispatcher's own handlers. Whatever a message says, nothing may crash,
// read outside what arrived, or leave the scene graph broken for the next frame.
//
// Input: the first byte picks the scene (login, hall, lobby, room, waiting table, main table); then, until the
// input ends, one byte picks a message the client receives from the catalogue, two bytes (little-endian) give
// the length of its body, and that many bytes follow (fewer when the input ends first). Frames run between
// messages and after the last one.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/app/app_delegate.h"
#include "core/app/app_object_link.h"
#include "core/app/class_utils.h"
#include "core/effects/ui_action_effect.h"
#include "core/game_app.h"
#include "core/popups/popup_box.h"
#include "core/scenes/scene_factory.h"
#include "engine/base/log.h"
#include "engine/base/object.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"
#include "engine/render/offscreen_surface.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "net/msg_handler.h"
#include "net/wire/pack.h"
#include "platform/host.h"
#include "platform/recording_host.h"
#include "protocol/msg_catalogue.h"
#include "table/model/game_data.h"

namespace {

// A small phone: the drawing is not under test, and every input draws frames.
constexpr int kFrameWidth = 180;
constexpr int kFrameHeight = 320;
// Coarse frames, as on a slow phone: drawing is most of a run's time, and the clock still moves on.
constexpr float kFrame = 0.05f;
// Long enough for a scene switch's fade to end and the new scene to be entered.
constexpr int kSwitchFrames = 6;
// The dispatcher takes one message a frame.
constexpr int kFramesBetweenMessages = 1;
constexpr int kFramesAfterLast = 10;
constexpr std::size_t kMaxMessages = 32;
constexpr std::uint32_t kOwnId = 10001;
constexpr std::int16_t kOwnTable = 3;

enum class SceneChoice : std::uint8_t { Login, Hall, Lobby, Room, WaitingTable, MainTable, Count };

CGameApp& app() {
    return *CGameApp::Inst();
}

void steps(int frames) {
    for (int i = 0; i < frames; ++i)
        engine::Director::instance().step(kFrame);
}

/// The ids a server may send and the local notices the network threads queue: what can arrive in the queue.
const std::vector<protocol::MsgId>& arriving() {
    static const std::vector<protocol::MsgId> ids = [] {
        std::vector<protocol::MsgId> list;
        for (const protocol::MessageInfo& info : protocol::kMessages)
            if (info.direction != protocol::Direction::Send) list.push_back(info.id);
        return list;
    }();
    return ids;
}

/// The state a player has once logged in and sitting at a table of a room: a game list with rooms, a selected
/// server and room, and the own user at a chair with three others.
void seatPlayer() {
    CGameApp& game = app();
    Varnesk::GameTotalInfo beans;
    beans.nServerID = 101;
    beans.wServerPort = 1;
    beans.gameInfo.nGameType = 0;
    beans.gameInfo.strChannelName = "free";
    beans.gameInfo.llBaseScore = 100;
    beans.gameInfo.wTableCount = 60;
    beans.vecRooms.push_back({1, "room one", 12});
    beans.vecRooms.push_back({2, "room two", 0});
    Varnesk::GameTotalInfo points = beans;
    points.nServerID = 104;
    points.gameInfo.nGameType = 1;
    points.vecRooms = {{31, "points", 4}};
    game.vecGameList = {beans, points};
    game.nSelServerID = 101;
    game.nSelRoomID = 1;
    game.loginAck.nUserID = kOwnId;
    game.lobbyUser.nUserID = kOwnId;
    game.lobbyUser.wHeadID = 3;
    game.lobbyUser.strNickName = "me";
    for (std::uint32_t chair = 0; chair < 4; ++chair) {
        const std::uint32_t id = kOwnId + chair;
        Varnesk::stGameUser& user = game.mapRoomUsers[id];
        user.nUserID = id;
        user.byTableID = static_cast<std::uint8_t>(kOwnTable);
        user.byChairID = static_cast<std::uint8_t>(chair);
        user.strNickName = "player" + std::to_string(chair);
        user.llGold = 20000;
        user.wHeadID = 1;
        game.mapTables[kOwnTable].vecUsers.push_back(&user);
    }
    game.nTableID = kOwnTable;
    game.nChairID = 0;
}

/// Takes down what the last input left: its scene first, so that nothing still running points at the state
/// cleared after it.
void resetClient() {
    engine::Director& director = engine::Director::instance();
    CPopupBox::GetInst().ClosePopupBox();
    director.replaceScene(engine::Scene::create());
    steps(2);
    CGameApp& game = app();
    game.mapTables.clear();
    game.mapRoomUsers.clear();
    game.vecGameList.clear();
    game.nSelServerID = game.nSelRoomID = game.nTableID = game.nChairID = -1;
    game.bBrokenGame = false;
    game.setbGuest(false);
    game.setbVisitor(false);
    game.setbGameAgain(false);
    game.setShortcutLobby2Game(false);
    CGameData::DestroyInst();
    engine::FramePool::drain();
}

void enterScene(SceneChoice choice) {
    CGameApp& game = app();
    switch (choice) {
        case SceneChoice::Login:
            game.eLoginState = LoginState_Idle;
            engine::Director::instance().replaceScene(CSceneFactory::CreateScene(CSceneFactory::SceneName_Login));
            break;
        case SceneChoice::Hall:
            game.eLoginState = LoginState_InLobby;
            engine::Director::instance().replaceScene(
                CSceneFactory::CreateScene(CSceneFactory::SceneName_HallGameList));
            break;
        case SceneChoice::Lobby:
            game.eLoginState = LoginState_InLobby;
            game.EnterLobby();
            break;
        case SceneChoice::Room:
            game.eLoginState = LoginState_InRoom;
            game.EnterRoom();
            break;
        case SceneChoice::WaitingTable:
            game.eLoginState = LoginState_InTable;
            game.EnterGame();
            break;
        case SceneChoice::MainTable:
            game.eLoginState = LoginState_InTable;
            game.EnterMainGame();
            break;
        case SceneChoice::Count: break;
    }
    steps(kSwitchFrames);
    game.setMsgProcReady(true);
}

/// The client as the application starts it, without its splash: design resolution, the application object
/// with its dispatcher, the class pool, a recording host, assets and a data folder of this process.
bool startClient() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The scenes log what they cannot find or load; a fuzzing run has no use for it.
    engine::setLogSink([](engine::LogLevel, std::string_view) {});
    // The client's data folder, gone when the process ends.
    static const struct DataFolder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("mahjong-fuzz-dispatcher-" + std::to_string(::getpid()));
        DataFolder() { std::filesystem::create_directories(path); }
        ~DataFolder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    const std::filesystem::path& data = folder.path;
    engine::Files::setSearchPath({MAHJONG_SOURCE_ASSETS, MAHJONG_ASSETS});
    engine::Files::setWritableDirectory(data);
    engine::Settings::instance().open(data / "settings.xml");

    static engine::OffscreenSurface surface(kFrameWidth, kFrameHeight);
    if (!surface.isValid()) return false;
    engine::Director& director = engine::Director::instance();
    director.attach(&surface);
    director.setDesignResolution({AppDelegate::kDesignWidth, AppDelegate::kDesignHeight},
                                 engine::ResolutionPolicy::FixedWidth);
    applink::setHorizontalBias(ComputeHorizontalBias(kFrameWidth, kFrameHeight));
    CUIActionEffect::SetHorizontalBiasSource([] { return applink::horizontalBias(); });
    platform::installHost(std::make_shared<platform::RecordingHost>());
    applink::init();
    CClassUtils::Init();
    director.runWithScene(engine::Scene::create());
    steps(1);
    return app().MsgHandler() != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = startClient();
    if (!started) std::abort();
    if (size < 1) return 0;

    resetClient();
    seatPlayer();
    enterScene(static_cast<SceneChoice>(data[0] % static_cast<std::uint8_t>(SceneChoice::Count)));

    CMsgHandler& handler = *app().MsgHandler();
    const std::vector<protocol::MsgId>& ids = arriving();
    std::size_t offset = 1;
    for (std::size_t count = 0; count < kMaxMessages && offset + 3 <= size; ++count) {
        const protocol::MsgId id = ids[data[offset] % ids.size()];
        std::size_t length = data[offset + 1] | (static_cast<std::size_t>(data[offset + 2]) << 8);
        offset += 3;
        if (length > size - offset) length = size - offset;
        Pack pack(protocol::ToWire(id));
        pack.buffer.AddToBuf(data + offset, static_cast<int>(length));
        offset += length;
        handler.OnRecv(pack.Bytes(), static_cast<std::uint32_t>(pack.Size()));
        // The game may have stopped taking messages (a scene switch); it takes them again once entered.
        steps(kFramesBetweenMessages);
        app().setMsgProcReady(true);
    }
    steps(kFramesAfterLast);
    return 0;
}
