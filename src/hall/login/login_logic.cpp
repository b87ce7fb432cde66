/*
 * Reads the configuration texts from a file, fetches the login server's address over HTTP, hands
 * logins to CGameApp and keeps the saved account the same in memory and in the settings. The
 * constructor loads the file first, because the request's URL comes from it. OnLoginIniResponse
 * then sets or clears the address, gives CGameApp the same pair and tells the caller through its
 * callback. CLoginDataExchanger unpacks a login reply into the shared instance and raises the
 * event that the login form listens for.
 */
#include "hall/login/login_logic.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/texts/xml_utils.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"
#include "net/wire/pack.h"
#include "net/wire/password_digest.h"
#include "platform/host_bridge.h"
#include "protocol/msg_catalogue.h"

namespace {

constexpr const char* kReleaseUrlKey = "strAndroidReleaseURL";
constexpr const char* kDebugUrlKey = "strAndroidDebugURL";
constexpr const char* kIosDebugUrlKey = "strIosDebugURL";
constexpr const char* kIosReleaseUrlKey = "strIosReleaseURL";
constexpr const char* kGameListUrlKey = "strGameListJsonURL_Android_Release";
constexpr const char* kGameIdKey = "strGameID";
constexpr const char* kTestIpKey = "strLoginIP";
constexpr const char* kTestPortKey = "strLoginPort";
constexpr const char* kTestAccountKey = "strLoginAcc";
constexpr const char* kTestPasswordKey = "strLoginPwd";

constexpr const char* kRequestHeader = "Content-Type: application/json; charset=utf-8";
constexpr const char* kRequestData = "method=events.all.list";

/// The value of the leading decimal number of a text, as a C reader takes it; 0 when there is none.
long leadingNumber(const std::string& text) {
    // Reading stops at the first character that is not a digit, so a carriage return before the
    // newline does no harm: "8001\r" gives 8001.
    return std::strtol(text.c_str(), nullptr, 10);
}

/// The lines of a body that a newline ends; text after the last newline is no line.
std::vector<std::string> endedLines(const std::string& body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "12\nhost:8001\nrest" this yields "12" and "host:8001", and "rest" is dropped.
    for (std::size_t end = body.find('\n'); end != std::string::npos; end = body.find('\n', start)) {
        lines.push_back(body.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

CLoginLogic* CLoginLogic::GetInstance() {
    // Never freed: screens and HTTP callbacks may reach it until the process ends.
    static CLoginLogic* instance = new CLoginLogic();  // NOLINT(cppcoreguidelines-owning-memory)
    return instance;
}

CLoginLogic::CLoginLogic() {
    ReadLoginInitFromFile();
}

void CLoginLogic::ReadLoginInitFromFile() {
    mapWebIni.clear();
    mapWebIni = CXMLUtils::ReadStringFromXML(kConfigFile);
    if (mapWebIni.empty()) return;
    strAndroidDebugURL = WebIniValue(kDebugUrlKey);
    strAndroidReleaseURL = WebIniValue(kReleaseUrlKey);
    strIosDebugURL = WebIniValue(kIosDebugUrlKey);
    strIosReleaseURL = WebIniValue(kIosReleaseUrlKey);
}

std::string CLoginLogic::WebIniValue(const std::string& key) const {
    const auto found = mapWebIni.find(key);
    return found == mapWebIni.end() ? std::string() : found->second;
}

void CLoginLogic::SetGameListURL() {
    setGameListJsonURL(WebIniValue(kGameListUrlKey));
}

void CLoginLogic::ReadLoginIniFromServer(ReadDone done) {
    ReadLoginIniFromServer_PHONE(std::move(done));
    // Comes from the file and not from the reply, so it need not wait for the request. A missing
    // key reads as an empty text and gives 0.
    CGameApp::Inst()->nGameID = static_cast<std::int32_t>(leadingNumber(WebIniValue(kGameIdKey)));
}

void CLoginLogic::ReadLoginIniFromServer_PHONE(ReadDone done) {
    engine::HttpRequest request;
    request.url = strAndroidReleaseURL;
    request.headers.emplace_back(kRequestHeader);
    request.data = kRequestData;
    engine::Http::instance().get(std::move(request), [this, done = std::move(done)](const engine::HttpResponse& reply) {
        OnLoginIniResponse(reply.succeeded, reply.body, done);
    });
}

// Makes no request, so the callback has already run when this returns.
void CLoginLogic::ReadLoginIniFromServer_WIN32(const ReadDone& done) {
    setLoginServerIP(WebIniValue(kTestIpKey));
    setLoginServerPort(static_cast<std::uint32_t>(leadingNumber(WebIniValue(kTestPortKey))));
    setLoginAccTest(WebIniValue(kTestAccountKey));
    setLoginPwdTest(WebIniValue(kTestPasswordKey));
    CGameApp::Inst()->SetLoginServerAddress(LoginServerIP, static_cast<int>(LoginServerPort));
    if (done) done(true);
}

// Expects at least two ended lines: a version number, then the host and the port, split at the
// first colon. With "12\nhost:8001\n" the address becomes "host" and the port 8001.
void CLoginLogic::OnLoginIniResponse(bool succeeded, const std::string& body, const ReadDone& done) {
    CGameApp& app = *CGameApp::Inst();
    // An empty address with port 0 is the state in which CallBtnLogin fetches the configuration
    // again instead of logging in.
    const auto forgetAddress = [&] {
        setLoginServerIP(std::string());
        setLoginServerPort(0);
    };
    if (!succeeded) {
        forgetAddress();
        if (done) done(false);
        app.SetLoginServerAddress(std::string(), 0);
        return;
    }
    const std::vector<std::string> lines = endedLines(body);
    // Too few lines and a second line without a colon both end as npos, so one test below covers
    // both.
    const std::size_t colon = lines.size() < 2 ? std::string::npos : lines[1].find(':');
    if (colon == std::string::npos) {
        forgetAddress();
        app.SetLoginServerAddress(std::string(), 0);
        if (done) done(false);
        return;
    }
    setLoginServerIP(lines[1].substr(0, colon));
    setLoginServerPort(static_cast<std::uint32_t>(leadingNumber(lines[1].substr(colon + 1))));
    app.SetLoginServerAddress(LoginServerIP, static_cast<int>(LoginServerPort));
    if (done) done(true);
    // Comes last, when the address is set and the caller has been told. Only a higher number
    // starts the update check: 12 against an installed 11 does, 12 against 12 does not.
    if (leadingNumber(lines[0]) > androidGetVersionCode()) androidCheckUpdate();
}

void CLoginLogic::LoginToServer(const std::string& account, const std::string& password) {
    CGameApp::Inst()->Login(account.c_str(), password.c_str());
}

void CLoginLogic::LoginToServer() {
    LoginToServer(LoginAccSaved, LoginPwdSaved);
}

bool CLoginLogic::ReadSavedAccountInfoFromFile() {
    const engine::Settings& settings = engine::Settings::instance();
    setLoginAccSaved(settings.getString(kAccountKey));
    setLoginPwdSaved(settings.getString(kPasswordKey));
    return !LoginPwdSaved.empty();
}

std::string CLoginLogic::StoredForm(const std::string& password) {
    // Length alone decides: 19 characters are digested, 20 are kept. This lets
    // WriteAccountInfoToFile take a digest from the login form without digesting it again.
    return password.size() >= kStoredDigestLength ? password : ComplexMD5(password.c_str());
}

void CLoginLogic::WriteAccountInfoToFile(const std::string& account, const std::string& password) {
    setLoginAccSaved(account);
    // With the mask, the copy in memory stays, and the lines below write that same copy back. The
    // settings are filled from the members, so both hold the same values afterwards.
    if (password != kSavedPasswordMask) setLoginPwdSaved(StoredForm(password));
    engine::Settings& settings = engine::Settings::instance();
    settings.setString(kAccountKey, LoginAccSaved);
    settings.setString(kPasswordKey, LoginPwdSaved);
    settings.flush();
}

void CLoginLogic::ClearSavedAccountInfoFromFile() {
    engine::Settings& settings = engine::Settings::instance();
    settings.setString(kAccountKey, "");
    settings.setString(kPasswordKey, "");
    settings.flush();
    // The copies in memory go too, otherwise LoginToServer without arguments would still use the
    // cleared account.
    setLoginAccSaved(std::string());
    setLoginPwdSaved(std::string());
}

int CLoginDataExchanger::ProcMsgFromServer(Pack& pack) {
    switch (static_cast<protocol::MsgId>(pack.MessageId())) {
        case protocol::MsgId::LC_LOGIN_ACK: {
            CLoginLogic& logic = *CLoginLogic::GetInstance();
            // Read into the shared instance and not into a local, so the pointer handed to the
            // event still points to a live record after this returns. The next reply overwrites
            // it.
            pack.buffer >> logic.loginAck;
            CMsgRegister::GetInst()->dispatchCustomEvent(EvtLoginServRlt, &logic.loginAck);
            return 1;
        }
        // Counts as handled, although nothing is read from the pack here.
        case protocol::MsgId::SC_USERLOGIN_ACK: ProcMsgLobbyAck(pack); return 1;
        default: return 0;
    }
}

void CLoginDataExchanger::ProcMsgLobbyAck(Pack& /*pack*/) {}
