/*
 * Carries what the two network clients report from their own threads to the main loop, and runs
 * the login steps that follow from it. The connect, receive and disconnect callbacks fill a pooled
 * pack and push it with the number of its connection. `update` later drops packs of closed
 * connections and passes one current pack to `MsgProc`, which offers it to the logic singletons
 * before its own switch. The login state, kept in the application object, decides which request
 * follows a successful connect. `Init` has to run before `ConnectToLogin` has any effect, while
 * the game client is made on the first `ConnectToGame`.
 */
#include "net/msg_handler.h"

#include <cstring>
#include <utility>

#include "activities/match/round_match_msg.h"
#include "activities/ranking/day_ranking_logic.h"
#include "activities/tasks/task_msg.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/scenes/scene_factory.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "hall/account/coffer.h"
#include "hall/account/individual.h"
#include "hall/account/phone_logic.h"
#include "hall/bulletin/bulletin_logic.h"
#include "hall/living/base_living.h"
#include "net/wire/address_text.h"
#include "net/wire/game_net_packer.h"
#include "protocol/local_records.h"
#include "protocol/msg_catalogue.h"
#include "table/model/game_data.h"
#include "table/model/game_msg.h"

namespace {

using protocol::MsgId;
using protocol::ToWire;

// Has to equal the tag of the lobby scene. `OnMsgCCDisConnect` knows the lobby by this number
// alone, and with another value a lost game connection there would end the session with a box.
constexpr int kLobbySceneTag = 2;
// Fills the notice when a connect reports no text. `OnMsgCCConnect` tells success from failure by
// the error code and does not look at this text.
constexpr const char* kConnectedText = "Ok";

// The connect failure the player is told of, by the connection that the login state was waiting for.
constexpr const char* kLoginServerFailed = "连接登陆服务器失败";
constexpr const char* kLobbyServerFailed = "连接大厅服务器失败";
constexpr const char* kGameServerFailed = "连接游戏服务器失败";

// The pointer is dereferenced unchecked, so the application object must exist before any method
// that uses this runs.
CGameApp& app() {
    return *CGameApp::Inst();
}

}  // namespace

// The creator is declared ahead of both clients in the class, so it is destroyed after them and
// stays valid for as long as they exist.
CMsgHandler::CMsgHandler() : m_creator(std::make_unique<CGameNetDealerCreator>()) {}

// Defined here because the header only forward-declares `CGameNetDealerCreator`, and `unique_ptr`
// needs the complete type to delete it.
CMsgHandler::~CMsgHandler() = default;

void CMsgHandler::createClient(std::unique_ptr<Net::CNetClient>& client) {
    client = std::make_unique<Net::CNetClient>(*m_creator);
    client->SetLogCallback([](Net::ELogType level, const char* function, int line, std::string_view text) {
        // Info lines are dropped; every other level is written as a warning, whatever its
        // severity.
        if (level == Net::ELogType::Info) return;
        engine::logWarning("network: {} ({}:{})", text, function, line);
    });
}

void CMsgHandler::Init() {
    // A second call returns before the flag and the login state are touched, so it cannot throw a
    // running session back to idle. After `Destroy` the pointer is null again and a new `Init`
    // does the full work.
    if (m_loginClient) return;
    createClient(m_loginClient);
    // The task messages take the host's share results from here on.
    CTaskMsg::GetInst();
    app().bNetClosed = false;
    SetLoginState(LoginState_Idle);
}

void CMsgHandler::Destroy() {
    // Raised before the shutdown, so that callbacks arriving while the clients close return at
    // once instead of queueing more packs.
    app().bNetClosed = true;
    // Shutdown returns once the client's threads have ended, so nothing is pushed after the queue is emptied.
    if (m_loginClient) {
        m_loginClient->Shutdown();
        m_loginClient.reset();
    }
    if (m_gameClient) {
        m_gameClient->Shutdown();
        m_gameClient.reset();
    }
    // Each pack taken is owned by the discarded result and freed with it; a null result means the
    // queue is empty.
    while (m_recvQueue.Take()) {
    }
    // Buying takes a pack out of the pool, and dropping the returned pointer frees it. The size
    // test comes first so that the loop stops at an empty pool.
    while (m_packPool.Size() > 0)
        m_packPool.BuyPack();
}

