/// Where and as whom the client logs in: the texts of "WebIni.xml", the login server's address fetched from the
/// login configuration over HTTP, the game list's URL, and the saved account. One instance for the process, made
/// on first use and never freed. Main thread only; the configuration reply is handled on the main thread.
///
/// The saved password is always kept in its stored form, the login digest: a typed password is never written.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/support/property.h"
#include "protocol/login_records.h"

class Pack;

// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a singleton that is never deleted through a base
class CLoginLogic {
public:
    /// Called once when a configuration request completes: true when a login server address was taken.
    using ReadDone = std::function<void(bool)>;

    /// The placeholder the login screen shows for a saved password.
    static constexpr const char* kSavedPasswordMask = "******";
    /// A stored password this long is already the login digest.
    static constexpr std::size_t kStoredDigestLength = 20;
    static constexpr const char* kConfigFile = "WebIni.xml";
    static constexpr const char* kAccountKey = "Account";
    static constexpr const char* kPasswordKey = "Password";

    MAHJONG_PROPERTY_REF(std::string, LoginServerIPTest, std::string())
    MAHJONG_PROPERTY(std::uint32_t, LoginServerPortTest, 0)
    MAHJONG_PROPERTY_REF(std::string, LoginServerIP, std::string())
    MAHJONG_PROPERTY(std::uint32_t, LoginServerPort, 0)
    MAHJONG_PROPERTY_REF(std::string, LoginAccTest, std::string())
    MAHJONG_PROPERTY_REF(std::string, LoginPwdTest, std::string())
    MAHJONG_PROPERTY_REF(std::string, LoginAccSaved, std::string())
    MAHJONG_PROPERTY_REF(std::string, LoginPwdSaved, std::string())
    MAHJONG_PROPERTY_REF(std::string, GameListJsonURL, std::string())

public:
    static CLoginLogic* GetInstance();

    CLoginLogic(const CLoginLogic&) = delete;
    CLoginLogic& operator=(const CLoginLogic&) = delete;

    /// Reads "WebIni.xml" again; a missing or empty file leaves every URL empty.
    void ReadLoginInitFromFile();
    void SetGameListURL();

    /// Fetches the login configuration and sets the game id from the configuration file at once.
    void ReadLoginIniFromServer(ReadDone done);
    void ReadLoginIniFromServer_PHONE(ReadDone done);
    /// The test address and account of the configuration file, for a desktop build that has no login
    /// configuration page.
    void ReadLoginIniFromServer_WIN32(const ReadDone& done);
    /// Handles a configuration reply: success and the body.
    void OnLoginIniResponse(bool succeeded, const std::string& body, const ReadDone& done);

    /// Logs in with that account and password (a digest, or a stored form that the sender digests).
    void LoginToServer(const std::string& account, const std::string& password);
    /// Logs in with the saved account.
    void LoginToServer();

    /// Takes the saved account from the settings; true when a password is saved.
    bool ReadSavedAccountInfoFromFile();
    /// Saves the account and the password's stored form; the mask leaves the saved password as it is.
    void WriteAccountInfoToFile(const std::string& account, const std::string& password);
    void ClearSavedAccountInfoFromFile();

    /// The stored form of a password: a value of 20 characters or more unchanged, a shorter one digested.
    static std::string StoredForm(const std::string& password);

    /// The value of a key of "WebIni.xml", empty when missing.
    std::string WebIniValue(const std::string& key) const;

    Varnesk::LC_LOGIN_ACK loginAck;
    std::map<std::string, std::string> mapWebIni;
    std::string strAndroidDebugURL;
    std::string strAndroidReleaseURL;
    std::string strIosDebugURL;
    std::string strIosReleaseURL;

private:
    CLoginLogic();
    ~CLoginLogic() = default;
};

/// Reads the login server's reply into the login logic's copy and raises the login result. The dispatcher reads
/// these replies itself, so nothing makes one of these; it stays as the record of what a reply handler for the
/// login server does.
class CLoginDataExchanger {
public:
    CLoginDataExchanger() = default;
    ~CLoginDataExchanger() = default;

    /// 1 for the login and lobby-login replies, 0 for any other message.
    int ProcMsgFromServer(Pack& pack);
    void ProcMsgLobbyAck(Pack& pack);
};
