/// The application object: the one holder of what the player is logged in with (the login reply, his own record,
/// the game-server list, the current room's users and tables, the selection of server, room, table and chair, and
/// the login progress), of the flags that screens share, and of hub A. It owns the dispatcher, which owns both
/// network connections, pumps it once per frame, and offers the operations that move the player from the login to
/// a table and back. Every flow operation quietly does nothing when its precondition fails. Main thread only,
/// except the network-closed flag, which the network threads read.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/event_hub.h"
#include "core/hub_events.h"
#include "core/support/property.h"
#include "protocol/account_records.h"
#include "protocol/game_records.h"
#include "protocol/lobby_records.h"
#include "protocol/login_records.h"

class CLoadUIInter;
class CMsgHandler;
class CReadCluesXml;
class CReadCommXml;
class Pack;

/// Login progress, with what moves it to each value.
enum ELoginState : std::int32_t {
    LoginState_Idle = 0,              // nothing logged in
    LoginState_ReadyToReg = 1,        // the login server is being reached for registration
    LoginState_RegServConnected = 2,  // never set: registration goes out on the connection of state 1
    LoginState_ConnectToLogin = 3,    // connecting to the login server
    LoginState_LoginSending = 4,      // login server connected, login being sent
    LoginState_LoginSent = 5,         // 51024 sent
    LoginState_ConnectToLobby = 6,    // login accepted, the same client connects to the lobby
    LoginState_LobbyLoginSent = 7,    // 51031 sent
    LoginState_LobbyLogined = 8,      // lobby login accepted
    LoginState_InLobby = 9,           // in the lobby, game list known
    LoginState_ConnectToGame = 10,    // connecting to a game server
    LoginState_GameLoginSent = 11,    // 51037 or 51041 sent
    LoginState_TableInfoReq = 12,     // table information requested
    LoginState_InRoom = 13,           // in a room, not seated
    LoginState_InTable = 14,          // seated at a table
    LoginState_Gaming = 15,           // a hand is running
};

class CGameApp final {
public:
    /// A table of the current room: its status, and the room users seated at it (entries of `mapRoomUsers`).
    struct STableInfo {
        std::int32_t nStatus = 0;
        std::vector<Varnesk::stGameUser*> vecUsers;
    };

    /// The second-password form of the older account page, its texts already in the servers' encoding: the
    /// password as typed, its repetition (never sent), paper kind, paper number, question and answer.
    struct STRegSecPwd {
        std::string strPassword;
        std::string strConfirm;
        std::string strPaperKind;
        std::string strPaperNo;
        std::string strQuestion;
        std::string strAnswerText;
    };

    using EventCallback = std::function<void(engine::CustomEvent*)>;

    static constexpr int kTableBatch = 18;     // tables asked for at once
    static constexpr int kTableLookAhead = 6;  // a table this close to the cursor fetches the next batch
    static constexpr int kTablesWithoutServer = 300;
    static constexpr std::uint32_t kGameTypeOfUnknownServer = 2;
    static constexpr std::uint8_t kNotInRoom = 255;
    static constexpr std::size_t kRecentTagCount = 3;
    static constexpr int kMainGameSceneTag = 7;
    static constexpr float kOnlookerLeaveDelay = 0.5f;
    /// A stored login password this long is already the digest and is sent as it is.
    static constexpr std::size_t kStoredDigestLength = 20;
    /// The low 24 bits of a chat line's last word are set.
    static constexpr std::uint32_t kChatTrailer = 0xFFFFFF;

    static CGameApp* Inst();

    CGameApp(const CGameApp&) = delete;
    CGameApp& operator=(const CGameApp&) = delete;
    ~CGameApp();

