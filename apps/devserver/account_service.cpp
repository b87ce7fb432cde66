/*
 * Answers the lobby's account requests: profile, strong box, VIP, second password and phone
 * binding. onMessage picks a handler by message id; the handler reads the request, loads the
 * player's ledger entry where it needs one, checks the request against it, lets AccountLedger make
 * the change and sends a reply with a result code. The player is taken from the connection, not
 * from the message. Binding a phone runs over several messages: onGetCode stores a code in
 * m_codes, onCheckCode confirms it, and onBind or onUnbind uses it up.
 */
#include "account_service.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <optional>
#include <utility>

#include "outgoing.h"
#include "protocol/account_records.h"
#include "protocol/lobby_records.h"
#include "server_log.h"

namespace devserver {

using protocol::MsgId;

namespace {

// With kCodeRange this gives codes from 100000 to 999999, so a code has six digits and no leading
// zero that would be lost when it travels as a number.
constexpr std::uint32_t kFirstCode = 100000;
constexpr std::uint32_t kCodeRange = 900000;
constexpr std::size_t kDigestLength = 32;
// Set on top of the VIP level once the term has run out, so the client still learns the level: an
// expired level 2 is sent as 0x82.
constexpr std::uint8_t kExpiredBit = 0x80;
// Success in every reply here, whichever enum its failures come from.
constexpr std::int32_t kOk = 0;

// What the client is told about a move. The two shortages have the ledger's numbers, but the
// password and state codes exist only here, since the ledger knows nothing of either check.
enum CofferMoveResult : std::uint8_t {
    CofferMove_PasswordWrong = 1,
    CofferMove_HandShort = 2,
    CofferMove_BoxShort = 3,
    CofferMove_StateWrong = 5,
};

// The same causes have other numbers than in a box move: a wrong password is 3 here and 1 there.
// The enums therefore cannot be swapped, and ledger results are translated before they are sent.
enum CofferRenewalResult : std::uint8_t {
    CofferRenewal_Refused = 1,
    CofferRenewal_PasswordWrong = 3,
    CofferRenewal_GameShort = 4,
    CofferRenewal_PremiumShort = 5,
};

enum VipResult : std::int8_t {
    Vip_GameShort = 1,
    Vip_PremiumShort = 2,
    Vip_PasswordWrong = 4,
};

enum SecondPasswordResult : std::int8_t {
    SecondPassword_Refused = 1,
    SecondPassword_PaperKindWrong = 2,
    SecondPassword_PaperNoWrong = 3,
    SecondPassword_QuestionWrong = 4,
    SecondPassword_AnswerWrong = 5,
};

// Holds the codes of several replies, so values repeat and a number has a meaning only together
// with its message: 2 is "used" for a phone check, "expired" for a code check and "taken" for a
// binding.
enum PhoneResult : std::int32_t {
    Phone_Failed = 1,
    Phone_Registered = 1,  // another account registered with the number
    Phone_Used = 2,        // bound to another account, or this one has a number already
    Code_Wrong = 1,
    Code_Expired = 2,
    Bind_Taken = 2,
    Award_PaidBefore = 1,
};

// Wall-clock seconds, because expiries are stored in the database and must still make sense after
// a restart. The phone codes live in memory and are timed by the steady clock instead.
std::int64_t now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

// An expiry of 0 means that the box was never opened, so it must be tested before the comparison,
// which would call it expired. The expiry second itself already counts as expired: with
// cofferExpire 1000 the box is active at 999 and expired at 1000.
Varnesk::ECofferState boxState(const LedgerEntry& entry, std::int64_t at) {
    if (entry.cofferExpire == 0) return Varnesk::CofferState_NotOpened;
    return entry.cofferExpire > at ? Varnesk::CofferState_Active : Varnesk::CofferState_Expired;
}

// A player who never bought VIP gets the record with its default values. After that the expiry and
// level are sent even when the term is over, with kExpiredBit marking the level.
Varnesk::stVipData vipOf(const LedgerEntry& entry, std::int64_t at) {
    Varnesk::stVipData vip;
    if (entry.vipExpire == 0) return vip;
    vip.nVipParam1 = 1;
    vip.nVipExpire = static_cast<std::uint32_t>(entry.vipExpire);
    vip.byVipLevel = static_cast<std::uint8_t>(entry.vipLevel);
    if (entry.vipExpire <= at) vip.byVipLevel |= kExpiredBit;
    return vip;
}

// Accepts exactly 32 hex digits of either case. An empty text fails, which matters because an
// empty stored digest means that there is no second password. The cast is needed since
// std::isxdigit is undefined for negative char values.
bool isDigest(const std::string& text) {
    return text.size() == kDigestLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Eleven digits of which the first is 1. The empty text is refused too, so it cannot be bound as a
// number; in the ledger it stands for "no phone".
bool isMobileNumber(const std::string& phone) {
    constexpr std::size_t kMobileLength = 11;
    return phone.size() == kMobileLength && phone[0] == '1' &&
           std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// The price of one or three months; nothing for any other count.
std::optional<std::pair<std::int64_t, double>> priceOf(const AccountService::Prices& prices, std::uint8_t months) {
    // The first value is the price in game currency, the second in premium coins. Any count but 1
    // and 3 has no price, and the callers refuse it before the ledger sees it.
    if (months == 1) return std::pair{prices.gameOneMonth, prices.premiumOneMonth};
    if (months == 3) return std::pair{prices.gameThreeMonths, prices.premiumThreeMonths};
    return std::nullopt;
}

}  // namespace

// The ledger cannot be copied, so the service works on the caller's object, which has to outlive
// it.
AccountService::AccountService(AccountLedger& ledger) : m_ledger(ledger), m_random(std::random_device{}()) {}

// Returns true when the id belongs to this service, even if the handler found no account and sent
// nothing. False leaves the message to the caller, unread.
bool AccountService::onMessage(WireConnection& connection, Pack& message) {
    switch (static_cast<MsgId>(message.MessageId())) {
        case MsgId::CS_MODIFY_USERINFO_REQ: onProfile(connection, message); return true;
        case MsgId::CS_GET_BANKDATA_REQ: onBankData(connection); return true;
        case MsgId::CS_COFFER_RENEWAL_REQ: onCofferRenewal(connection, message); return true;
        case MsgId::CS_COFFER_OPTION_REQ: onCofferMove(connection, message); return true;
        case MsgId::CS_VIP_PAY_REQ: onVipPay(connection, message); return true;
        case MsgId::CS_CREATE_SEPASSWD: onCreateSecondPassword(connection, message); return true;
        case MsgId::CS_CHANGE_SEPWD: onChangeSecondPassword(connection, message); return true;
        case MsgId::CS_GET_PHONEBIND_STATE_REQ: onBindState(connection); return true;
        case MsgId::CS_PHONEBIND_CHECKPHONE_REQ: onCheckPhone(connection, message); return true;
        case MsgId::CL_GET_PHONEVALIDATECODE_REQ: onGetCode(connection, message); return true;
        case MsgId::CL_CHECK_PHONEVALIDATECODE_REQ: onCheckCode(connection, message); return true;
        case MsgId::CS_PHONE_BIND_REQ: onBind(connection, message); return true;
        case MsgId::CS_BIND_GETAWARD_REQ: onBindAward(connection); return true;
        case MsgId::CS_PHONE_UNBIND_REQ: onUnbind(connection, message); return true;
        case MsgId::CS_SET_PHONELOGIN_REQ: onPhoneLogin(connection, message, true); return true;
        case MsgId::CS_CANCEL_PHONELOGIN_REQ: onPhoneLogin(connection, message, false); return true;
        default: return false;
    }
}

// Adds the VIP and strong box fields to a lobby user that the caller has begun to fill. Without a
// ledger entry the record stays as it was. Of the second password only its presence is passed on,
// not the digest.
void AccountService::describe(std::uint32_t userId, Varnesk::stLobbyUser& user) {
    const std::optional<LedgerEntry> entry = m_ledger.entry(userId);
    if (!entry) return;
    const Varnesk::stVipData vip = vipOf(*entry, now());
    user.nVipParam1 = vip.nVipParam1;
    user.nVipParam2 = vip.nVipParam2;
    user.nVipExpire = vip.nVipExpire;
    user.byVipLevel = vip.byVipLevel;
    user.nVipParam3 = vip.nVipParam3;
    user.nCofferExpire = static_cast<std::uint32_t>(entry->cofferExpire);
    user.byCofferState = boxState(*entry, now());
    user.llCofferGold = entry->cofferGold;
    user.bSecPwdSet = entry->secondDigest.empty() ? 0 : 1;
}

// The profile -------------------------------------------------------------------------------------------------

void AccountService::onProfile(WireConnection& connection, Pack& message) {
    Varnesk::CS_MODIFY_USERINFO_REQ request;
    readField(message, request);
    // Starts as a refusal, so an empty nickname is turned down without touching the database. The
    // reply repeats the requested values in either case, and only the result tells whether they
    // were stored.
    std::int32_t result = 1;
    if (!request.strNickName.empty()) {
        result = m_ledger.setProfile(connection.userId, request.bySex, request.strNickName, request.nHeadID);
    }
    if (result == kOk) logLine("lobby: player {} changed his profile", connection.userId);
    connection.send(Outgoing(MsgId::SC_CHANGE_NICKNAME_ACK, connection.userId)
                        .add(Varnesk::SC_CHANGE_NICKNAME_ACK{static_cast<std::int8_t>(result), request.bySex,
                                                             request.strNickName, request.nHeadID}));
}

// The strong box ----------------------------------------------------------------------------------------------

void AccountService::onBankData(WireConnection& connection) {
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    Varnesk::stBankData data;
    data.nCofferExpire = static_cast<std::uint32_t>(entry->cofferExpire);
    data.byCofferState = boxState(*entry, now());
    data.llGold = entry->gold;
    data.llCofferGold = entry->cofferGold;
    data.bSecPwdSet = entry->secondDigest.empty() ? 0 : 1;
    connection.send(Outgoing(MsgId::SC_BANKDATA_ACK, connection.userId).add(data));
}

void AccountService::onCofferRenewal(WireConnection& connection, Pack& message) {
    Varnesk::CS_COFFER_RENEWAL_REQ request;
    readField(message, request);
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    // The time is read once, so the state that decides on password and award, the new expiry and
    // the state in the reply all rest on the same second.
    const std::int64_t at = now();
    const auto price = priceOf(kCofferPrices, request.byMonths);
    const Varnesk::ECofferState state = boxState(*entry, at);
    Varnesk::SC_COFFER_RENEWAL_ACK reply;
    // Set before the checks so that a refused request still reports the player's balance; a
    // purchase that is tried overwrites it with the ledger's figure.
    reply.llGameCurrency = entry->gold;
    // Premium is the highest currency kind accepted. A renewal is then refused when no second
    // password is set: without that test an empty digest in the request would equal the empty
    // stored one and pass.
    if (!price || request.byCurrencyKind > Varnesk::CurrencyKind_Premium) {
        reply.byResult = CofferRenewal_Refused;
    } else if (state != Varnesk::CofferState_NotOpened &&
               (entry->secondDigest.empty() || request.strPwdDigest != entry->secondDigest)) {
        // Opening a box asks for no password; renewing one does.
        reply.byResult = CofferRenewal_PasswordWrong;
    } else {
        const bool premium = request.byCurrencyKind == Varnesk::CurrencyKind_Premium;
        // The award belongs to the first opening. A successful purchase gives the box an expiry
        // other than 0, so the state is never "not opened" again and later renewals earn nothing.
        const std::int64_t award = state == Varnesk::CofferState_NotOpened ? kCofferOpeningAward : 0;
        const MoneyOutcome outcome =
            m_ledger.buyMonths(connection.userId, AccountLedger::Purchase::Coffer, request.byMonths, premium,
                               price->first, price->second, award, at);
        reply.llGameCurrency = outcome.gold;
        reply.nAward = static_cast<std::int32_t>(outcome.award);
        // 1 and 2 are the ledger's codes for too little game currency and too few premium coins;
        // the ledger's general failure falls into the default branch.
        switch (outcome.result) {
            case kOk: reply.byResult = kOk; break;
            case 1: reply.byResult = CofferRenewal_GameShort; break;
            case 2: reply.byResult = CofferRenewal_PremiumShort; break;
            default: reply.byResult = CofferRenewal_Refused; break;
        }
    }
    if (reply.byResult == kOk) {
        logLine("lobby: player {} renewed his strong box for {} months", connection.userId, request.byMonths);
    }
    // Read again, because the entry loaded above still has the expiry from before the purchase.
    // After a refusal this simply reports the unchanged box.
    if (const auto after = m_ledger.entry(connection.userId)) {
        reply.nParam1 = static_cast<std::uint32_t>(after->cofferExpire);
        reply.byParam3 = boxState(*after, at);
    }
    connection.send(Outgoing(MsgId::SC_COFFER_RENEWAL_ACK, connection.userId).add(reply));
}

void AccountService::onCofferMove(WireConnection& connection, Pack& message) {
    Varnesk::CS_COFFER_OPTION_REQ request;
    readField(message, request);
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    const Varnesk::ECofferState state = boxState(*entry, now());
    Varnesk::SC_COFFER_OPTION_ACK reply;
    reply.byParam1 = request.byOperation;
    std::uint8_t result = kOk;
    // Anything that is not a store counts as taking out, unknown operations included; the switch
    // below has refused those before the flag matters.
    const bool takesOut = request.byOperation != Varnesk::CofferOp_Store;
    // Requests carry a positive amount, and the direction comes from the operation alone. Without
    // the lower bound, storing -500 would take 500 out and pass by the password check, which is
    // made only for taking out.
    const bool inRange = request.llAmount >= 1 && request.llAmount <= kLargestMove;
    switch (request.byOperation) {
        // Storing and ordinary withdrawals need a running term. Once the term is over,
        // CofferOp_TakeExpired is the one way to reach the content.
        case Varnesk::CofferOp_Store:
        case Varnesk::CofferOp_TakeActive:
            if (state != Varnesk::CofferState_Active) result = CofferMove_StateWrong;
            break;
        case Varnesk::CofferOp_TakeExpired:
            // An expired box gives back its whole content and takes nothing more.
            if (state != Varnesk::CofferState_Expired)
                result = CofferMove_StateWrong;
            else if (request.llAmount != entry->cofferGold)
                result = CofferMove_BoxShort;
            break;
        default: result = CofferMove_StateWrong; break;
    }
    // Storing needs no password, taking out does. A player without a second password cannot take
    // anything out, and the test for an empty digest keeps an empty request from matching it.
    if (result == kOk && takesOut && (entry->secondDigest.empty() || request.strPwdDigest != entry->secondDigest)) {
        result = CofferMove_PasswordWrong;
    }
    // Checked last, so a wrong state or password is reported first. Emptying an expired box that
    // holds 0 passes the switch, as 0 equals its content, and ends here as "box short".
    if (result == kOk && !inRange) result = takesOut ? CofferMove_BoxShort : CofferMove_HandShort;
    if (result == kOk) {
        // The ledger counts into the box as positive, so taking out 500 is passed as -500.
        const MoneyOutcome outcome =
            m_ledger.moveIntoBox(connection.userId, takesOut ? -request.llAmount : request.llAmount);
        result = outcome.result == kOk ? kOk
                 : outcome.result == 2 ? CofferMove_HandShort
                 : outcome.result == 3 ? CofferMove_BoxShort
                                       : CofferMove_StateWrong;
    }
    if (result == kOk) {
        logLine("lobby: player {} moved {} {} his strong box", connection.userId, request.llAmount,
                takesOut ? "out of" : "into");
    }
    // The balances are read after the move has ended, so the reply shows what is stored whether
    // the move went through or not.
    if (const auto after = m_ledger.entry(connection.userId)) {
        reply.llGameCurrency = after->gold;
        reply.llParam2 = after->cofferGold;
    }
    reply.byResult = result;
    connection.send(Outgoing(MsgId::SC_COFFER_OPTION_ACK, connection.userId).add(reply));
}

// VIP ---------------------------------------------------------------------------------------------------------

void AccountService::onVipPay(WireConnection& connection, Pack& message) {
    Varnesk::CS_VIP_PAY_REQ request;
    readField(message, request);
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    const std::int64_t at = now();
    const auto price = priceOf(kVipPrices, request.byMonths);
    Varnesk::SC_VIP_PAY_ACK reply;
    // Vip_GameShort also serves for failures without a code of their own here, such as an unknown
    // month count or currency kind.
    if (!price || request.byCurrencyKind > Varnesk::CurrencyKind_Premium) {
        reply.byResult = Vip_GameShort;
    } else if (!entry->secondDigest.empty() && request.strPwdDigest != entry->secondDigest) {
        reply.byResult = Vip_PasswordWrong;
    } else {
        // Reached when the digest matches or no second password is set: unlike renewing the box,
        // buying VIP asks for the password only from a player who has one. The 0 is the award, as
        // VIP pays none.
        const MoneyOutcome outcome = m_ledger.buyMonths(
            connection.userId, AccountLedger::Purchase::Vip, request.byMonths,
            request.byCurrencyKind == Varnesk::CurrencyKind_Premium, price->first, price->second, 0, at);
        // The default branch takes both the ledger's game currency shortage (1) and its general
        // failure (-1).
        switch (outcome.result) {
            case kOk: reply.byResult = kOk; break;
            case 2: reply.byResult = Vip_PremiumShort; break;
            default: reply.byResult = Vip_GameShort; break;
        }
    }
    if (reply.byResult == kOk) logLine("lobby: player {} bought {} months of VIP", connection.userId, request.byMonths);
    // Read again so that balances and VIP data include the purchase. With the same time as above,
    // a term just bought is reported as running.
    if (const auto after = m_ledger.entry(connection.userId)) {
        reply.llGameCurrency = after->gold;
        reply.fGoldCurrency = static_cast<float>(after->goldCurrency);
        reply.vipData = vipOf(*after, at);
    }
    connection.send(Outgoing(MsgId::SC_VIP_PAY_ACK, connection.userId).add(reply));
}

// The second password -----------------------------------------------------------------------------------------

void AccountService::onCreateSecondPassword(WireConnection& connection, Pack& message) {
    Varnesk::CS_CREATE_SEPASSWD request;
    readField(message, request);
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    Varnesk::SC_CREATE_SEPASSWD_ACK reply;
    // The refusal stands unless every condition below holds. They run from left to right, so
    // nothing is written when a password exists already or the new digest is malformed; replacing
    // one goes through onChangeSecondPassword.
    reply.byResult = SecondPassword_Refused;
    if (entry->secondDigest.empty() && isDigest(request.strPwdDigest) &&
        m_ledger.setSecondPassword(connection.userId, {request.strPwdDigest, request.strPaperKind, request.strPaperNo,
                                                       request.strQuestion, request.strAnswerText})) {
        reply.byResult = kOk;
        logLine("lobby: player {} made his second password", connection.userId);
    }
    connection.send(Outgoing(MsgId::SC_CREATE_SEPASSWD_ACK, connection.userId).add(reply));
}

void AccountService::onChangeSecondPassword(WireConnection& connection, Pack& message) {
    Varnesk::CS_CHANGE_SEPWD request;
    readField(message, request);
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    // The owner proves himself with what he gave when he made it; the old password is not asked for.
    std::int8_t result = kOk;
    // The answers are compared in a fixed order and the first mismatch decides the code: with both
    // the paper number and the answer wrong, the reply is SecondPassword_PaperNoWrong. The last
    // branch writes the stored answers back unchanged, so only the digest is replaced.
    if (entry->secondDigest.empty() || !isDigest(request.strPwdDigest)) {
        result = SecondPassword_Refused;
    } else if (request.strPaperKind != entry->paperKind) {
        result = SecondPassword_PaperKindWrong;
    } else if (request.strPaperNo != entry->paperNo) {
        result = SecondPassword_PaperNoWrong;
    } else if (request.strQuestion != entry->question) {
        result = SecondPassword_QuestionWrong;
    } else if (request.strAnswerText != entry->answer) {
        result = SecondPassword_AnswerWrong;
    } else if (!m_ledger.setSecondPassword(connection.userId, {request.strPwdDigest, entry->paperKind, entry->paperNo,
                                                               entry->question, entry->answer})) {
        result = SecondPassword_Refused;
    }
    if (result == kOk) logLine("lobby: player {} changed his second password", connection.userId);
    // This reply is the bare one-byte result, not a record like the one for creating the password,
    // so the type of result fixes its size on the wire.
    connection.send(Outgoing(MsgId::SC_CHANGE_SEPWD_ACK, connection.userId).add(result));
}

// The phone binding -------------------------------------------------------------------------------------------

void AccountService::onBindState(WireConnection& connection) {
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    Varnesk::SC_GET_PHONEBIND_STATE_ACK reply;
    // Without a bound phone the reply keeps its default values. With one, the state combines the
    // bound bit with the phone login flag.
    if (!entry->boundPhone.empty()) {
        constexpr std::int32_t kBound = 1;
        reply.nState = kBound | (entry->phoneLogin ? Varnesk::kBindStatePhoneLogin : 0);
        reply.strPhone = entry->boundPhone;
    }
    connection.send(Outgoing(MsgId::SC_GET_PHONEBIND_STATE_ACK, connection.userId).add(reply));
}

void AccountService::onCheckPhone(WireConnection& connection, Pack& message) {
    std::string phone;
    readField(message, phone);
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    std::int32_t result = kOk;
    // A player who has a bound number must remove it first, so even a valid new number is answered
    // as used. This only informs the client and reserves nothing; onBind repeats the checks
    // because another account may bind the number in between.
    if (!isMobileNumber(phone) || !entry->boundPhone.empty()) {
        result = Phone_Used;
    } else if (m_ledger.phoneUsedByOther(connection.userId, phone)) {
        result = Phone_Registered;
    }
    connection.send(Outgoing(MsgId::SC_PHONEBIND_CHECKPHONE_ACK, connection.userId)
                        .add(Varnesk::SC_PHONEBIND_CHECKPHONE_ACK{phone, result}));
}

void AccountService::onGetCode(WireConnection& connection, Pack& message) {
    Varnesk::CL_GET_VALIDCODE_REQ request;
    readField(message, request);
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    // A code is made only if the operation could go ahead now: binding needs a well-formed number
    // and no bound one, unbinding needs exactly the bound number. Any other operation type fails.
    const bool fits = request.nOperType == Varnesk::SmsOp_BindPhone
                          ? isMobileNumber(request.strPhone) && entry->boundPhone.empty()
                          : request.nOperType == Varnesk::SmsOp_UnbindPhone && !entry->boundPhone.empty() &&
                                request.strPhone == entry->boundPhone;
    Varnesk::LC_GET_PHONEVALIDATECODE_ACK reply;
    reply.strPhone = request.strPhone;
    reply.nOperType = request.nOperType;
    reply.nResult = Phone_Failed;
    if (fits) {
        const std::uint32_t code = kFirstCode + m_random() % kCodeRange;
        // There is one slot per player, so a new request replaces the earlier code whatever its
        // phone or purpose, even one already confirmed. Asking for an unbinding code thus drops a
        // pending binding code.
        m_codes[connection.userId] =
            PhoneCode{request.strPhone, request.nOperType, code, std::chrono::steady_clock::now(), false};
        reply.nParam1 = static_cast<std::int32_t>(code);
        reply.nResult = kOk;
        logLine("lobby: validation code for {}: {}", request.strPhone, code);
    }
    connection.send(Outgoing(MsgId::LC_GET_PHONEVALIDATECODE_ACK, connection.userId).add(reply));
}

void AccountService::onCheckCode(WireConnection& connection, Pack& message) {
    Varnesk::CL_CHECK_PHONEVALIDATECODE_REQ request;
    readField(message, request);
    Varnesk::LC_CHECK_PHONEVALIDATECODE_ACK reply;
    reply.strPhone = request.strPhone;
    reply.nOperType = static_cast<std::uint32_t>(request.nOperType);
    reply.nResult = Code_Wrong;
    const auto found = m_codes.find(connection.userId);
    // Phone, purpose and code must all match the player's own slot, so a code issued for unbinding
    // does not confirm a binding.
    if (found != m_codes.end() && found->second.phone == request.strPhone &&
        found->second.purpose == request.nOperType && found->second.code == request.nCode) {
        // Only a correct code can be told that it is too old; it is then erased and the player has
        // to ask for a new one.
        if (std::chrono::steady_clock::now() - found->second.issued > kCodeLifetime) {
            reply.nResult = Code_Expired;
            m_codes.erase(found);
        } else {
            // The entry stays in the map, now confirmed, until takeConfirmedCode uses it up or a
            // new request replaces it.
            found->second.confirmed = true;
            reply.nResult = kOk;
        }
    }
    connection.send(Outgoing(MsgId::LC_CHECK_PHONEVALIDATECODE_ACK, connection.userId).add(reply));
}

// Lets one confirmed code pay for one operation: a match is erased before true is returned, so a
// repeated request fails. A different phone or purpose leaves the entry where it is.
bool AccountService::takeConfirmedCode(std::uint32_t userId, const std::string& phone, std::int32_t purpose) {
    const auto found = m_codes.find(userId);
    if (found == m_codes.end() || !found->second.confirmed || found->second.phone != phone ||
        found->second.purpose != purpose) {
        return false;
    }
    m_codes.erase(found);
    return true;
}

void AccountService::onBind(WireConnection& connection, Pack& message) {
    std::string phone;
    readField(message, phone);
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    std::int32_t result = kOk;
    // The code is used up before the number is checked again. If the number turns out to be taken,
    // the player needs a fresh code for the next try.
    if (!takeConfirmedCode(connection.userId, phone, Varnesk::SmsOp_BindPhone)) {
        result = Phone_Failed;
    } else if (!entry->boundPhone.empty() || m_ledger.phoneUsedByOther(connection.userId, phone)) {
        result = Bind_Taken;
    } else if (!m_ledger.setBoundPhone(connection.userId, phone)) {
        result = Phone_Failed;
    }
    if (result == kOk) logLine("lobby: player {} bound {}", connection.userId, phone);
    connection.send(Outgoing(MsgId::SC_PHONE_BIND_ACK, connection.userId).add(result));
}

void AccountService::onBindAward(WireConnection& connection) {
    const MoneyOutcome outcome = m_ledger.payBindAward(connection.userId, kBindAward);
    // Every ledger result but success is sent as "paid before", a player without a bound phone
    // included. The award in the reply is then 0 and the balance is the current one.
    const std::int32_t result = outcome.result == kOk ? kOk : Award_PaidBefore;
    connection.send(Outgoing(MsgId::SC_BIND_GETAWARD_ACK, connection.userId)
                        .add(Varnesk::SC_BIND_GETAWARD_ACK{result, outcome.award, outcome.gold}));
}

void AccountService::onUnbind(WireConnection& connection, Pack& message) {
    std::string phone;
    readField(message, phone);
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    std::int32_t result = Phone_Failed;
    // The order matters: the phone is compared first, so a request for the wrong number does not
    // use up the code. Storing the empty phone also switches off phone login in the ledger.
    if (!entry->boundPhone.empty() && phone == entry->boundPhone &&
        takeConfirmedCode(connection.userId, phone, Varnesk::SmsOp_UnbindPhone) &&
        m_ledger.setBoundPhone(connection.userId, std::string())) {
        result = kOk;
        logLine("lobby: player {} removed the binding of {}", connection.userId, phone);
    }
    // Reuses the award record with an award of 0. Unbinding moves no money, so the gold read at
    // the start still holds.
    connection.send(Outgoing(MsgId::SC_PHONE_UNBIND_ACK, connection.userId)
                        .add(Varnesk::SC_BIND_GETAWARD_ACK{result, 0, entry->gold}));
}

void AccountService::onPhoneLogin(WireConnection& connection, Pack& message, bool on) {
    std::string phone;
    readField(message, phone);
    const std::optional<LedgerEntry> entry = m_ledger.entry(connection.userId);
    if (!entry) return;
    std::int32_t result = Phone_Failed;
    // The request must name the number that is bound. The ledger checks for a bound phone as well,
    // so the flag cannot be set on an account without one.
    if (!entry->boundPhone.empty() && phone == entry->boundPhone && m_ledger.setPhoneLogin(connection.userId, on)) {
        result = kOk;
    }
    // Both directions share the checks above but answer with their own message id and record.
    if (on) {
        connection.send(Outgoing(MsgId::SC_SET_PHONELOGIN_ACK, connection.userId)
                            .add(Varnesk::SC_SET_PHONELOGIN_ACK{result, phone}));
    } else {
        connection.send(Outgoing(MsgId::SC_CANCEL_PHONELOGIN_ACK, connection.userId)
                            .add(Varnesk::SC_CANCEL_PHONELOGIN_ACK{result, phone, 0}));
    }
}

}  // namespace devserver
