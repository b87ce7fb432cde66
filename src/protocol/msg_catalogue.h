/// Every message id the client knows, with its name, its direction and its connection, listed once. The enum
/// MsgId and the catalogue kMessages are both made from this one list, so a sender names its message
/// (MsgId::CS_GAMELIST_REQ) and code that needs to know where a message goes looks it up.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace protocol {

// The third column of the message list holds these enumerators as bare words, which the table
// macro pastes behind `Direction::`. Renaming one therefore means changing the list entries that
// use it, and a misspelt word in the list stops the build instead of giving a wrong entry. The
// direction limits which connection values make sense beside it: in the list, Send goes with
// LoginLobby, Game or Both, Receive with LoginLobby, Game or Any, and Local with None.
enum class Direction : std::uint8_t {
    Send,     // the client sends it
    Receive,  // a server sends it and the client handles it
    // CC_CONNECT and CC_DISCONNECT are the two entries of this kind. They have numbers in the same
    // id space as the network messages, so a new wire message must not reuse 51524 or 51525.
    Local,    // built by the client itself, never on the wire
};

// The connection has to be read from the table, because the prefix of a name does not settle it.
// SC_GAMELIST_ACK arrives on LoginLobby but SC_MAHJ_RESULT on Game, and CS_UPDATE_MATCHUSER_INFO
// goes out on Game although other CS_ requests use LoginLobby. As with Direction, the enumerator
// names are pasted from the last column of the list, so the two must be spelt alike.
enum class Connection : std::uint8_t {
    LoginLobby,  // the connection that goes first to the login server, then to the lobby server
    Game,        // the game-server connection
    // CS_HEARTBEAT_CHECK is the entry that uses this value. It names no single connection, so a
    // sender that routes by the table must decide for itself which one it means in this case.
    Both,        // sent on either connection
    // The receiving counterpart of Both, used by DC_USER_LOAD_BROKENGAME and BROADCAST_BULLETIN.
    // Code that compares the arriving connection with the table has to accept either one here, not
    // test for equality.
    Any,         // received on whichever connection brought it
    None,        // local notices
};