// Connections --------------------------------------------------------------------------------------------------

bool CMsgHandler::IsIPAddress(std::string_view text) {
    return Net::IsIPAddress(text);
}

// The client's address serves as its identity inside a notice. `OnMsgCCDisConnect` compares it
// with the addresses of the two clients to learn which one was lost.
std::int64_t CMsgHandler::connectionOf(const Net::CNetClient* client) {
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(client));
}

std::uint64_t* CMsgHandler::currentConnectionOf(const Net::CNetClient* client) {
    // Without this test a null argument would match a client that has not been created yet, whose
    // `get()` is null too.
    if (client == nullptr) return nullptr;
    if (client == m_loginClient.get()) return &m_loginConnection;
    if (client == m_gameClient.get()) return &m_gameConnection;
    return nullptr;
}

bool CMsgHandler::isCurrent(std::uint64_t connection) const {
    // With login on 3 and game on 4, a game reconnect as 5 makes packs numbered 4 stale, while 3
    // and 5 pass. Zero marks a pack that belongs to no numbered connect and always passes.
    return connection == 0 || connection == m_loginConnection || connection == m_gameConnection;
}

void CMsgHandler::closeClient(Net::CNetClient* client) {
    if (client == nullptr) return;
    // Read before `Close`, which may change it. Only a connection that was open or under way loses
    // its number; one that the server had already broken keeps it, so its last messages still get
    // handled.
    const int state = client->GetState();
    client->Close();
    if (state != Net::CNetClient::Connecting && state != Net::CNetClient::Connected) return;
    if (std::uint64_t* current = currentConnectionOf(client)) *current = 0;
}

Net::ErrorText CMsgHandler::ConnectToServ(Net::CNetClient& client, const std::string& address, std::uint32_t port) {
    const Net::CNetClient* source = &client;
    // Counted up even if the connect is then refused, and not reset by `Destroy`, so a number is
    // not given twice. The first one is 1, which keeps 0 free for "none".
    const std::uint64_t connection = ++m_lastConnection;
    // The number is captured by value, so a callback that comes late still reports under its own
    // connect and not under the newest one. The captured `this` means the clients must be shut
    // down before the dispatcher goes.
    auto onConnect = [this, source, connection](std::string_view text, int code) {
        OnConnect(text, code, source, connection);
    };
    auto onRecv = [this, connection](const std::uint8_t* bytes, std::uint32_t length) {
        OnRecv(bytes, length, connection);
    };
    auto onDisconnect = [this, source, connection](std::string_view text, int code) {
        OnDisConnect(text, code, source, connection);
    };
    Net::ErrorText refused = IsIPAddress(address)
                                 ? client.Connect(address, port, onConnect, onRecv, onDisconnect)
                                 : client.ConnectToDomain(address, port, onConnect, onRecv, onDisconnect);
    // A connect refused at once leaves the connection that is up, or under way, the current one.
    if (!refused) {
        // A callback may queue a pack before this line runs, but the queue is read on the main
        // thread, after this method has returned. If connect 5 is refused while 4 is up, 4 stays
        // current and the next attempt is 6.
        if (std::uint64_t* current = currentConnectionOf(source)) *current = connection;
    }
    return refused;
}

// Does not set the login state. The caller has to have it right by the time the connect notice is
// handled, because `OnMsgCCConnect` picks the next request by it.
void CMsgHandler::ConnectToLogin() {
    if (!m_loginClient) return;
    const CGameApp& game = app();
    ConnectToServ(*m_loginClient, game.strLoginServAddr, static_cast<std::uint32_t>(game.nLoginServPort));
}

Net::ErrorText CMsgHandler::ConnectToGame(const std::string& address, std::uint32_t port) {
    // The client is kept when the game connection closes and is used again for the next room; only
    // `Destroy` frees it.
    if (!m_gameClient) createClient(m_gameClient);
    return ConnectToServ(*m_gameClient, address, port);
}

// Closes the connections but keeps both clients and leaves the network-closed flag alone, so a new
// connect can follow without `Init`.
void CMsgHandler::CloseNetwork() {
    closeClient(m_loginClient.get());
    closeClient(m_gameClient.get());
}

void CMsgHandler::DisconnectFromGame() {
    closeClient(m_gameClient.get());
}

