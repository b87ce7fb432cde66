/// The logged-in player's own account on the client: his copy of the account record, the profile change, the VIP
/// purchase, the second password, and the one entry through which a new amount of game currency reaches both
/// copies of the record and is announced to the screens (hub-B EvtCurrencyUpdated). It takes the account replies
/// that the dispatcher offers it. Main thread only; lives for the process and is never reset.
#pragma once

#include <cstdint>
#include <string>

#include "net/wire/pack.h"
#include "protocol/account_records.h"
#include "protocol/lobby_records.h"

class CIndividual {
public:
    /// The second-password form as the page hands it over; the confirmation is compared there and never sent.
    struct STRegSecPwd {
        std::string strPassword;
        std::string strConfirm;
        std::string strPaperKind;
        std::string strPaperNo;
        std::string strQuestion;
        std::string strAnswerText;
    };

    static CIndividual* Instance();

    CIndividual(const CIndividual&) = delete;
    CIndividual& operator=(const CIndividual&) = delete;

    Varnesk::stLobbyUser GetMyUserData() const { return myUserData; }
    void SetMyUserData(const Varnesk::stLobbyUser& user) { myUserData = user; }

    // Requests.
    void ReqModifyUserInfo(char gender, short headIconId, const std::string& nickname);
    /// The three bytes go out in the reverse order: months first, as the strong box's renewal begins.
    void ReqVipPay(char renewal, char currencyKind, char months, const std::string& secondPassword);
    void ReqCreatSePsw(const STRegSecPwd& form);
    void ReqAlterSePsw(const STRegSecPwd& form);

    // Changes of the own record.
    void UpdateVipData(const Varnesk::stVipData& vip);
    /// Both copies of the record, then the announcement.
    void UpdateGameCurrency(std::int64_t gameCurrency);
    void OnCurrencyUpdated();
    void UpdateGoldCurrency(float goldCurrency);
    void UpdateCofferCurrency(std::int64_t cofferGold);
    void UpdateCofferInfo(std::int64_t cofferGold, std::int32_t expire, char state);
    void OnSePswRegSuccess();

    std::int64_t GetMyIngot() const;
    bool IsGuest() const;

    /// 1 when the message was one of the account replies and has been handled, else 0.
    int ProcNetMessage(Pack& pack);

private:
    CIndividual() = default;

    void ProcVipPayAck(Pack& pack);
    void ProcCreatSepswAck(Pack& pack);
    void ProcChangeNickNameAck(Pack& pack);
    void ProcChangeSepswAck(Pack& pack);

    Varnesk::stLobbyUser myUserData;
};
