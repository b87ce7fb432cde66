/// The strong box: the last box data the lobby sent, the request for it, its renewal and the moves of money into
/// and out of it. After each renewal or move it asks for the box data again before it tells the screens, so a
/// fresh box record always follows an operation. Main thread only; lives for the process.
#pragma once

#include <cstdint>
#include <string>

#include "net/wire/pack.h"
#include "protocol/account_records.h"

class CCoffer {
public:
    static CCoffer* Instance();

    CCoffer(const CCoffer&) = delete;
    CCoffer& operator=(const CCoffer&) = delete;

    /// All zero (not opened) until the first box data arrives.
    Varnesk::stBankData GetBankData() const { return bankData; }
    void SetBankData(const Varnesk::stBankData& data) { bankData = data; }

    void ReqGetBankData();
    void ReqCofferRenewal(char months, char currencyKind, const std::string& secondPassword);
    void ReqCofferOption(char operation, std::int64_t amount, const std::string& secondPassword);

    /// 1 when the message was one of the strong box's replies and has been handled, else 0.
    int ProcNetMessage(Pack& pack);

private:
    CCoffer() = default;

    void ProcBankDataAck(Pack& pack);
    void ProcCofferRenewalsAck(Pack& pack);
    void ProcCofferOpAck(Pack& pack);

    Varnesk::stBankData bankData;
};
