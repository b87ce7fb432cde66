#include "core/game_app.h"

#include <algorithm>

#include "config/deployment.h"
#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/scenes/switch_scene.h"
#include "core/sound/play_sound.h"
#include "core/texts/game_content_string.h"
#include "core/texts/read_clues_xml.h"
#include "core/texts/read_comm_xml.h"
#include "engine/base/log.h"
#include "engine/io/http.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/scene/scheduler.h"
#include "hall/lobby/lobby_scene.h"
#include "hall/lobby/room_scene.h"
#include "net/msg_handler.h"
#include "platform/host_events.h"
#include "platform/text_convert.h"
#include "table/model/game_data.h"
#include "table/scene/main_game_scene.h"
#include "table/waiting/game_scene.h"

CGameApp* CGameApp::Inst() {
    static CGameApp instance;
    return &instance;
}

CGameApp::CGameApp()
    : strUpdateServAddr(deployment::kUpdateServerHost),
      nUpdateServPort(deployment::kUpdateServerPort),
      pClueReader(std::make_unique<CReadCluesXml>()),
      pCommLagReader(std::make_unique<CReadCommXml>()) {
    // The director and the HTTP client are built first so that they outlive this object, whose destruction still
    // stops its timer and the HTTP worker.
    engine::Director::instance();
    engine::Http::instance();
    InitCTouchData();
}

CGameApp::~CGameApp() {
    // The table state is a static of its own and ends with the process as well.
    Destroy();
}

int CGameApp::Init() {
    if (!pMsgHandler) {
        pMsgHandler = std::make_unique<CMsgHandler>();
        pMsgHandler->Init();
    }
    engine::Director::instance().scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0, false);
    return 1;
}

void CGameApp::Destroy() {
    if (pMsgHandler) {
        engine::Director::instance().scheduler().unscheduleUpdate(this);
        pMsgHandler->Destroy();
        pMsgHandler.reset();
    }
    engine::Http::instance().shutdown();
}

void CGameApp::update(float dt) {
    // What the host reported from its own threads reaches the game here, on the main thread.
    platform::deliverHostEvents();
    if (pMsgHandler) pMsgHandler->update(dt);
}

// Hub A --------------------------------------------------------------------------------------------------------

const char* CGameApp::GetEventName(EEvent event) {
    if (event < 0 || event >= kHubAEventCount) return "";
    return kHubAEventNames[static_cast<std::size_t>(event)].data();
}

std::uint64_t CGameApp::ListenEvent(EEvent event, EventCallback callback) {
    if (event < 0 || event >= kHubAEventCount) return 0;
    return m_hubA.listen(GetEventName(event), std::move(callback));
}

void CGameApp::RemoveListen(std::uint64_t handle) {
    m_hubA.remove(handle);
}

void CGameApp::DispatchEvent(EEvent event, void* payload) {
    if (event < 0 || event >= kHubAEventCount) return;
    m_hubA.dispatch(GetEventName(event), payload);
}

void CGameApp::SendPack(Pack& pack) {
    if (pMsgHandler) pMsgHandler->SendPack(pack);
}

void CGameApp::SendPackToGame(Pack& pack) {
    if (pMsgHandler) pMsgHandler->SendPackToGame(pack);
}

// Scene switches -----------------------------------------------------------------------------------------------

namespace {
constexpr float kLandscapeFadeSeconds = 0.2f;

void replaceWithLandscape(engine::Scene* scene) {
    if (scene) engine::Director::instance().replaceScene(scene, {kLandscapeFadeSeconds, engine::Color3B::black()});
}
}  // namespace

void CGameApp::EnterLobby() {
    replaceWithLandscape(CLobbyScene::Create());
    setMsgProcReady(false);
    CPopupBox::GetInst().eDirection = CPopupBox::Direction_Hor;
    CPlaySound::PlayBgMusic(CPlaySound::MusicType_GameBg);
}

void CGameApp::EnterRoom() {
    replaceWithLandscape(CRoomScene::Create());
    setMsgProcReady(false);
    CPopupBox::GetInst().eDirection = CPopupBox::Direction_Hor;
}

void CGameApp::EnterGame() {
    CGameScene* scene = CGameScene::Create();
    if (!scene) {
        // Without its waiting table the player is better off in the room than on a stale screen.
        engine::logError("the waiting table cannot be built; back to the room");
        EnterRoom();
        return;
    }
    replaceWithLandscape(scene);
    setMsgProcReady(false);
    CPopupBox::GetInst().eDirection = CPopupBox::Direction_Hor;
}

void CGameApp::EnterMainGame() {
    CMainGameScene* table = CMainGameScene::Create();
    if (!table) {
        // The hand goes on without this client's table: back to the room, where the seat can be taken again.
        engine::logError("the table scene could not be entered; back to the room");
        EnterRoom();
        return;
    }
    engine::Director::instance().replaceScene(table);
    setMsgProcReady(false);
    CPopupBox::GetInst().eDirection = CPopupBox::Direction_Hor;
}

void CGameApp::EnterHallGameListUI() {
    CSwitchScene::GetInst().EnterHallGameListScene(CSwitchScene::LobyTab_Default);
}

void CGameApp::EnterLogin() {
    CSwitchScene::GetInst().EnterLoginScene();
    setMsgProcReady(false);
    setbVisitorLog(false);
    setbGuest(false);
}

