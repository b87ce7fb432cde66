/// The registration panel: a new account by phone (number, code sent by text message, then nickname and
/// password) or by account name (account, nickname and password at once). Requests go out on the login
/// connection that the registration scene opened; answers come back as hub events. On success the account is
/// saved with the digest of its password, never the password, and the hall is entered, which logs in by itself.
///
/// The password box is masked and keeps only digits and letters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/text.h"

/// The GBK form of a UTF-8 text, as the servers take names; empty when it does not convert.
std::string UTF8ToMultiByte(const std::string& utf8);

class CRegControlLayer : public engine::Layer {
public:
    static constexpr int kResendSeconds = 60;
    static constexpr int kReturnSeconds = 10;
    static constexpr float kTickInterval = 1.0f;
    static constexpr std::size_t kPhoneLength = 11;
    static constexpr std::size_t kCodeLength = 6;
    static constexpr std::size_t kNicknameMinBytes = 6;
    static constexpr std::size_t kNicknameMaxBytes = 16;
    static constexpr std::size_t kPasswordMinLength = 6;
    static constexpr std::size_t kPasswordMaxLength = 16;
    static constexpr std::size_t kTitleMaxBytes = 30;
    static constexpr float kReturnTitleSize = 40;
    static constexpr engine::Color4B kBoxTextColour{255, 0, 0, 255};

    /// The panel over the registration layout, set up; null when a widget it needs is missing.
    static CRegControlLayer* InitRegLayer(engine::Widget* layout);

    bool init(engine::Widget* layout);
    void onEnter() override;
    void onExit() override;

    void CreateListenEvent();
    void RemoveListenEvent();

    void ListenPhoneCheckRlt(engine::CustomEvent* event);
    void ListenValidCodeSendRlt(engine::CustomEvent* event);
    void ListenValidCodeCheckRlt(engine::CustomEvent* event);
    void ListenRegRlt(engine::CustomEvent* event);

    void CallBtnBack();
    void CallBtnAuth();
    void CallBtnNext();
    void CallBtnOK();
    void CallBtnReLogin();

    void TickTime(float dt);
    void TickTimeReturn(float dt);

    /// The password box keeps only the digits and letters of what is typed.
    void editBoxTextChanged(engine::EditBox* box, const std::string& text);
    /// The return key and the start of editing leave the form as it is: the buttons send.
    void editBoxReturn(engine::EditBox* /*box*/) {}
    void editBoxEditingDidBegin(engine::EditBox* /*box*/) {}

    void CallTxtPwdInput(engine::TextField* field);
    void CallTxtPhoneInput(engine::TextField* field);
    void CallTxtAuthInput(engine::TextField* field);

    void CloseIME();
    void ClearAllTargetContent();
    void SetLayVisible(bool visible);

    bool IsPhoneMode() const { return bPhoneMode; }
    engine::EditBox* PhoneBox() const { return pPhoneBox.get(); }
    engine::EditBox* CodeBox() const { return pCodeBox.get(); }
    engine::EditBox* AccountBox() const { return pAccountBox.get(); }
    engine::EditBox* NicknameBox() const { return pNicknameBox.get(); }
    engine::EditBox* PasswordBox() const { return pPasswordBox.get(); }

private:
    void AddCoveringBackdrop();
    void SelectAccountMode();
    void SelectPhoneMode();
    void ShowMessage(const std::string& text);
    void ShowBusy(bool show);
    void ShowRegisterSucceeded();

    engine::Weak<engine::Widget> pLayout;
    engine::Weak<engine::Widget> pRegPanel;
    engine::Weak<engine::Widget> pPhonePanel;
    engine::Weak<engine::TextField> pPhoneField;
    engine::Weak<engine::TextField> pCodeField;
    engine::Weak<engine::EditBox> pPhoneBox;
    engine::Weak<engine::EditBox> pCodeBox;
    int nResendCount = kResendSeconds;
    int nReturnCount = kReturnSeconds;
    std::vector<std::uint64_t> vecListenHandles;
    std::string strConfirmedPhone;
    engine::Weak<engine::Widget> pDetailsPanel;
    engine::Weak<engine::TextField> pNicknameField;
    engine::Weak<engine::TextField> pPasswordField;
    engine::Weak<engine::TextField> pAccountField;
    engine::Weak<engine::Widget> pSuccessPanel;
    engine::Weak<engine::Text> pAccountLabel;
    engine::Weak<engine::Button> pReturnButton;
    engine::Weak<engine::EditBox> pAccountBox;
    engine::Weak<engine::EditBox> pNicknameBox;
    engine::Weak<engine::EditBox> pPasswordBox;
    std::string strRegisteredAccount;
    std::string strPhoneSent;
    bool bPhoneMode = true;
};
