/// The calls that the game makes into its host: each forwards to the installed `platform::Host` and, when the
/// host lacks the service, answers with its neutral value (0, false, nothing, -1 or an empty text). Texts go in
/// as UTF-8; a null text counts as empty. Called from the main thread.
#pragma once

#include <optional>
#include <string>

int androidGetVersionCode();
/// The host's launch parameters as UTF-8; nothing when the host has none to give.
std::optional<std::string> androidGetLaunchParams();
void androidCheckUpdate();
int androidDownloadGame(const char* first, const char* second);
bool androidGameExist(const char* package);
/// 0 when the host reports that the game started, -1 otherwise.
int androidLaunchAppWithParams(const char* package, const char* params);
void androidOpenURL(const char* url);
void androidCallPhone(const char* number);
/// The phone model in GBK, as the servers store it; empty when the host does not say.
std::string androidGetPhoneModel();
void AndroidShareToWeChat(int type, const char* first, const char* second, const char* third);
bool AndroidIsWeChatInstalled();
bool AndroidIsWeChatTimeLineSupported();
std::optional<std::string> androidGetUUID();
std::optional<std::string> androidGetVersion();
bool androidIsConnectToNetWork();
void androidShowTipDialog(const char* title, const char* text, int, int);
void androidShowToast(const char* text);
void androidExitApp();
/// Phones here do not vibrate for the table.
inline void androidVibrate(int) {}

/// The benefit centre's names for the three WeChat calls.
void ShareToWeChat(int type, const char* first, const char* second, const char* third);
bool IsWeChatInstalled();
bool IsWeChatTimeLineSupported();

/// The GBK bytes of a UTF-8 text, for every text that the servers store in GBK (accounts, nicknames, chat lines,
/// registration and match texts). Empty for an empty text, without asking the host, and when the host cannot
/// convert.
std::string androidUtf8ToMultiByte(const char* utf8);