bool CMsgHandler::GetLoginServerConnected() const {
    return m_loginClient && m_loginClient->GetState() == Net::CNetClient::Connected;
}

ELoginState CMsgHandler::GetLoginState() const {
    return app().eLoginState;
}

void CMsgHandler::SetLoginState(ELoginState state) {
    app().eLoginState = state;
}

// Hub A --------------------------------------------------------------------------------------------------------

const char* CMsgHandler::GetEventName(EEvent event) {
    return CGameApp::GetEventName(event);
}

void CMsgHandler::DispatchEvent(const engine::CustomEvent& event) {
    app().HubA().dispatch(event.name(), event.data());
}

void CMsgHandler::DispatchEvent(EEvent event, void* payload) {
    app().DispatchEvent(event, payload);
}

// Sending ------------------------------------------------------------------------------------------------------

void CMsgHandler::sendOn(Net::CNetClient* client, Pack& pack) {
    // A message for a client that does not exist is dropped without notice, for instance a game
    // message before the first `ConnectToGame`.
    if (client == nullptr) return;
    // Must come before `Bytes()` is read, since the id is part of what is sent. It is read from
    // the login reply at each send, so callers need not fill it in.
    pack.SetUserId(app().loginAck.nUserID);
    client->SendData(pack.Bytes(), static_cast<std::uint32_t>(pack.Size()));
}

void CMsgHandler::SendPack(Pack& pack) {
    // Login and lobby share this one client, so the same call serves both servers, whichever is
    // connected at the time.
    sendOn(m_loginClient.get(), pack);
}

void CMsgHandler::SendPackToGame(Pack& pack) {
    sendOn(m_gameClient.get(), pack);
}

// Network callbacks --------------------------------------------------------------------------------------------

std::unique_ptr<Pack> CMsgHandler::BuyPack() {
    return m_packPool.BuyPack();
}

void CMsgHandler::RecyclePack(std::unique_ptr<Pack> pack) {
    m_packPool.RecyclePack(std::move(pack));
}

void CMsgHandler::pushNotice(std::unique_ptr<Pack> pack, std::uint64_t connection) {
    m_recvQueue.Push(std::move(pack), m_packPool, connection);
}

void CMsgHandler::OnConnect(std::string_view text, int code, const Net::CNetClient* client, std::uint64_t connection) {
    if (app().bNetClosed) return;
    Varnesk::CC_CONNECT notice;
    notice.nErrorCode = code;
    notice.strText = text.empty() ? std::string(kConnectedText) : std::string(text);
    notice.llConnection = connectionOf(client);
    // The bought pack is overwritten with a fresh one that carries the notice's id, so nothing
    // from an earlier use can stand before the notice's fields.
    std::unique_ptr<Pack> pack = BuyPack();
    *pack = Pack(ToWire(MsgId::CC_CONNECT));
    pack->buffer << notice;
    pushNotice(std::move(pack), connection);
}

// The reason and the code are not passed on; the handler needs only to know which client lost its
// connection.
void CMsgHandler::OnDisConnect(std::string_view /*text*/, int /*code*/, const Net::CNetClient* client,
                               std::uint64_t connection) {
    if (app().bNetClosed) return;
    Varnesk::CC_DISCONNECT notice;
    notice.llConnection = connectionOf(client);
    std::unique_ptr<Pack> pack = BuyPack();
    *pack = Pack(ToWire(MsgId::CC_DISCONNECT));
    pack->buffer << notice;
    pushNotice(std::move(pack), connection);
}

void CMsgHandler::OnRecv(const std::uint8_t* bytes, std::uint32_t length, std::uint64_t connection) {
    if (app().bNetClosed) return;
    std::unique_ptr<Pack> pack = BuyPack();
    // Bytes that do not make a pack are dropped here: the pack goes back to the pool and the main
    // loop sees nothing of them.
    if (!Net::FillPack(*pack, bytes, length)) {
        RecyclePack(std::move(pack));
        return;
    }
    pushNotice(std::move(pack), connection);
}

// The main loop ------------------------------------------------------------------------------------------------