    MAHJONG_PROPERTY_REF(bool, bVisitor, false)
    MAHJONG_PROPERTY_REF(bool, ShortcutLobby2Game, false)
    MAHJONG_PROPERTY_REF(std::int32_t, horizontalBias, 0)
    MAHJONG_PROPERTY_REF(bool, MsgProcReady, false)
    MAHJONG_PROPERTY_REF(bool, bEnterForeground, false)
    MAHJONG_PROPERTY_REF(std::int32_t, point, 0)
    MAHJONG_PROPERTY_REF(bool, bLeaveTable, false)
    MAHJONG_PROPERTY_REF(bool, bVisitorLog, false)
    MAHJONG_PROPERTY_REF(bool, bGuest, false)
    MAHJONG_PROPERTY_REF(std::string, udid, std::string())
    MAHJONG_PROPERTY(bool, bGameAgain, false)
    MAHJONG_PROPERTY(bool, bGaming, false)
    MAHJONG_PROPERTY(bool, bSwitchAcc, false)
    MAHJONG_PROPERTY(std::int64_t, nDifen, 0)
    MAHJONG_PROPERTY(std::string, LoadParams, std::string())
    MAHJONG_PROPERTY_REF(std::int32_t, firstSelectTag, -1)
    MAHJONG_PROPERTY_REF(bool, bDragCard, false)
    MAHJONG_PROPERTY_REF(bool, bClone, false)

public:
    // Lifetime and the frame pump.
    int Init();
    void Destroy();
    void update(float dt);
    CMsgHandler* MsgHandler() const { return pMsgHandler.get(); }

    // Hub A.
    /// 0, and nothing added, for an index outside the hub's range.
    std::uint64_t ListenEvent(EEvent event, EventCallback callback);
    void RemoveListen(std::uint64_t handle);
    /// Raises an event on hub A; raisers normally go through the dispatcher's `DispatchEvent`.
    void DispatchEvent(EEvent event, void* payload = nullptr);
    static const char* GetEventName(EEvent event);
    core::EventHub& HubA() { return m_hubA; }

    void SendPack(Pack& pack);
    void SendPackToGame(Pack& pack);

    // Session flow.
    void Login(const char* account, const char* password);
    void ReadyToReg();
    void LoginGame(unsigned serverId, unsigned roomId);
    void LoginTable(unsigned table, unsigned chair);
    void QuitTable();
    void QuitRoom();
    void Relogin();
    void SendGetGamingNewetReq();

    // Scene switches clear message processing; the scene that comes sets it again once it has entered.
    void EnterLobby();
    void EnterRoom();
    void EnterGame();
    void EnterMainGame();
    void EnterHallGameListUI();
    void EnterLogin();
    /// The busy overlay on the running scene while a request is out; the layout is not used.
    void ShowHoldOn(engine::Node* layout, bool show);
    /// Gives a page of the room the back key: it leaves the room for the lobby.
    void QuitInfoScene(engine::Node* layout);

    // Queries.
    Varnesk::GameTotalInfo* GetSelectServ();
    int GetTableNumInGame();
    std::uint32_t GetGameTypeBySrvID(int serverId);
    STableInfo* GetTableInfo(unsigned table);
    std::uint8_t GetUserChairByID(int userId);
    std::uint8_t GetUserTableByID(int userId);
    Varnesk::stGameUser* GetMyGameUser();
    void UpdateGameUser(int userId, int wins, int losses, int draws);
    void UpdateMyUserData(std::int64_t gameCurrency, std::int64_t ingots);
    void SetNicknameUserData(char sex, short headId, const char* gbkName);
    void SetLoginServerAddress(std::string host, int port);
    const std::string& GetLoginServerAddress() const { return strLoginServAddr; }
    int GetLoginServerPort() const { return nLoginServPort; }
    void SetAccount(const std::string& account, const std::string& text);
    void ExitAccount();
    /// Asks the update server's configuration file for the newest version and the login server, under the busy
    /// overlay; on success stores the address, asks the host to update when a newer version is out and, when
    /// `enterLogin`, enters the login scene. A failure forgets the address and says so in a popup.
    void CheckUpdate(bool enterLogin);
    /// Where `CheckUpdate` asks; the deployment's update server until set otherwise.
    void SetUpdateServerAddress(std::string host, int port);
    static const char* GetGameAppName() { return "vididi"; }

    // Texts.
    std::string GetClue(const std::string& key);
    /// The title shown on popups.
    std::string GetClueTitle();
    std::string GetCommLag(const std::string& key);
    int GetCommLagCount() const;

    /// The pages of the older account screen, by key ("pInfo", "pSafer", "pSecPwd", "pRenewal"); a key not
    /// there yet gets an empty slot, which the caller may fill.
    std::shared_ptr<CLoadUIInter>& GetInfoPointer(const std::string& key);

    // The last tile tags seen by the hand's touch input.
    void InitCTouchData();
    void AddNowTagToTwoRecntTag(int tag);
    int GetMidRecntTag();

