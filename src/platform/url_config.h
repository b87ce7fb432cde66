/// The launch URL with which sibling games of the family start each other, as records and as text:
///
///     scheme "://" [user [":" password] "@"] ["login"] ["?" arg1=..&arg2=..&arg3=..&arg4=..]
///
/// The password travels in its stored digest form. "login" as the host asks the started game to log in by itself.
/// Argument values are written unescaped, and read back by position, not by name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class UrlConfigBase {
public:
    UrlConfigBase() = default;
    virtual ~UrlConfigBase() = default;
    UrlConfigBase(const UrlConfigBase&) = default;
    UrlConfigBase& operator=(const UrlConfigBase&) = default;

    virtual std::string getScheme() const { return strScheme; }
    virtual std::string getUser() const { return strUser; }
    virtual std::string getPassword() const { return strPassword; }
    virtual bool getIsLogin() const { return bIsLogin; }

    /// Whether the URL carries an account to keep. A URL that names no user still reads a password (the
    /// parser's apostrophe), which must never replace a saved account.
    bool hasAccount() const { return !strUser.empty(); }
    /// A copy of the whole record, whatever its kind.
    virtual std::unique_ptr<UrlConfigBase> clone() const { return std::make_unique<UrlConfigBase>(*this); }

    std::string strScheme;
    std::string strUser;
    std::string strPassword;
    bool bIsLogin = false;
};

class UrlConfigArg : public UrlConfigBase {
public:
    virtual std::string getArg1() const { return strArg1; }
    virtual std::string getArg2() const { return strArg2; }
    virtual std::int32_t getArg3() const { return nArg3; }
    virtual std::int32_t getArg4() const { return nArg4; }
    std::unique_ptr<UrlConfigBase> clone() const override { return std::make_unique<UrlConfigArg>(*this); }

    std::string strArg1;
    std::string strArg2;
    std::int32_t nArg3 = 0;
    std::int32_t nArg4 = 0;
};

class UrlConfigDict : public UrlConfigBase {
public:
    std::unique_ptr<UrlConfigBase> clone() const override { return std::make_unique<UrlConfigDict>(*this); }

    /// Argument name to value, in name order.
    std::map<std::string, std::string> mapArgs;
};

namespace UrlToConfig {

/// Empty when the scheme is empty.
std::string getUrlStrFromUrlConfigBase(const UrlConfigBase& config);
std::string getUrlStrFromUrlConfigArg(const UrlConfigArg& config);
std::string getUrlStrFromUrlConfigDict(const UrlConfigDict& config);

UrlConfigBase urlStrToUrlConfigBase(const std::string& url);
/// The first four query arguments by position; the third and fourth read as integers (leading digits, 0 when
/// there are none).
UrlConfigArg urlStrToUrlConfigArg(const std::string& url);
/// Every query argument; of two equal names the first wins.
UrlConfigDict urlStrToUrlConfigDict(const std::string& url);

}  // namespace UrlToConfig
