// The requests that the application object builds: each writes its body field by field and hands the packet to
// the login/lobby or the game connection. Texts that the servers keep in GBK are converted first; passwords
// leave only as digests.
#include <charconv>
#include <string>

#include "core/game_app.h"
#include "net/wire/pack.h"
#include "net/wire/password_digest.h"
#include "platform/host_bridge.h"
#include "protocol/msg_catalogue.h"
#include "table/model/game_data.h"

namespace {

using protocol::MsgId;
using protocol::ToWire;

constexpr std::int32_t kSmsOpRegister = 1;
constexpr std::uint8_t kExchangeToGameCurrency = 1;
constexpr std::int32_t kTileTagAfterOperation = -2;
constexpr int kDiscardOperation = 1;  // the discard bit of the operation flags

Pack packOf(MsgId id) {
    return Pack(ToWire(id));
}

std::string plainDigest(const std::string& password) {
    std::string digest;
    GetDiyMd5(digest, password.c_str());
    return digest;
}

/// The GBK form of a text; the text as it is when the host offers no conversion.
std::string toGbkOrSame(const std::string& utf8) {
    std::string gbk = androidUtf8ToMultiByte(utf8.c_str());
    return gbk.empty() ? utf8 : gbk;
}

}  // namespace

void CGameApp::SendLobbyHeartBeatCheck() {
    Pack pack = packOf(MsgId::CS_HEARTBEAT_CHECK);
    SendPack(pack);
}

void CGameApp::SendHeartBeatCheck() {
    Pack pack = packOf(MsgId::CS_HEARTBEAT_CHECK);
    SendPackToGame(pack);
}

void CGameApp::VerifyValidCode(const std::string& phone, std::uint32_t code) {
    Pack pack = packOf(MsgId::CL_CHECK_PHONEVALIDATECODE_REQ);
    pack.buffer << phone;
    pack.buffer.AddValue(code);
    pack.buffer.AddValue(kSmsOpRegister);
    SendPack(pack);
}

void CGameApp::HandUp() {
    Pack pack = packOf(MsgId::CG_HANDUP_REQ);
    SendPackToGame(pack);
}

void CGameApp::SendChatMsg(const std::string& text) {
    Pack pack = packOf(MsgId::CG_CHAT);
    pack.buffer.AddValue(loginAck.nUserID);
    // The game server takes the line for the whole table, so no receiver is named.
    pack.buffer.AddValue(std::uint32_t{0});
    pack.buffer << text;
    pack.buffer.AddValue(kChatTrailer);
    SendPackToGame(pack);
}

void CGameApp::ReqKickUser(int userId) {
    Pack pack = packOf(MsgId::CG_KICK_USER_REQ);
    pack.buffer.AddValue(static_cast<std::uint32_t>(userId));
    SendPackToGame(pack);
}

void CGameApp::ShortcutGameInRoom() {
    Pack pack = packOf(MsgId::CG_SHORTCUT_GAME_REQ);
    SendPackToGame(pack);
}

void CGameApp::SendGainSaferReq() {
    Pack pack = packOf(MsgId::CS_GET_BANKDATA_REQ);
    SendPack(pack);
}

void CGameApp::SendSaferRewReq(char a, char b, const std::string& password) {
    Pack pack = packOf(MsgId::CS_COFFER_RENEWAL_REQ);
    pack.buffer.AddValue(static_cast<std::uint8_t>(a));
    pack.buffer.AddValue(static_cast<std::uint8_t>(b));
    pack.buffer << plainDigest(password);
    SendPack(pack);
}

void CGameApp::SendSaferOpReq(char op, std::int64_t amount, const std::string& password) {
    Pack pack = packOf(MsgId::CS_COFFER_OPTION_REQ);
    pack.buffer.AddValue(static_cast<std::uint8_t>(op));
    pack.buffer.AddValue(amount);
    pack.buffer << plainDigest(password);
    SendPack(pack);
}

void CGameApp::RequestExchangeGoldCurrency(std::int64_t amount, const std::string& password) {
    Pack pack = packOf(MsgId::CS_EXCHANGE_GOLDCURRENCY_REQ);
    pack.buffer.AddValue(kExchangeToGameCurrency);
    pack.buffer.AddValue(amount);
    pack.buffer << plainDigest(password);
    SendPack(pack);
}

void CGameApp::SendOpAck(char tile, int op, int serial) {
    // No tile stays selected after any operation, and the table waits for the server's next word.
    setfirstSelectTag(kTileTagAfterOperation);
    CGameData* table = CGameData::GetInst();
    table->setselectTag(-1);
    table->setbOping(false);
    Pack pack = packOf(MsgId::CG_MAHJ_OP_ACK);
    pack.buffer.AddValue(static_cast<std::uint8_t>(tile));
    pack.buffer.AddValue(static_cast<std::int32_t>(op));
    pack.buffer.AddValue(static_cast<std::int32_t>(serial));
    SendPackToGame(pack);
}

void CGameApp::OnDisCard(char tile) {
    CGameData* table = CGameData::GetInst();
    table->setbOping(false);
    table->setbDisCard(false);
    SendOpAck(tile, kDiscardOperation, static_cast<int>(table->nOpReqValue));
}

