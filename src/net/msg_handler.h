/// The one place where the network meets the game. It owns both network clients (login/lobby and game), turns
/// every connect, disconnect and received message into a packet in one receive queue, and on the main thread
/// handles at most one packet per frame, and only while the application is ready for messages. It drives the
/// connection steps of the login, answers the servers' heartbeat, handles the login, lobby and room replies,
/// and sends every outgoing message with the player's id stamped in.
///
/// The network threads only ever touch the pool, the queue and the application's network-closed flag; while that
/// flag is set they queue nothing.
///
/// Each connect gets a number that goes with everything its connection delivers. A session that the client ends
/// itself ends there: once the dispatcher has closed an open connection, whatever that connection delivered and
/// was not handled yet is passed over, so nothing of the old session reaches the next one. The last messages of a
/// connection that the server broke are still handled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/game_app.h"
#include "core/hub_events.h"
#include "net/wire/net_client.h"
#include "net/wire/pack.h"
#include "net/wire/pack_pool.h"

class CGameNetDealerCreator;

class CMsgHandler {
public:
    CMsgHandler();
    ~CMsgHandler();
    CMsgHandler(const CMsgHandler&) = delete;
    CMsgHandler& operator=(const CMsgHandler&) = delete;

    /// Creates the login/lobby client once, opens the network and starts from an idle login.
    void Init();
    /// Closes the network, shuts both clients down (their threads have ended on return) and frees every queued
    /// and pooled packet.
    void Destroy();

    // Connections.
    Net::ErrorText ConnectToServ(Net::CNetClient& client, const std::string& address, std::uint32_t port);
    static bool IsIPAddress(std::string_view text);
    void ConnectToLogin();
    Net::ErrorText ConnectToGame(const std::string& address, std::uint32_t port);
    void CloseNetwork();
    void DisconnectFromGame();
    bool GetLoginServerConnected() const;
    ELoginState GetLoginState() const;
    void SetLoginState(ELoginState state);
    Net::CNetClient* LoginClient() const { return m_loginClient.get(); }
    Net::CNetClient* GameClient() const { return m_gameClient.get(); }

    // Hub A.
    static const char* GetEventName(EEvent event);
    void DispatchEvent(const engine::CustomEvent& event);
    void DispatchEvent(EEvent event, void* payload = nullptr);

    // Sending: the player's id goes into the header first.
    void SendPack(Pack& pack);
    void SendPackToGame(Pack& pack);

    // Network callbacks, on the network threads; `connection` is the number of the connect that they report for
    // (0: none, always handled).
    void OnConnect(std::string_view text, int code, const Net::CNetClient* client, std::uint64_t connection = 0);
    void OnDisConnect(std::string_view text, int code, const Net::CNetClient* client, std::uint64_t connection = 0);
    void OnRecv(const std::uint8_t* bytes, std::uint32_t length, std::uint64_t connection = 0);

    std::unique_ptr<Pack> BuyPack();
    void RecyclePack(std::unique_ptr<Pack> pack);
    bool HasWaitingMessage() const { return !m_recvQueue.Empty(); }

    // The main loop.
    void update(float dt);
    int MsgProc(Pack& pack);

    /// A server chair as the client's seat: 0 the player, 1 right, 2 opposite, 3 left.
    std::int8_t S2CChair(std::int8_t serverChair) const;
    static bool SortRoom(const Varnesk::RoomInfo& a, const Varnesk::RoomInfo& b);
    static bool SortGame(const Varnesk::GameTotalInfo& a, const Varnesk::GameTotalInfo& b);

    // Connection and heartbeat.
    void OnMsgCCConnect(Pack& pack);
    void OnMsgCCDisConnect(Pack& pack);
    void OnMsgSCHeartBeat(Pack& pack);
    void OnMsgKickoutLobby(Pack& pack);
    /// The buttons of the lost-connection and logged-in-elsewhere boxes: back to the login scene, table live again.
    static void OnConnectBreakConfirm();
    static void OnKickoutConfirm();

    // Login and lobby.
    void OnMsgLCLoginAck(Pack& pack);
    void OnMsgGetVisitorLogReply(Pack& pack);
    void OnMsgSCUserLoginAck(Pack& pack);
    void OnMsgSCLoginToken(Pack& pack);
    void OnMsgDCUserLoadBrokenGame(Pack& pack);
    void OnMsgSCGameListAck(Pack& pack);
    void OnMsgSCGameAdd(Pack& pack);
    void OnMsgSCGameDel(Pack& pack);

    // Game server and room.
    void OnMsgGCLoginAck(Pack& pack);
    void onMsgFastJoinGameAck(Pack& pack);
    void OnMsgGCRoomUserlist(Pack& pack);
    void OnMsgUpdateUserInfo(Pack& pack);
    void OnMsgGCTableStatsList(Pack& pack);
    void OnMsgGCTableUserList(Pack& pack);
    void OnMsgGCEnterTable(Pack& pack);
    void OnMsgGCLeaveTable(Pack& pack);
    void OnMsgGCEnterTableAck(Pack& pack);
    void OnMsgGCHandup(Pack& pack);
    void OnMsgGCGameStart(Pack& pack);

    // Chat, kicks, money, store and registration.
    void OnMsgGCChat(Pack& pack);
    void OnMsgGCChatFail(Pack& pack);
    void OnMsgKickByUser(Pack& pack);
    void OnKickUserResult(Pack pack);
    void OnMsg_ResponseExchangeGoldCurrency(Pack& pack);
    void OnMsg_IOS_ResponseVerifyReceiptResult(Pack& pack);
    void OnMsg_IOS_ResponseProducts(Pack& pack);
    void OnMsgGains(Pack& pack);
    /// A new-mail notice: this client has no mailbox, so the notice is taken and dropped.
    void OnMsgSCNotifyHavedMail(Pack& pack);
    void onMsgCheckPhoneNumber(Pack& pack);
    void onMsgPhoneRegAck(Pack& pack);

private:
    static std::int64_t connectionOf(const Net::CNetClient* client);
    void pushNotice(std::unique_ptr<Pack> pack, std::uint64_t connection);
    void createClient(std::unique_ptr<Net::CNetClient>& client);
    /// Where the number of that client's current connection is kept, or null for a client not of this dispatcher.
    std::uint64_t* currentConnectionOf(const Net::CNetClient* client);
    bool isCurrent(std::uint64_t connection) const;
    /// Closes the client; an open connection closed so takes its undelivered messages with it.
    void closeClient(Net::CNetClient* client);
    void storeRoomUser(const Varnesk::stGameUser& user);
    void sendOn(Net::CNetClient* client, Pack& pack);

    std::unique_ptr<CGameNetDealerCreator> m_creator;
    std::unique_ptr<Net::CNetClient> m_loginClient;
    std::unique_ptr<Net::CNetClient> m_gameClient;
    Net::CRecvQueue m_recvQueue;
    Net::CPackPool m_packPool;
    // Connection numbers, on the main thread: the last one given, and each client's current one (0: none).
    std::uint64_t m_lastConnection = 0;
    std::uint64_t m_loginConnection = 0;
    std::uint64_t m_gameConnection = 0;
};
