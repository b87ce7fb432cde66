/*
 * Answers the login server's requests: account logins, phone checks, validation codes and
 * registrations. Registering by phone takes three messages in order: onGetCode() stores a code for
 * the number, onCheckCode() marks it confirmed, and onRegister() accepts the number only with that
 * mark. The codes live in memory in m_codes, so they are gone after a restart. A successful login
 * removes the player's older lobby and game clients, then gives the new one a session and the
 * lobby's address.
 */
#include "login_service.h"

#include <algorithm>

#include "account_ledger.h"
#include "game_service.h"
#include "lobby_service.h"
#include "outgoing.h"
#include "protocol/login_records.h"
#include "server_log.h"

namespace devserver {

using protocol::MsgId;

namespace {

enum LoginResult : std::int32_t {
    Login_Ok = 0,
    Login_NoUser = 2,
    Login_PwdError = 3,
};

enum PhoneCheckResult : std::int32_t {
    PhoneCheck_Free = 0,
    PhoneCheck_Registered = 2,
    PhoneCheck_Invalid = 3,
};

// Failed answers a request for a code and Wrong answers a check of one; the two share the value 1
// because they travel in different replies.
enum CodeResult : std::int32_t {
    Code_Ok = 0,
    Code_Failed = 1,
    Code_Wrong = 1,
    Code_Expired = 2,
};

// Register_Busy covers both a request with missing or malformed fields and an account store that
// could not add the account.
enum RegisterResult : std::int32_t {
    Register_Ok = 0,
    Register_NotValidated = 1,
    Register_AccountTaken = 2,
    Register_NicknameTaken = 3,
    Register_Busy = 5,
    Register_PhoneTaken = 6,
};

/// A login digest: what the client always sends in place of a password.
constexpr std::size_t kDigestLength = 32;
constexpr std::uint32_t kFirstCode = 100000;
// The first code plus a remainder below this range gives 100000 to 999999, so a code has six
// digits and no leading zero. A draw of 900005, for example, leaves 5 and becomes 100005.
constexpr std::uint32_t kCodeRange = 900000;

// Only lower-case hexadecimal digits pass. Login compares digests as plain text, so one stored in
// upper case would not match its lower-case form.
bool isDigest(const std::string& text) {
    return text.size() == kDigestLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

bool isMobileNumber(const std::string& phone) {
    constexpr std::string_view kSecondDigits = "34578";
    // The length is tested first, so the first two characters exist by the time they are read; an
    // empty text stops there.
    return phone.size() == 11 && std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           phone[0] == '1' && kSecondDigits.find(phone[1]) != std::string_view::npos;
}

LoginService::LoginService(ServerContext& context, LobbyService& lobby, GameService& games)
    : m_context(context), m_lobby(lobby), m_games(games), m_random(std::random_device{}()) {}

void LoginService::onMessage(WireConnection& connection, Pack& message) {
    switch (static_cast<MsgId>(message.MessageId())) {
        case MsgId::CL_LOGIN_REQ: return onLogin(connection, message);
        case MsgId::CL_CHECK_PHONENUMBER_REQ: return onCheckPhone(connection, message);
        case MsgId::CL_GET_PHONEVALIDATECODE_REQ: return onGetCode(connection, message);
        case MsgId::CL_CHECK_PHONEVALIDATECODE_REQ: return onCheckCode(connection, message);
        case MsgId::CL_PHONE_REG_REQ: return onRegister(connection, message, true);
        case MsgId::CL_ACCOUNT_REG_REQ: return onRegister(connection, message, false);
        default: return;
    }
}

void LoginService::onLogin(WireConnection& connection, Pack& message) {
    Varnesk::CL_LOGIN_REQ request;
    readField(message, request);
    Varnesk::LC_LOGIN_ACK reply;
    std::optional<Account> account = m_context.accounts.findByAccount(request.strAccount);
    // The typed name is tried as an account name first, so an account of that name wins over a
    // bound phone. The ledger is optional and is asked only when it is present.
    if (!account && m_context.ledger) {
        // A player who switched on logging in with his bound phone may type the number for his account.
        if (const auto userId = m_context.ledger->phoneLoginUser(request.strAccount)) {
            account = m_context.accounts.findById(*userId);
        }
    }
    // This also catches a phone binding whose user id no longer leads to an account.
    if (!account) {
        reply.nResult = Login_NoUser;
    } else if (account->digest != request.strPwdDigest) {
        reply.nResult = Login_PwdError;
    } else {
        // Older clients are removed only once the digest has matched, so a failed attempt does not
        // disturb a player who is already in.
        m_lobby.replacePlayer(account->userId);
        m_games.replacePlayer(account->userId);
        reply.nResult = Login_Ok;
        reply.nUserID = account->userId;
        reply.strSession = m_context.sessions.issue(account->userId);
        reply.strLobbyAddr = kLoopbackAddress;
        reply.wLobbyPort = m_context.lobbyPort;
    }
    // The log names the account found even when the password was wrong; 0 means that no account
    // matched.
    logLine("login: account login {} (result {})", account ? account->userId : 0, reply.nResult);
    connection.send(Outgoing(MsgId::LC_LOGIN_ACK, reply.nUserID).add(reply));
}

void LoginService::onCheckPhone(WireConnection& connection, Pack& message) {
    std::string phone;
    readField(message, phone);
    std::int32_t result = PhoneCheck_Free;
    // The form is checked before the store is asked, so a malformed number is reported as invalid
    // and is never looked up.
    if (!isMobileNumber(phone)) {
        result = PhoneCheck_Invalid;
    } else if (m_context.accounts.phoneTaken(phone)) {
        result = PhoneCheck_Registered;
    }
    connection.send(Outgoing(MsgId::LC_CHECK_PHONENUMBER_ACK).add(phone).add(result));
}

void LoginService::onGetCode(WireConnection& connection, Pack& message) {
    std::string phone;
    std::int32_t operation = 0;
    readField(message, phone);
    readField(message, operation);
    std::uint32_t code = 0;
    std::int32_t result = Code_Failed;
    if (isMobileNumber(phone)) {
        code = kFirstCode + m_random() % kCodeRange;
        // A new request overwrites the earlier code for the number and clears its confirmation, so
        // the latest code has to be checked before registering.
        m_codes[phone] = PhoneCode{code, std::chrono::steady_clock::now(), false};
        result = Code_Ok;
        logLine("login: validation code for {}: {}", phone, code);
    }
    connection.send(Outgoing(MsgId::LC_GET_PHONEVALIDATECODE_ACK)
                        .add(phone)
                        .add(static_cast<std::int32_t>(code))
                        .add(result)
                        .add(operation)
                        .add(0));
}

void LoginService::onCheckCode(WireConnection& connection, Pack& message) {
    std::string phone;
    std::uint32_t code = 0;
    std::int32_t operation = 0;
    readField(message, phone);
    readField(message, code);
    readField(message, operation);
    // An unknown number and a wrong code end in the same result; expiry is reported only to a
    // client that sent the right code.
    std::uint32_t result = Code_Wrong;
    const auto found = m_codes.find(phone);
    if (found != m_codes.end() && found->second.code == code) {
        // The steady clock keeps changes of the system time from lengthening or shortening a
        // code's life. A code aged exactly ten minutes still passes.
        if (std::chrono::steady_clock::now() - found->second.issued > kCodeLifetime) {
            result = Code_Expired;
        } else {
            found->second.confirmed = true;
            result = Code_Ok;
        }
    }
    connection.send(Outgoing(MsgId::LC_CHECK_PHONEVALIDATECODE_ACK)
                        .add(phone)
                        .add(std::string())
                        .add(result)
                        .add(std::string())
                        .add(std::uint8_t{0})
                        .add(static_cast<std::uint32_t>(operation)));
}

// Both kinds of registration share this path. The checks run from the confirmation to the fields
// to the store, and the first failure decides the result, so the store is touched only by a
// request that passed the others.
void LoginService::onRegister(WireConnection& connection, Pack& message, bool byPhone) {
    Varnesk::CL_REG_REQ request;
    readField(message, request);
    std::int32_t result = Register_Ok;
    Account account;
    account.account = request.strAccount;
    account.nickname = request.strNickName;
    account.digest = request.strPwdDigest;

    if (byPhone) {
        const auto found = m_codes.find(request.strPhone);
        // A phone account must be named "m" followed by its number, which ties the name to the
        // number that was confirmed.
        if (found == m_codes.end() || !found->second.confirmed || request.strAccount != "m" + request.strPhone)
            result = Register_NotValidated;
        account.phone = request.strPhone;
    }
    if (result == Register_Ok && (account.account.empty() || account.nickname.empty() || !isDigest(account.digest)))
        result = Register_Busy;
    if (result == Register_Ok) {
        // Whether the name, nickname or phone is taken is decided by the store while adding, not
        // by an earlier look, so the earlier phone check is only a hint to the client.
        switch (m_context.accounts.add(account)) {
            case AddResult::Added: break;
            case AddResult::AccountTaken: result = Register_AccountTaken; break;
            case AddResult::NicknameTaken: result = Register_NicknameTaken; break;
            case AddResult::PhoneTaken: result = Register_PhoneTaken; break;
            case AddResult::Failed: result = Register_Busy; break;
        }
    }
    // The code is used up only by a successful registration. A player refused for a taken nickname
    // can try another without a new code.
    if (result == Register_Ok && byPhone) m_codes.erase(request.strPhone);
    logLine("login: registration {} (result {})", result == Register_Ok ? account.userId : 0, result);
    connection.send(
        Outgoing(MsgId::LC_REG_ACK).add(result).add(static_cast<std::int32_t>(account.userId)).add(std::uint8_t{0}));
}

}  // namespace devserver
