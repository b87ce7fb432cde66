#include "core/app/app_object_link.h"

#include <utility>

namespace applink {

namespace {

struct Flags {
    int horizontalBias = 0;
    bool msgProcReady = false;
    std::string loadParams;
    std::string account;
    std::string password;
    bool gaming = false;
    bool enterForeground = false;
    bool switchAcc = false;
};

Flags& flags() {
    static Flags value;
    return value;
}

void call(const std::function<void()>& handler) {
    if (handler) handler();
}

}  // namespace

int horizontalBias() {
    return flags().horizontalBias;
}
void setHorizontalBias(int bias) {
    flags().horizontalBias = bias;
}
bool msgProcReady() {
    return flags().msgProcReady;
}
void setMsgProcReady(bool ready) {
    flags().msgProcReady = ready;
}
const std::string& loadParams() {
    return flags().loadParams;
}
void setLoadParams(std::string params) {
    flags().loadParams = std::move(params);
}
void setAccount(std::string account, std::string password) {
    flags().account = std::move(account);
    flags().password = std::move(password);
}
const std::string& account() {
    return flags().account;
}
const std::string& password() {
    return flags().password;
}
bool gaming() {
    return flags().gaming;
}
void setGaming(bool value) {
    flags().gaming = value;
}
bool enterForeground() {
    return flags().enterForeground;
}
void setEnterForeground(bool value) {
    flags().enterForeground = value;
}
bool switchAcc() {
    return flags().switchAcc;
}
void setSwitchAcc(bool value) {
    flags().switchAcc = value;
}

Handlers& handlers() {
    static Handlers value;
    return value;
}

void init() {
    call(handlers().init);
}
void enterLobby() {
    call(handlers().enterLobby);
}
void relogin() {
    call(handlers().relogin);
}
void enterLogin() {
    call(handlers().enterLogin);
}
void sendGetGamingNewest() {
    call(handlers().sendGetGamingNewest);
}
void raiseEnterForeground() {
    call(handlers().raiseEnterForeground);
}

void reset() {
    flags() = Flags{};
    handlers() = Handlers{};
}

}  // namespace applink