    // Request senders.
    void SendLobbyHeartBeatCheck();
    void SendHeartBeatCheck();
    void VerifyValidCode(const std::string& phone, std::uint32_t code);
    void HandUp();
    void SendChatMsg(const std::string& text);
    void ReqKickUser(int userId);
    void ShortcutGameInRoom();
    void SendGainSaferReq();
    void SendSaferRewReq(char a, char b, const std::string& password);
    void SendSaferOpReq(char op, std::int64_t amount, const std::string& password);
    void RequestExchangeGoldCurrency(std::int64_t amount, const std::string& password);
    void SendGetTaskAwardReq(int taskId);
    void SendRegSecPwdReq(const STRegSecPwd& form);
    void SendAlterSecPwdReq(const STRegSecPwd& form);
    void SendOpAck(char tile, int op, int serial);
    /// A discard sent by hand: the table stops waiting for it, then the operation goes out.
    void OnDisCard(char tile);
    void AutoLogin();
    void RegByPhone(const std::string& nickname, const std::string& passwordDigest, const std::string& phone);
    void VerifyPhoneNumber(const std::string& phone);
    void SendVivitorLogLobbyReq(int value, const std::string& text);
    void RequestGameList();
    void LoginToGame();
    void RequestTableInfo();
    void ShortcutGameInLobby();
    void ChangeNickName(char sex, short headId, const std::string& nickname);
    void SendVisitorLogReq(const std::string& udid, const std::string& text, int value);
    void IOS_RequestVerifyReceipt(const std::string& userIdText, const std::string& a, const std::string& b);
    void IOS_RequestProducts();

    std::list<std::int32_t> lstRecentTags;
    std::string strLoginServAddr;
    std::int32_t nLoginServPort = 0;
    std::int32_t nGameID = 0;
    std::string strLoginAccount;
    std::string strLoginPassword;
    std::string strLoadPassword;
    std::string strUpdateServAddr;
    std::int32_t nUpdateServPort = 0;
    std::atomic<bool> bNetClosed{true};
    Varnesk::LC_LOGIN_ACK loginAck;
    ELoginState eLoginState = LoginState_Idle;
    Varnesk::stLobbyUser lobbyUser;
    /// The last strong-box data; the strong-box page reads the box state here.
    Varnesk::stBankData bankData;
    /// The last strong-box store or take reply, and the last renewal reply, as the strong-box logic read them.
    Varnesk::SC_COFFER_OPTION_ACK cofferOpAck;
    Varnesk::SC_COFFER_RENEWAL_ACK cofferRenewAck;
    std::vector<Varnesk::GameTotalInfo> vecGameList;
    std::int16_t nSelServerID = -1;
    std::int16_t nSelRoomID = -1;
    std::int16_t nTableID = -1;
    std::int16_t nChairID = -1;
    std::map<std::uint32_t, Varnesk::stGameUser> mapRoomUsers;
    std::map<std::uint32_t, STableInfo> mapTables;
    std::uint32_t nTableInfoCursor = 0;
    bool bBrokenGame = false;
    std::int32_t nChatUserID = 0;
    std::string strChatMsg;
    /// The game server's answer to the last table chat line: shown, or why it was refused (other values show
    /// nothing).
    enum EChatResult : std::int32_t {
        ChatResult_Shown = 0,
        ChatResult_TooQuick = 1,
        ChatResult_IllMsg = 2,
        ChatResult_NotInput = 3,
        ChatResult_PrestigeLess = 4,
        ChatResult_Forbid = 5,
    };
    EChatResult nChatFailCode = ChatResult_Shown;
    std::int32_t nWinCount = 0;
    std::int32_t nLoseCount = 0;
    std::int32_t nDrawCount = 0;
    std::int32_t nBestPoint = 0;
    std::string strBestInfo;
    std::vector<std::vector<std::int8_t>> vecBestTiles;
    std::int32_t nStateUserID = 0;
    std::int32_t nStateValue = 0;
    std::int64_t llIngot = 0;
    std::map<std::string, std::shared_ptr<CLoadUIInter>> mapLoadUI;

private:
    CGameApp();
    void clearRoom();
    void OnUpdateFileResponse(bool succeeded, const std::string& body, bool enterLogin);

    core::EventHub m_hubA;
    std::unique_ptr<CMsgHandler> pMsgHandler;
    std::unique_ptr<CReadCluesXml> pClueReader;
    std::unique_ptr<CReadCommXml> pCommLagReader;
};
