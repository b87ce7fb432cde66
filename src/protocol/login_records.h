/// Records exchanged with the login server: the login and visitor-login replies, the login request and the
/// registration request.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/record_io.h"

namespace Varnesk {

/// The login reply (51025), kept whole by the application as its login data.
struct LC_LOGIN_ACK {
    std::int32_t nResult = 0;   // 0 accepted, else a failure code for the login screen
    std::uint32_t nUserID = 0;  // stamped into every sent packet
    std::string strSession;     // sent back in the lobby and game logins
    std::uint32_t nLobbyParam = 0;
    std::string strLobbyAddr;
    std::uint16_t wLobbyPort = 0;
    std::string strExtra1;
    std::uint32_t nExtra2 = 0;
    std::string strExtra3;
    std::uint32_t nExtra4 = 0;
    std::uint8_t byExtra5 = 0;
    std::int64_t llExtra6 = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nResult, s.nUserID, s.strSession, s.nLobbyParam, s.strLobbyAddr, s.wLobbyPort, s.strExtra1,
                        s.nExtra2, s.strExtra3, s.nExtra4, s.byExtra5, s.llExtra6);
    }
};

/// The visitor login reply (11558): the login reply's first ten fields, then one of its own.
struct LC_TRAIL_LOGIN_ACK {
    std::int32_t nResult = 0;
    std::uint32_t nUserID = 0;
    std::string strSession;
    std::uint32_t nLobbyParam = 0;
    std::string strLobbyAddr;
    std::uint16_t wLobbyPort = 0;
    std::string strExtra1;
    std::uint32_t nExtra2 = 0;
    std::string strExtra3;
    std::uint32_t nExtra4 = 0;
    std::uint32_t nTrailParam = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.nResult, s.nUserID, s.strSession, s.nLobbyParam, s.strLobbyAddr, s.wLobbyPort, s.strExtra1,
                        s.nExtra2, s.strExtra3, s.nExtra4, s.nTrailParam);
    }
};

/// The login request (51024).
struct CL_LOGIN_REQ {
    std::string strAccount;    // GBK
    std::string strPwdDigest;  // the salted digest, or a saved digest sent as it is
    std::string strExtra1;
    std::string strExtra2;
    std::string strExtra3;
    std::int32_t nExtra4 = 0;

    static auto FieldsOf(auto& s) {
        return std::tie(s.strAccount, s.strPwdDigest, s.strExtra1, s.strExtra2, s.strExtra3, s.nExtra4);
    }
};

/// The registration request (51026 by phone, 51052 by account name).
struct CL_REG_REQ {
    std::string strAccount;
    std::string strNickName;  // GBK
    std::string strPwdDigest;
    std::string strParam1;
    std::string strParam2;
    std::string strPhone;
    std::string strParam3;
    std::string strParam4;
    std::uint8_t byParam5 = 0;
    std::uint16_t wParam6 = 1;
    std::string strParam7;
    std::string strParam8;
    std::uint8_t byParam9 = 1;

    static auto FieldsOf(auto& s) {
        return std::tie(s.strAccount, s.strNickName, s.strPwdDigest, s.strParam1, s.strParam2, s.strPhone, s.strParam3,
                        s.strParam4, s.byParam5, s.wParam6, s.strParam7, s.strParam8, s.byParam9);
    }
};

}  // namespace Varnesk