void CMsgHandler::update(float /*dt*/) {
    if (app().bNetClosed) return;
    if (m_recvQueue.Empty()) return;
    // While the application is not ready, packs stay in the queue in their order and are handled
    // once it is.
    if (!app().getMsgProcReady()) return;
    // What a connection closed since then delivered is passed over; the first message of a current one is handled.
    while (true) {
        std::uint64_t connection = 0;
        std::unique_ptr<Pack> pack = m_recvQueue.Take(&connection);
        if (!pack) return;
        // Decided before the handler runs, because the handler may close this very connection and
        // clear its number. Tested afterwards, the loop could go on and handle a second message in
        // the same frame. With 4 closed and 5 current, a queue of 4, 4, 5, 5 loses both 4s and has
        // the first 5 handled now, the other next frame.
        const bool current = isCurrent(connection);
        if (current) MsgProc(*pack);
        // The pack returns to the pool right after handling, so a handler must not keep a
        // reference to it.
        RecyclePack(std::move(pack));
        if (current) return;
    }
}

// Returns 1 when a logic singleton took the message and 0 otherwise. Zero therefore covers both a
// message handled by the switch and an id that nothing here knows.
int CMsgHandler::MsgProc(Pack& pack) {
    // The logic singletons take their own messages first, in this order; a message one of them took goes no
    // further.
    if (CRoundMatchMsg::GetInst()->MsgHandler(pack) != 0) return 1;
    if (CDayRankingLogic::Inst()->IsGetMsgFromServer(pack) != 0) return 1;
    if (CBaseLiving::Instance()->ProcNetMessage(pack) != 0) return 1;
    if (CIndividual::Instance()->ProcNetMessage(pack) != 0) return 1;
    if (CCoffer::Instance()->ProcNetMessage(pack) != 0) return 1;
    if (CPhoneLogic::Instance()->ProcNetMessage(pack) != 0) return 1;
    if (CBulletinLogic::Instance()->ProcNetMessage(pack) != 0) return 1;
    if (CTaskMsg::GetInst()->TaskMsgHandler(pack) != 0) return 1;

    switch (static_cast<MsgId>(pack.MessageId())) {
        case MsgId::SC_HEARTBEAT: OnMsgSCHeartBeat(pack); break;
        case MsgId::SC_KICKOUT_LOBBY: OnMsgKickoutLobby(pack); break;
        case MsgId::LC_TRAIL_LOGIN_ACK: OnMsgGetVisitorLogReply(pack); break;
        case MsgId::SC_LOGIN_TOKEN: OnMsgSCLoginToken(pack); break;
        case MsgId::DC_USER_LOAD_BROKENGAME: OnMsgDCUserLoadBrokenGame(pack); break;
        case MsgId::LC_CHECK_PHONENUMBER_ACK: onMsgCheckPhoneNumber(pack); break;
        case MsgId::LC_REG_ACK: onMsgPhoneRegAck(pack); break;
        case MsgId::SC_GAME_ADD: OnMsgSCGameAdd(pack); break;
        case MsgId::SC_GAME_DEL: OnMsgSCGameDel(pack); break;
        case MsgId::GC_ROOM_USERLIST: OnMsgGCRoomUserlist(pack); break;
        case MsgId::GC_UPDATE_USERINFO: OnMsgUpdateUserInfo(pack); break;
        case MsgId::GC_TABLE_STATSLIST: OnMsgGCTableStatsList(pack); break;
        case MsgId::GC_TABLE_USERLIST: OnMsgGCTableUserList(pack); break;
        case MsgId::GC_ENTER_TABLE_ACK: OnMsgGCEnterTableAck(pack); break;
        case MsgId::GC_ENTER_TABLE: OnMsgGCEnterTable(pack); break;
        case MsgId::GC_LEAVE_TABLE: OnMsgGCLeaveTable(pack); break;
        case MsgId::GC_HANDUP: OnMsgGCHandup(pack); break;
        case MsgId::GC_GAME_START: OnMsgGCGameStart(pack); break;
        case MsgId::GC_CHAT: OnMsgGCChat(pack); break;
        case MsgId::GC_KICK_USER_ACK: OnKickUserResult(pack); break;
        case MsgId::GC_KICK_BY_USER: OnMsgKickByUser(pack); break;
        case MsgId::GC_CHAT_FAIL: OnMsgGCChatFail(pack); break;
        case MsgId::SC_EXCHANGE_GOLDCURRENCY_ACK: OnMsg_ResponseExchangeGoldCurrency(pack); break;
        case MsgId::SC_NOTIFY_HAVEMAIL: OnMsgSCNotifyHavedMail(pack); break;
        case MsgId::LC_LOGIN_ACK: OnMsgLCLoginAck(pack); break;
        case MsgId::SC_USERLOGIN_ACK: OnMsgSCUserLoginAck(pack); break;
        case MsgId::SC_GAMELIST_ACK: OnMsgSCGameListAck(pack); break;
        case MsgId::GC_LOGIN_ACK: OnMsgGCLoginAck(pack); break;
        case MsgId::GC_FASTJOIN_GAME_ACK: onMsgFastJoinGameAck(pack); break;
        case MsgId::GC_GAIN_BESTFAN: OnMsgGains(pack); break;
        case MsgId::SC_IOS_VERIFYRECEIPT_ACK: OnMsg_IOS_ResponseVerifyReceiptResult(pack); break;
        case MsgId::SC_IOS_PRODUCTS_ACK: OnMsg_IOS_ResponseProducts(pack); break;
        case MsgId::CC_CONNECT: OnMsgCCConnect(pack); break;
        case MsgId::CC_DISCONNECT: OnMsgCCDisConnect(pack); break;
        // These table messages share one handler, which tells them apart itself. A new table
        // message has to be added to this list, or it ends in the default branch and is ignored.
        case MsgId::GC_GET_TIMER:
        case MsgId::GC_MAHJ_OP_REQ:
        case MsgId::GC_MAHJ_OP_NOTICE:
        case MsgId::GC_MAHJ_DRAWN:
        case MsgId::SC_MAHJ_TITE_UP:
        case MsgId::GC_MAHJ_DICE:
        case MsgId::SC_MAHJ_RESULT:
        case MsgId::GC_MAHJ_BAOTILE:
        case MsgId::SC_MAHJ_INITDATA:
        case MsgId::GC_MAHJ_SHOWBET: CGameMsg::GetInst()->GameMsgHandler(pack); break;
        default: break;
    }
    return 0;
}