// id, name, direction, connection
#define MAHJONG_MESSAGES(X)                                       \
    X(11026, CS_HEARTBEAT_CHECK, Send, Both)                      \
    X(11027, SC_HEARTBEAT, Receive, LoginLobby)                   \
    X(11554, SC_KICKOUT_LOBBY, Receive, LoginLobby)               \
    X(11558, LC_TRAIL_LOGIN_ACK, Receive, LoginLobby)             \
    X(11573, SC_LOGIN_TOKEN, Receive, LoginLobby)                 \
    X(11575, DC_USER_LOAD_BROKENGAME, Receive, Any)               \
    X(12033, LC_CHECK_PHONENUMBER_ACK, Receive, LoginLobby)       \
    X(12036, CL_GET_PHONEVALIDATECODE_REQ, Send, LoginLobby)      \
    X(12037, LC_GET_PHONEVALIDATECODE_ACK, Receive, LoginLobby)   \
    X(12038, CL_CHECK_PHONEVALIDATECODE_REQ, Send, LoginLobby)    \
    X(12040, LC_CHECK_PHONEVALIDATECODE_ACK, Receive, LoginLobby) \
    X(12044, LC_REG_ACK, Receive, LoginLobby)                     \
    X(12526, SC_GAME_ADD, Receive, LoginLobby)                    \
    X(12527, SC_GAME_DEL, Receive, LoginLobby)                    \
    X(13025, GC_ROOM_USERLIST, Receive, Game)                     \
    X(13028, GC_UPDATE_USERINFO, Receive, Game)                   \
    X(13029, GC_TABLE_STATSLIST, Receive, Game)                   \
    X(13031, GC_TABLE_USERLIST, Receive, Game)                    \
    X(13032, CG_ENTER_TABLE_REQ, Send, Game)                      \
    X(13033, GC_ENTER_TABLE_ACK, Receive, Game)                   \
    X(13034, CG_LEAVE_TABLE_REQ, Send, Game)                      \
    X(13035, GC_ENTER_TABLE, Receive, Game)                       \
    X(13037, GC_LEAVE_TABLE, Receive, Game)                       \
    X(13038, CG_HANDUP_REQ, Send, Game)                           \
    X(13039, GC_HANDUP, Receive, Game)                            \
    X(13040, GC_GAME_START, Receive, Game)                        \
    X(13045, GC_GET_TIMER, Receive, Game)                         \
    X(13046, CG_CHAT, Send, Game)                                 \
    X(13047, GC_CHAT, Receive, Game)                              \
    X(13050, CG_KICK_USER_REQ, Send, Game)                        \
    X(13051, GC_KICK_USER_ACK, Receive, Game)                     \
    X(13052, GC_KICK_BY_USER, Receive, Game)                      \
    X(13066, GC_CHAT_FAIL, Receive, Game)                         \
    X(13070, CG_SHORTCUT_GAME_REQ, Send, Game)                    \
    X(13075, BROADCAST_BULLETIN, Receive, Any)                    \
    X(14024, CS_GET_BANKDATA_REQ, Send, LoginLobby)               \
    X(14025, SC_BANKDATA_ACK, Receive, LoginLobby)                \
    X(14026, CS_COFFER_RENEWAL_REQ, Send, LoginLobby)             \
    X(14027, SC_COFFER_RENEWAL_ACK, Receive, LoginLobby)          \
    X(14028, CS_COFFER_OPTION_REQ, Send, LoginLobby)              \
    X(14029, SC_COFFER_OPTION_ACK, Receive, LoginLobby)           \
    X(14030, CS_EXCHANGE_GOLDCURRENCY_REQ, Send, LoginLobby)      \
    X(14031, SC_EXCHANGE_GOLDCURRENCY_ACK, Receive, LoginLobby)   \
    X(15024, CS_VIP_PAY_REQ, Send, LoginLobby)                    \
    X(15025, SC_VIP_PAY_ACK, Receive, LoginLobby)                 \
    X(15028, CS_CREATE_SEPASSWD, Send, LoginLobby)                \
    X(15029, SC_CREATE_SEPASSWD_ACK, Receive, LoginLobby)         \
    X(15038, SC_CHANGE_NICKNAME_ACK, Receive, LoginLobby)         \
    X(15039, CS_CHANGE_SEPWD, Send, LoginLobby)                   \
    X(15040, SC_CHANGE_SEPWD_ACK, Receive, LoginLobby)            \
    X(15063, CS_PHONEBIND_CHECKPHONE_REQ, Send, LoginLobby)       \
    X(15064, SC_PHONEBIND_CHECKPHONE_ACK, Receive, LoginLobby)    \
    X(15065, CS_GET_PHONEBIND_STATE_REQ, Send, LoginLobby)        \
    X(15066, SC_GET_PHONEBIND_STATE_ACK, Receive, LoginLobby)     \
    X(15067, CS_PHONE_BIND_REQ, Send, LoginLobby)                 \
    X(15068, SC_PHONE_BIND_ACK, Receive, LoginLobby)              \
    X(15069, CS_BIND_GETAWARD_REQ, Send, LoginLobby)              \
    X(15070, SC_BIND_GETAWARD_ACK, Receive, LoginLobby)           \
    X(15072, CS_PHONE_UNBIND_REQ, Send, LoginLobby)               \
    X(15073, SC_PHONE_UNBIND_ACK, Receive, LoginLobby)            \
    X(15076, CS_SET_PHONELOGIN_REQ, Send, LoginLobby)             \
    X(15077, SC_SET_PHONELOGIN_ACK, Receive, LoginLobby)          \
    X(15080, CS_CANCEL_PHONELOGIN_REQ, Send, LoginLobby)          \
    X(15081, SC_CANCEL_PHONELOGIN_ACK, Receive, LoginLobby)       \
    X(15088, GC_GETBASELIVEING_ACK, Receive, Game)                \
    X(15089, CG_GETBASELIVEING_REQ, Send, Game)                   \
    X(15090, GC_GETBASELIVEING_CURRENCY_ACK, Receive, Game)       \
    X(16069, CG_GET_DAYRANKING_REQ, Send, Game)                   \
    X(16070, GC_GET_DAYRANKING_ACK, Receive, Game)                \
    X(16074, GC_DAYRANKING_MYDATA, Receive, Game)                 \
    X(17024, CG_NOCHEAT_JOINGAME_REQ, Send, Game)                 \
    X(17025, GC_NOCHEAT_JOINGAME_ACK, Receive, Game)              \
    X(17026, CG_NOCHEAT_CANCELJOINGAME_REQ, Send, Game)           \
    X(17027, GC_NOCHEAT_CANCELJOINGAME_ACK, Receive, Game)        \
    X(17028, CG_NOCHEAT_CHANGETABLE_REQ, Send, Game)              \
    X(17029, CG_NOCHEAT_CONTINUE_REQ, Send, Game)                 \
    X(17030, GC_NOCHEAT_MATCH_INFO, Receive, Game)                \
    X(17037, GC_NOCHEAT_MATCH_AWARDINFO, Receive, Game)           \
    X(17038, CG_GET_CURSCORERANK_REQ, Send, Game)                 \
    X(17039, GC_GET_CURSCORERANK_ACK, Receive, Game)              \
    X(17040, CG_MATCH_HISTORY_RANK_REQ, Send, Game)               \
    X(17041, GC_MATCH_HISTORY_RANK_ACK, Receive, Game)            \
    X(17042, CG_GET_DAYKEMP_REQ, Send, Game)                      \
    X(17043, GC_DAYKEMP_INFO, Receive, Game)                      \
    X(17044, GC_NEXTMATCH_TIME, Receive, Game)                    \
    X(17045, CG_GET_MYAWARD_CONCRETE_REQ, Send, Game)             \
    X(17046, GC_GET_MYAWARD_CONCRETE_ACK, Receive, Game)          \
    X(17047, CG_GET_MYAWARDINFO_REQ, Send, Game)                  \
    X(17048, GC_GET_MYAWARDINFO_ACK, Receive, Game)               \
    X(17049, CS_UPDATE_MATCHUSER_INFO, Send, Game)                \
    X(17050, GC_UPDATE_MATCHUSER_INFO_ACK, Receive, Game)         \
    X(17051, GC_NOCHEAT_MATCH_START, Receive, Game)               \
    X(17052, GC_NOCHEAT_MATCH_END, Receive, Game)                 \
    X(17053, CG_SEARCH_WEEKQUA_REQ, Send, Game)                   \
    X(17054, GC_SEARCH_WEEKQUA_ACK, Receive, Game)                \
    X(17056, GC_MATCH_UPDATE_MYGAMEDATA, Receive, Game)           \
    X(17057, GC_MATCH_LAST_RANK, Receive, Game)                   \
    X(21024, GC_MAHJ_OP_REQ, Receive, Game)                       \
    X(21025, GC_MAHJ_OP_NOTICE, Receive, Game)                    \
    X(21026, GC_MAHJ_DRAWN, Receive, Game)                        \
    X(21027, SC_MAHJ_TITE_UP, Receive, Game)                      \
    X(21028, GC_MAHJ_DICE, Receive, Game)                         \
    X(21029, SC_MAHJ_RESULT, Receive, Game)                       \
    X(21030, GC_MAHJ_BAOTILE, Receive, Game)                      \
    X(21031, SC_MAHJ_INITDATA, Receive, Game)                     \
    X(21032, GC_MAHJ_SHOWBET, Receive, Game)                      \
    X(31024, CG_MAHJ_OP_ACK, Send, Game)                          \
    X(31025, CG_GET_GAMING_NEWEST_REQ, Send, Game)                \
    X(37528, SC_NOTIFY_HAVEMAIL, Receive, LoginLobby)             \
    X(38526, GC_TASK_TASKINFOLIST, Receive, Game)                 \
    X(38529, GC_TASK_WRITETASKOPERINFO, Receive, Game)            \
    X(38530, CG_TASK_GETAWARD_REQ, Send, Game)                    \
    X(38535, GC_TASK_GETAWARD, Receive, Game)                     \
    X(38536, GC_NEWTASK_INFO, Receive, Game)                      \
    X(38537, SC_TASK_UPDATE_GAMECURRENCY, Receive, LoginLobby)    \
    X(38539, GC_TASK_UPDATE_GOLD, Receive, Game)                  \
    X(38548, SC_BENEFIT_TASKINFOLIST, Receive, LoginLobby)        \
    X(38549, SC_BENEFIT_WRITETASKOPERINFO, Receive, LoginLobby)   \
    X(38550, CS_BENEFIT_GETAWARD_REQ, Send, LoginLobby)           \
    X(38551, SC_BENEFIT_GETAWARD, Receive, LoginLobby)            \
    X(38552, SC_BENEFIT_NEWTASK_INFO, Receive, LoginLobby)        \
    X(38553, CS_GET_INVITETASK_STATUS_REQ, Send, LoginLobby)      \
    X(38555, SC_GET_INVITETASK_STATUS_ACK, Receive, LoginLobby)   \
    X(38556, CS_GET_INVITERECORD_REQ, Send, LoginLobby)           \
    X(38557, SC_GET_INVITERECORD_ACK, Receive, LoginLobby)        \
    X(38558, CS_WECHAT_SHARE_REQ, Send, LoginLobby)               \
    X(51024, CL_LOGIN_REQ, Send, LoginLobby)                      \
    X(51025, LC_LOGIN_ACK, Receive, LoginLobby)                   \
    X(51026, CL_PHONE_REG_REQ, Send, LoginLobby)                  \
    X(51027, CL_CHECK_PHONENUMBER_REQ, Send, LoginLobby)          \
    X(51031, CS_USERLOGIN_REQ, Send, LoginLobby)                  \
    X(51034, SC_USERLOGIN_ACK, Receive, LoginLobby)               \
    X(51035, CS_GAMELIST_REQ, Send, LoginLobby)                   \
    X(51036, SC_GAMELIST_ACK, Receive, LoginLobby)                \
    X(51037, CG_LOGIN_REQ, Send, Game)                            \
    X(51038, GC_LOGIN_ACK, Receive, Game)                         \
    X(51040, CG_TABLEINFO_REQ, Send, Game)                        \
    X(51041, CG_FASTJOIN_GAME_REQ, Send, Game)                    \
    X(51042, GC_FASTJOIN_GAME_ACK, Receive, Game)                 \
    X(51043, CS_MODIFY_USERINFO_REQ, Send, LoginLobby)            \
    X(51046, GC_GAIN_BESTFAN, Receive, Game)                      \
    X(51050, CL_TRAIL_LOGIN_REQ, Send, LoginLobby)                \
    X(51052, CL_ACCOUNT_REG_REQ, Send, LoginLobby)                \
    X(51053, CS_IOS_VERIFYRECEIPT_REQ, Send, LoginLobby)          \
    X(51055, SC_IOS_VERIFYRECEIPT_ACK, Receive, LoginLobby)       \
    X(51056, CS_IOS_PRODUCTS_REQ, Send, LoginLobby)               \
    X(51057, SC_IOS_PRODUCTS_ACK, Receive, LoginLobby)            \
    X(51524, CC_CONNECT, Local, None)                             \
    X(51525, CC_DISCONNECT, Local, None)