void CGameApp::ShowHoldOn(engine::Node* /*layout*/, bool show) {
    if (show) {
        CWaittingLayer::CreateInstance()->ShowWaittingLayer(CGameContentString::GetContent("txtWaitLoading"), nullptr);
    } else {
        CWaittingLayer::CreateInstance()->RemoveWaittingLayer();
    }
}

void CGameApp::QuitInfoScene(engine::Node* layout) {
    if (layout == nullptr) return;
    engine::KeyboardListener* listener = engine::KeyboardListener::create();
    listener->onReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key != engine::KeyCode::Back) return;
        QuitRoom();
        EnterLobby();
    };
    // Bound to the page: the listener goes with it.
    engine::Director::instance().events().addListener(listener, layout);
}

// Queries ------------------------------------------------------------------------------------------------------

Varnesk::GameTotalInfo* CGameApp::GetSelectServ() {
    for (Varnesk::GameTotalInfo& server : vecGameList)
        if (static_cast<std::int64_t>(server.nServerID) == nSelServerID) return &server;
    return nullptr;
}

int CGameApp::GetTableNumInGame() {
    const Varnesk::GameTotalInfo* server = GetSelectServ();
    return server ? server->gameInfo.wTableCount : kTablesWithoutServer;
}

std::uint32_t CGameApp::GetGameTypeBySrvID(int serverId) {
    for (const Varnesk::GameTotalInfo& server : vecGameList)
        if (server.nServerID == static_cast<std::uint32_t>(serverId)) return server.gameInfo.nGameType;
    return kGameTypeOfUnknownServer;
}

CGameApp::STableInfo* CGameApp::GetTableInfo(unsigned table) {
    if (nTableInfoCursor < static_cast<std::uint64_t>(table) + kTableLookAhead) RequestTableInfo();
    const auto found = mapTables.find(table);
    return found == mapTables.end() ? nullptr : &found->second;
}

std::uint8_t CGameApp::GetUserChairByID(int userId) {
    const auto found = mapRoomUsers.find(static_cast<std::uint32_t>(userId));
    return found == mapRoomUsers.end() ? kNotInRoom : found->second.byChairID;
}

std::uint8_t CGameApp::GetUserTableByID(int userId) {
    const auto found = mapRoomUsers.find(static_cast<std::uint32_t>(userId));
    return found == mapRoomUsers.end() ? kNotInRoom : found->second.byTableID;
}

Varnesk::stGameUser* CGameApp::GetMyGameUser() {
    const auto found = mapRoomUsers.find(lobbyUser.nUserID);
    return found == mapRoomUsers.end() ? nullptr : &found->second;
}

void CGameApp::UpdateGameUser(int userId, int wins, int losses, int draws) {
    // The room's own entry takes the counters, so that the room and the rankings show them at once.
    const auto found = mapRoomUsers.find(static_cast<std::uint32_t>(userId));
    if (found == mapRoomUsers.end()) return;
    found->second.nWinCount = static_cast<std::uint32_t>(wins);
    found->second.nLoseCount = static_cast<std::uint32_t>(losses);
    found->second.nDrawCount = static_cast<std::uint32_t>(draws);
}

void CGameApp::UpdateMyUserData(std::int64_t gameCurrency, std::int64_t ingots) {
    lobbyUser.llGold = gameCurrency;
    llIngot = ingots;
}

void CGameApp::SetNicknameUserData(char sex, short headId, const char* gbkName) {
    lobbyUser.bySex = static_cast<std::uint8_t>(sex);
    lobbyUser.wHeadID = static_cast<std::uint16_t>(headId);
    std::string utf8;
    string_util::char2utf8(gbkName ? gbkName : "", utf8);
    lobbyUser.strNickName = utf8;
}

void CGameApp::SetLoginServerAddress(std::string host, int port) {
    strLoginServAddr = std::move(host);
    nLoginServPort = port;
}

void CGameApp::SetAccount(const std::string& account, const std::string& text) {
    strLoginAccount = account;
    strLoadPassword = text;
}

void CGameApp::ExitAccount() {
    strLoginAccount.clear();
    strLoginPassword.clear();
    strLoadPassword.clear();
}

// Texts --------------------------------------------------------------------------------------------------------

std::string CGameApp::GetClue(const std::string& key) {
    return pClueReader->ReadXml(key);
}

std::string CGameApp::GetClueTitle() {
    return GetClue("strTitle");
}

std::string CGameApp::GetCommLag(const std::string& key) {
    return pCommLagReader->ReadXml(key);
}

int CGameApp::GetCommLagCount() const {
    return pCommLagReader->GetCount();
}

std::shared_ptr<CLoadUIInter>& CGameApp::GetInfoPointer(const std::string& key) {
    return mapLoadUI[key];
}

// Recent tile tags ---------------------------------------------------------------------------------------------

void CGameApp::InitCTouchData() {
    lstRecentTags.insert(lstRecentTags.end(), kRecentTagCount, -1);
    setfirstSelectTag(-1);
    setbDragCard(false);
    setbClone(false);
}

void CGameApp::AddNowTagToTwoRecntTag(int tag) {
    lstRecentTags.push_back(tag);
    if (lstRecentTags.size() > kRecentTagCount) lstRecentTags.pop_front();
}

int CGameApp::GetMidRecntTag() {
    if (!lstRecentTags.empty()) lstRecentTags.pop_front();
    return lstRecentTags.empty() ? -1 : lstRecentTags.front();
}