// Connection steps ---------------------------------------------------------------------------------------------

namespace {

// Both are keys for `CGameMsgBoxString::GetContent`, not texts to show, so their spelling has to
// match the text table.
constexpr const char* kConnectionBrokenText = "strConnectBeak";
constexpr const char* kLoggedInElsewhereText = "msgAccLanded";

/// The session is over: whatever box is open goes, the table takes no more messages, and one box says why.
void showSessionEndedBox(const char* textKey, CPopupBox::Callback onOk) {
    // Closed first so that the new box does not join one already open. The disconnected state set
    // next holds until the box's button calls one of the confirm methods, which clear it.
    CPopupBox::GetInst().ClosePopupBox();
    CGameData::GetInst()->setDiscntState(true);
    CPopupBox::GetInst().ShowPopupBox(engine::Director::instance().runningScene(),
                                      CGameMsgBoxString::GetContent(textKey), std::move(onOk));
}

}  // namespace

void CMsgHandler::OnMsgCCConnect(Pack& pack) {
    Varnesk::CC_CONNECT notice;
    pack.buffer >> notice;
    CGameApp& game = app();
    const ELoginState state = GetLoginState();
    if (notice.nErrorCode != 0) {
        // Only the login and lobby states have a text of their own; every other state, the game
        // connect among them, falls to the last one.
        const char* text = state == LoginState_ConnectToLogin   ? kLoginServerFailed
                           : state == LoginState_ConnectToLobby ? kLobbyServerFailed
                                                                : kGameServerFailed;
        // The event payload is a non-const pointer, hence the local copy. It is gone when this
        // method returns, so a listener that needs the text later has to copy it.
        std::string payload = text;
        DispatchEvent(llEvt_Error, payload.data());
        return;
    }
    switch (state) {
        case LoginState_ConnectToLogin:
            if (game.getbVisitorLog()) {
                // The visitor path returns here: this method leaves the state at
                // `LoginState_ConnectToLogin` and does not raise `EvtConnectToLoginServ`.
                game.SendVisitorLogReq(game.getudid(), std::string(), 0);
                return;
            }
            // Set before `AutoLogin`, so that a state which that call might set is not overwritten
            // afterwards.
            SetLoginState(LoginState_LoginSending);
            game.AutoLogin();
            CMsgRegister::GetInst()->dispatchCustomEvent(EvtConnectToLoginServ, nullptr);
            return;
        case LoginState_ConnectToLobby: {
            Varnesk::CS_USERLOGIN_REQ request;
            // The lobby knows the player by the id and session that the login server's reply left
            // in `loginAck`, so that reply must have been stored before this connect.
            request.nUserID = game.loginAck.nUserID;
            request.strSession = game.loginAck.strSession;
            Pack login(ToWire(MsgId::CS_USERLOGIN_REQ));
            login.buffer << request;
            SendPack(login);
            SetLoginState(LoginState_LobbyLoginSent);
            return;
        }
        case LoginState_ConnectToGame:
            if (game.getShortcutLobby2Game()) {
                // The fast-join request has no body: neither the selected room nor the session is
                // written into it, unlike the ordinary game login below.
                Pack join(ToWire(MsgId::CG_FASTJOIN_GAME_REQ));
                SendPackToGame(join);
            } else {
                Varnesk::CG_LOGIN_REQ request;
                // The field is one byte wide, so room ids have to stay within 0 to 255; 258 would
                // go out as 2.
                request.byRoomID = static_cast<std::uint8_t>(game.nSelRoomID);
                request.strSession = game.loginAck.strSession;
                Pack login(ToWire(MsgId::CG_LOGIN_REQ));
                login.buffer << request;
                SendPackToGame(login);
            }
            SetLoginState(LoginState_GameLoginSent);
            return;
        default:
            // Registration (state 1) sends its requests on the open connection by itself.
            return;
    }
}