// The fixed 32-bit underlying type lets any number of that width be cast to MsgId, even one that
// has no enumerator, so holding a MsgId does not prove that the id is in the catalogue. The
// compiler rejects a name listed twice, but two names with the same number compile quietly, so a
// new id must be checked against the list by hand. Requests and answers are not reliably
// neighbours either: CL_TRAIL_LOGIN_REQ is 51050 and LC_TRAIL_LOGIN_ACK is 11558.
enum class MsgId : std::uint32_t {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the name is an enumerator, not an expression
#define MAHJONG_MESSAGE_ID(id, name, direction, connection) name = id,
    // Each list entry becomes one enumerator, and the direction and connection columns are dropped
    // here. For example, X(51035, CS_GAMELIST_REQ, Send, LoginLobby) turns into `CS_GAMELIST_REQ =
    // 51035,`. The comma left after the last entry is allowed in an enum. The helper macro is
    // undefined straight afterwards so that it does not leak into files that include this header.
    MAHJONG_MESSAGES(MAHJONG_MESSAGE_ID)
#undef MAHJONG_MESSAGE_ID
};

// One row of the catalogue. The order of the members matters, because the rows below are filled by
// position: id, name, direction, connection. A member added in the middle needs the same change in
// the table macro.
struct MessageInfo {
    MsgId id;
    // Views the string literal that the macro makes from the entry's name. Literals live as long
    // as the program, so the view stays valid without an owner and can be kept or logged freely.
    std::string_view name;
    Direction direction;
    Connection connection;
};

