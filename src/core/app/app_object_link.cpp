/*
 * Forwards flags straight to `CGameApp` and sends each action through a table of replaceable
 * handlers. The flags live in the application object, the handlers in a function static here, so
 * both are shared by the whole process.
 */
#include "core/app/app_object_link.h"

#include <utility>

#include "core/game_app.h"

namespace applink {

namespace {

CGameApp& app() {
    return *CGameApp::Inst();
}

// The emptiness test is needed because calling an empty `std::function` throws. The handler runs
// through a reference to its slot, so it must not reassign that slot or call `reset` while
// running.
void call(const std::function<void()>& handler, void (CGameApp::*action)()) {
    if (handler)
        handler();
    else
        (app().*action)();
}

}  // namespace

int horizontalBias() {
    return app().gethorizontalBias();
}
void setHorizontalBias(int bias) {
    app().sethorizontalBias(bias);
}
bool msgProcReady() {
    return app().getMsgProcReady();
}
void setMsgProcReady(bool ready) {
    app().setMsgProcReady(ready);
}
std::string loadParams() {
    return app().getLoadParams();
}
void setLoadParams(std::string params) {
    app().setLoadParams(std::move(params));
}
void setAccount(const std::string& account, const std::string& password) {
    app().SetAccount(account, password);
}
bool gaming() {
    return app().getbGaming();
}
void setGaming(bool value) {
    app().setbGaming(value);
}
bool enterForeground() {
    return app().getbEnterForeground();
}
void setEnterForeground(bool value) {
    app().setbEnterForeground(value);
}
bool switchAcc() {
    return app().getbSwitchAcc();
}
void setSwitchAcc(bool value) {
    app().setbSwitchAcc(value);
}

// Returned by reference, so assigning to a member installs a handler at once.
Handlers& handlers() {
    static Handlers value;
    return value;
}

void init() {
    if (handlers().init)
        handlers().init();
    else
        app().Init();
}
void enterLobby() {
    call(handlers().enterLobby, &CGameApp::EnterLobby);
}
void relogin() {
    call(handlers().relogin, &CGameApp::Relogin);
}
void enterLogin() {
    call(handlers().enterLogin, &CGameApp::EnterLogin);
}
void readyToReg() {
    call(handlers().readyToReg, &CGameApp::ReadyToReg);
}
void sendGetGamingNewest() {
    call(handlers().sendGetGamingNewest, &CGameApp::SendGetGamingNewetReq);
}
void raiseEnterForeground() {
    // The default is an event with an argument, which does not fit the plain member function that
    // `call` expects.
    if (handlers().raiseEnterForeground)
        handlers().raiseEnterForeground();
    else
        app().DispatchEvent(llEvt_OnEnterForground);
}

void reset() {
    // Handlers go as a whole; the account given to `setAccount` is not cleared.
    handlers() = Handlers{};
    setHorizontalBias(0);
    setMsgProcReady(false);
    setLoadParams({});
    setGaming(false);
    setEnterForeground(false);
    setSwitchAcc(false);
}

}  // namespace applink