void CMsgHandler::OnMsgCCDisConnect(Pack& pack) {
    Varnesk::CC_DISCONNECT notice;
    pack.buffer >> notice;
    // False also when no login client exists, so a null client is not compared with the notice.
    const bool lobbyLost = m_loginClient && notice.llConnection == connectionOf(m_loginClient.get());
    // On the lobby scene a lost game connection only means the room was left; the lobby's own connection
    // lost there ends the session as anywhere else, or the player would stay in a lobby that cannot answer.
    const engine::Scene* scene = engine::Director::instance().runningScene();
    if (!lobbyLost && scene != nullptr && scene->tag() == kLobbySceneTag) {
        SetLoginState(LoginState_InLobby);
        return;
    }
    if (lobbyLost) {
        closeClient(m_loginClient.get());
        // The game connection does not outlive the lobby's. Closing an open one also clears its
        // number, so a disconnect notice it may still deliver is passed over in `update` and
        // raises no second box.
        closeClient(m_gameClient.get());
        app().Relogin();
    } else if (m_gameClient && notice.llConnection == connectionOf(m_gameClient.get())) {
        app().nTableInfoCursor = 0;
    }
    // Reached by a lobby loss on any scene and by a game loss outside the lobby scene. In both
    // cases the player leaves through the same button.
    showSessionEndedBox(kConnectionBrokenText, [](engine::Widget*) { OnConnectBreakConfirm(); });
}

void CMsgHandler::OnConnectBreakConfirm() {
    CSceneFactory::EnterScene(CSceneFactory::SceneName_Login, nullptr);
    // Cleared after the login scene has been asked for, so the table being left is not opened to
    // messages first.
    CGameData::GetInst()->setDiscntState(false);
}

void CMsgHandler::OnKickoutConfirm() {
    CSceneFactory::EnterScene(CSceneFactory::SceneName_Login, nullptr);
    CGameData::GetInst()->setDiscntState(false);
}

void CMsgHandler::OnMsgSCHeartBeat(Pack& /*pack*/) {
    CGameApp& game = app();
    // Relies on the order of `ELoginState`: values after `LoginState_ConnectToGame` count as
    // having a game server to answer. At that state itself only the lobby check goes out. A new
    // state has to be placed in the enum with this in mind.
    if (GetLoginState() > LoginState_ConnectToGame) game.SendHeartBeatCheck();
    game.SendLobbyHeartBeatCheck();
}

void CMsgHandler::OnMsgKickoutLobby(Pack& /*pack*/) {
    engine::logInfo("ftest outPut OnMsgKickoutLobby!");
    // Unlike a lost lobby connection, this closes no client and starts no `Relogin` by itself; it
    // shows the box and waits for its button.
    showSessionEndedBox(kLoggedInElsewhereText, [](engine::Widget*) { OnKickoutConfirm(); });
}