// The second expansion of the list, with one row per entry in list order and the array length
// taken from the number of entries. X(51037, CG_LOGIN_REQ, Send, Game) becomes
// {MsgId::CG_LOGIN_REQ, "CG_LOGIN_REQ", Direction::Send, Connection::Game}. The number itself is
// not used again: the id comes from the enumerator, so the enum must be declared first and the two
// cannot disagree. Being inline, the table is one object shared by the source files that include
// this header.
inline constexpr MessageInfo kMessages[] = {
#define MAHJONG_MESSAGE_INFO(id, name, direction, connection) \
    {MsgId::name, #name, Direction::direction, Connection::connection},
    MAHJONG_MESSAGES(MAHJONG_MESSAGE_INFO)
#undef MAHJONG_MESSAGE_INFO
};

/// The catalogue entry of an id, or nothing for an id the client does not know.
const MessageInfo* FindMessage(std::uint32_t id);
// A scoped enum does not convert to an integer by itself, so this overload spares callers the
// cast. The cast inside is also what picks the overload that takes a number; passing the MsgId on
// unchanged would make the function call itself without end. The result can still be null when the
// MsgId was cast from a number outside the list.
inline const MessageInfo* FindMessage(MsgId id) {
    return FindMessage(static_cast<std::uint32_t>(id));
}
// The number for a message header: ToWire(MsgId::CS_GAMELIST_REQ) gives 51035. Nothing is lost,
// since the enum has this same underlying type, and the result can be used in constant expressions
// such as case labels. Direction is not checked, so a Local id such as CC_CONNECT yields its
// number, 51524, like the others.
inline constexpr std::uint32_t ToWire(MsgId id) {
    return static_cast<std::uint32_t>(id);
}

}  // namespace protocol