void CGameApp::SendGetTaskAwardReq(int taskId) {
    Pack pack = packOf(MsgId::CG_TASK_GETAWARD_REQ);
    pack.buffer.AddValue(lobbyUser.nUserID);
    pack.buffer.AddValue(static_cast<std::int32_t>(taskId));
    SendPackToGame(pack);
}

void CGameApp::AutoLogin() {
    if (bNetClosed) return;
    Varnesk::CL_LOGIN_REQ request;
    request.strAccount = toGbkOrSame(strLoginAccount);
    // A saved password is kept as its digest, which is at least this long; a typed one is digested here.
    request.strPwdDigest =
        strLoginPassword.size() >= kStoredDigestLength ? strLoginPassword : ComplexMD5(strLoginPassword.c_str());
    Pack pack = packOf(MsgId::CL_LOGIN_REQ);
    pack.buffer << request;
    SendPack(pack);
    eLoginState = LoginState_LoginSent;
}

void CGameApp::RegByPhone(const std::string& nickname, const std::string& passwordDigest, const std::string& phone) {
    Varnesk::CL_REG_REQ request;
    request.strAccount = "m" + phone;
    request.strNickName = nickname;
    request.strPwdDigest = passwordDigest;
    request.strPhone = phone;
    request.byParam5 = 0;
    request.wParam6 = 1;
    request.byParam9 = 1;
    Pack pack = packOf(MsgId::CL_PHONE_REG_REQ);
    pack.buffer << request;
    SendPack(pack);
}

void CGameApp::VerifyPhoneNumber(const std::string& phone) {
    Pack pack = packOf(MsgId::CL_CHECK_PHONENUMBER_REQ);
    pack.buffer << phone;
    SendPack(pack);
}

void CGameApp::SendVivitorLogLobbyReq(int value, const std::string& text) {
    Varnesk::CS_USERLOGIN_REQ request;
    request.nUserID = static_cast<std::uint32_t>(value);
    request.strSession = text;
    Pack pack = packOf(MsgId::CS_USERLOGIN_REQ);
    pack.buffer << request;
    SendPack(pack);
    eLoginState = LoginState_LobbyLoginSent;
}

void CGameApp::RequestGameList() {
    Pack pack = packOf(MsgId::CS_GAMELIST_REQ);
    pack.buffer.AddValue(static_cast<std::uint16_t>(nGameID));
    SendPack(pack);
}

void CGameApp::LoginToGame() {
    Varnesk::CG_LOGIN_REQ request;
    request.byRoomID = static_cast<std::uint8_t>(nSelRoomID);
    request.strSession = loginAck.strSession;
    Pack pack = packOf(MsgId::CG_LOGIN_REQ);
    pack.buffer << request;
    SendPackToGame(pack);
}

void CGameApp::RequestTableInfo() {
    const auto tables = static_cast<std::uint32_t>(GetTableNumInGame());
    const std::uint32_t first = nTableInfoCursor;
    if (first >= tables || bBrokenGame) return;
    const std::uint32_t count = std::min<std::uint32_t>(kTableBatch, tables - first);
    Pack pack = packOf(MsgId::CG_TABLEINFO_REQ);
    pack.buffer.AddValue(first);
    pack.buffer.AddValue(count - 1);
    SendPackToGame(pack);
    nTableInfoCursor = first + count;
    if (eLoginState == LoginState_GameLoginSent) eLoginState = LoginState_TableInfoReq;
}

void CGameApp::ShortcutGameInLobby() {
    Pack pack = packOf(MsgId::CG_FASTJOIN_GAME_REQ);
    SendPackToGame(pack);
}

void CGameApp::ChangeNickName(char sex, short headId, const std::string& nickname) {
    Pack pack = packOf(MsgId::CS_MODIFY_USERINFO_REQ);
    pack.buffer.AddValue(static_cast<std::uint8_t>(sex));
    pack.buffer << androidUtf8ToMultiByte(nickname.c_str());
    pack.buffer.AddValue(static_cast<std::int16_t>(headId));
    SendPack(pack);
}

void CGameApp::SendVisitorLogReq(const std::string& udid, const std::string& text, int value) {
    Pack pack = packOf(MsgId::CL_TRAIL_LOGIN_REQ);
    pack.buffer << udid;
    pack.buffer << text;
    pack.buffer.AddValue(static_cast<std::uint32_t>(value));
    SendPack(pack);
}

void CGameApp::IOS_RequestVerifyReceipt(const std::string& userIdText, const std::string& a, const std::string& b) {
    std::uint32_t userId = 0;
    const auto [end, error] = std::from_chars(userIdText.data(), userIdText.data() + userIdText.size(), userId);
    if (error != std::errc() || end != userIdText.data() + userIdText.size() || userId != lobbyUser.nUserID) return;
    Pack pack = packOf(MsgId::CS_IOS_VERIFYRECEIPT_REQ);
    pack.buffer.AddValue(userId);
    pack.buffer << a;
    pack.buffer << b;
    SendPack(pack);
}

void CGameApp::IOS_RequestProducts() {
    Pack pack = packOf(MsgId::CS_IOS_PRODUCTS_REQ);
    SendPack(pack);
}
