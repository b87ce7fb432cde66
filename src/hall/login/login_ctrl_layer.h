/// The login form and the two login results. On the login screen it owns the account and password boxes and
/// the login and registration buttons; the hall uses one without a form, only to hear the results of the login
/// it starts by itself. What a result leads to depends on the running scene: on the login screen a success
/// saves the account and enters the hall; on the hall a success or a failure is reported to its callback.
///
/// The password box is masked, and what the player types is digested before it is sent or saved.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/node.h"
#include "engine/ui/edit_box.h"

/// Login server result codes.
enum ELoginServResult : std::int32_t {
    LoginServ_Ok = 0,
    LoginServ_AuthError = 1,
    LoginServ_NoUser = 2,
    LoginServ_PwdError = 3,
    LoginServ_Bind = 4,
    LoginServ_ForbidEnter = 5,
    LoginServ_AccFreeze = 6,
    LoginServ_AccInv = 7,
    LoginServ_AccLanded = 8,
    LoginServ_SystemBusy = 9,
    LoginServ_DynPwdError = 10,
};

/// Lobby login result codes.
enum ELobbyLoginResult : std::int32_t {
    LobbyLogin_Ok = 0,
    LobbyLogin_AccLanded = 1,
    LobbyLogin_ViolateUserRules = 2,
    LobbyLogin_SystemBusy = 3,
    LobbyLogin_AuthError = 4,
};

class CLoginCtrlLayer : public engine::Node {
public:
    using Done = std::function<void(bool)>;

    static constexpr const char* kUnknownError = "Unknown error!";
    static constexpr engine::Color4B kBoxTextColour{0, 0, 0, 255};

    /// The login form over `layout`; null when the layout or a widget of the form is missing.
    static CLoginCtrlLayer* create(engine::Widget* layout);
    /// A layer without a form, for the hall: call `Init` to hear the results.
    static CLoginCtrlLayer* create();

    CLoginCtrlLayer() = default;
    ~CLoginCtrlLayer() override;

    bool initWithLayout(engine::Widget* layout);
    /// Starts listening for the login results.
    void Init();
    /// What the hall is told when its login ends: true once the lobby accepted it.
    void setDoneCallback(Done done) { fnDone = std::move(done); }

    void onEnter() override;

    void CreateEvtListener();
    void RemoveEvtListener();

    void CallBtnLogin();
    void ListenLoginServRlt(std::int32_t code);
    void ListenLobbyServRlt(std::int32_t code);
    void DoAfterLoginLoginServerSuccess();
    void DoAfterLoginLobbyServerSuccess();
    void DoAfterLoginLoginAndLobbyServerFail(const std::string& text);
    /// The confirm button of a failure outside the login screen: back to the login screen.
    void OnLoginFailConfirm();

    /// The login server's message-box key of a result code, or empty for one outside the table.
    static std::string LoginResultKey(std::int32_t code);
    static std::string LobbyResultKey(std::int32_t code);

    engine::EditBox* AccountBox() const { return pAccountBox.get(); }
    engine::EditBox* PasswordBox() const { return pPasswordBox.get(); }

private:
    /// The password to send or save: the saved digest behind the mask, otherwise the digest of what was typed.
    std::string ResolvedPassword() const;
    void ShowWaitLogin();

    engine::Weak<engine::Widget> pLayout;
    engine::Weak<engine::Widget> pLoginPanel;
    engine::Weak<engine::EditBox> pAccountBox;
    engine::Weak<engine::EditBox> pPasswordBox;
    Done fnDone;
    std::uint64_t nLoginHandle = 0;
    std::uint64_t nLobbyHandle = 0;
};
