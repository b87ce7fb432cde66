#include "hall/login/reg_control_layer.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/scenes/reg_scene.h"
#include "core/scenes/scene_factory.h"
#include "core/sound/audio_play.h"
#include "core/support/gobal_data_manager.h"
#include "core/support/text_format.h"
#include "core/texts/game_content_string.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "hall/input/input_limit.h"
#include "hall/input/reg_check.h"
#include "hall/input/ui_widget_factory.h"
#include "hall/login/login_logic.h"
#include "net/reply_bodies.h"
#include "net/wire/pack.h"
#include "net/wire/password_digest.h"
#include "platform/host_bridge.h"
#include "protocol/account_records.h"
#include "protocol/msg_catalogue.h"

namespace {

constexpr const char* kBackdrop = "Back_Account.jpg";
constexpr const char* kRegPanel = "Panel_layPhoneReg";
constexpr const char* kBackButton = "Button_fanhui";
constexpr const char* kSelectPanel = "Panel_laySelectRegType";
constexpr const char* kAccountCheck = "CheckBox_ptReg";
constexpr const char* kPhoneCheck = "CheckBox_phoneReg";
constexpr const char* kPhonePanel = "Panel_qingshuru";
constexpr const char* kPhoneField = "TextField_shoujihao";
constexpr const char* kCodeField = "TextField_yanzhengma";
constexpr const char* kPhoneImage = "Image_shoujihaokuang";
constexpr const char* kCodeImage = "Image_shoujihaokuang_0";
constexpr const char* kSendButton = "Button_send";
constexpr const char* kNextButton = "Button_xiayibu";
constexpr const char* kDetailsPanel = "Panel_yanzhengma";
constexpr const char* kNicknameField = "TextField_nickname";
constexpr const char* kPasswordField = "TextField_password";
constexpr const char* kAccountField = "TextField_zhanghao";
constexpr const char* kAccountImage = "Image_zhanghao";
constexpr const char* kNicknameImage = "Image_nicheng";
constexpr const char* kPasswordImage = "Image_denglumima";
constexpr const char* kOkButton = "Button_queding";
constexpr const char* kSuccessPanel = "Panel_zhucechenggong";
constexpr const char* kYourAccountLabel = "Label_nide";
constexpr const char* kAccountLabel = "Label_zhanghao";
constexpr const char* kReturnButton = "Button_returnLogin";

constexpr std::string_view kTickKey = "TickTime";
constexpr std::string_view kTickReturnKey = "TickTimeReturn";
constexpr const char* kPhoneAccountPrefix = "m";
constexpr std::size_t kMaxCodeDigits = 8;

struct ResultText {
    std::int32_t result;
    const char* key;
};

// Answers to the phone check and the code request are message-box texts; those to the code check and the
// registration are clues.
constexpr std::array<ResultText, 3> kPhoneCheckTexts = {
    {{1, "msgPhoneNumSame"}, {2, "msgPhoneReged"}, {3, "msgPhoneNumInv"}}};
constexpr std::array<ResultText, 5> kCodeSendTexts = {
    {{1, "msgValiFail"}, {2, "msgVailFull"}, {3, "msgValiBusy"}, {4, "msgVailQuick"}, {11, "msgValiLose"}}};
constexpr std::array<ResultText, 3> kCodeCheckTexts = {
    {{1, "strVaildCodeError"}, {2, "strDisValidate"}, {3, "strVaildCodeOtherError"}}};
constexpr std::array<ResultText, 6> kRegisterTexts = {{{1, "strRegVailInv"},
                                                       {2, "strRegAccExsit"},
                                                       {3, "steRegNickExsit"},
                                                       {4, "strRegTimeLimit"},
                                                       {5, "strRegBusy"},
                                                       {6, "strRegPhoneExsit"}}};

template <std::size_t N>
const char* keyOf(const std::array<ResultText, N>& table, std::int64_t result) {
    for (const ResultText& entry : table)
        if (entry.result == result) return entry.key;
    return nullptr;
}

/// The box over a form image, which takes the place of the layout's own text field.
engine::EditBox* boxOver(engine::ImageView* image) {
    engine::EditBox* box = CUIWidgetFactory::UserEditBoxReplaceTextFieldInImageView(image);
    CUIWidgetFactory::HandOverTextFields(image, box);
    return box;
}

std::string textOf(const engine::Weak<engine::EditBox>& box) {
    return box ? box->string() : std::string();
}

template <class T>
T* payloadOf(engine::CustomEvent* event) {
    return event ? static_cast<T*>(event->data()) : nullptr;
}

}  // namespace

std::string UTF8ToMultiByte(const std::string& utf8) {
    return androidUtf8ToMultiByte(utf8.c_str());
}

CRegControlLayer* CRegControlLayer::InitRegLayer(engine::Widget* layout) {
    auto* layer = engine::make<CRegControlLayer>();
    return layer->init(layout) ? layer : nullptr;
}

bool CRegControlLayer::init(engine::Widget* layout) {
    if (layout == nullptr) return false;
    pLayout = layout;
    // Laid out for 640 x 960: the extra height of a taller phone is shared above and below.
    layout->setPosition(0, static_cast<float>(CGameApp::Inst()->gethorizontalBias()));
    AddCoveringBackdrop();
    engine::Widget* regPanel = layout->findByName(kRegPanel);
    auto* back = layout->findByName<engine::Button>(kBackButton);
    if (regPanel == nullptr || back == nullptr) return false;
    pRegPanel = regPanel;
    regPanel->setVisible(true);
    back->setVisible(true);
    back->setClickCallback([this](engine::Widget*) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        CallBtnBack();
    });

    // The way of registering: two check boxes that act as a pair of radio buttons.
    auto* select = layout->findByName(kSelectPanel);
    auto* byName = select ? select->findByName<engine::CheckBox>(kAccountCheck) : nullptr;
    auto* byPhone = select ? select->findByName<engine::CheckBox>(kPhoneCheck) : nullptr;
    if (!byName || !byPhone) return false;
    byName->setSelected(false);
    byPhone->setSelected(true);
    bPhoneMode = true;
    byName->setSelectCallback([this](engine::CheckBox*, bool) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        SelectAccountMode();
    });
    byPhone->setSelectCallback([this](engine::CheckBox*, bool) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        SelectPhoneMode();
    });

    // The phone step.
    engine::Widget* phonePanel = layout->findByName(kPhonePanel);
    auto* phoneField = layout->findByName<engine::TextField>(kPhoneField);
    auto* codeField = layout->findByName<engine::TextField>(kCodeField);
    auto* phoneImage = layout->findByName<engine::ImageView>(kPhoneImage);
    auto* codeImage = layout->findByName<engine::ImageView>(kCodeImage);
    auto* send = layout->findByName<engine::Button>(kSendButton);
    auto* next = layout->findByName<engine::Button>(kNextButton);
    if (!phonePanel || !phoneField || !codeField || !phoneImage || !codeImage || !send || !next) return false;
    pPhonePanel = phonePanel;
    phonePanel->setVisible(true);
    pPhoneField = phoneField;
    pCodeField = codeField;
    phoneField->setEventCallback([this](engine::TextField* field, engine::TextFieldEvent event) {
        if (event == engine::TextFieldEvent::Inserted) CallTxtPhoneInput(field);
    });
    codeField->setEventCallback([this](engine::TextField* field, engine::TextFieldEvent event) {
        if (event == engine::TextFieldEvent::Inserted) CallTxtAuthInput(field);
    });
    engine::EditBox* phoneBox = boxOver(phoneImage);
    if (phoneBox == nullptr) return false;
    phoneBox->setInputMode(engine::InputMode::Numeric);
    phoneBox->setMaxLength(kPhoneLength);
    phoneBox->setPlaceholder(CGameContentString::GetContent("editBox_Holder_PhoneNumber"));
    phoneBox->setFontColor(kBoxTextColour);
    pPhoneBox = phoneBox;
    engine::EditBox* codeBox = boxOver(codeImage);
    if (codeBox == nullptr) return false;
    codeBox->setInputMode(engine::InputMode::Numeric);
    codeBox->setMaxLength(kCodeLength);
    codeBox->setPlaceholder(CGameContentString::GetContent("editBox_Holder_Vaild"));
    codeBox->setFontColor(kBoxTextColour);
    pCodeBox = codeBox;
    send->setVisible(true);
    send->setClickCallback([this](engine::Widget*) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        CallBtnAuth();
    });
    next->setVisible(true);
    next->setClickCallback([this](engine::Widget*) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        CallBtnNext();
    });

    // The account details.
    engine::Widget* details = layout->findByName(kDetailsPanel);
    auto* nicknameField = layout->findByName<engine::TextField>(kNicknameField);
    auto* passwordField = layout->findByName<engine::TextField>(kPasswordField);
    auto* accountField = layout->findByName<engine::TextField>(kAccountField);
    auto* accountImage = layout->findByName<engine::ImageView>(kAccountImage);
    auto* nicknameImage = layout->findByName<engine::ImageView>(kNicknameImage);
    auto* passwordImage = layout->findByName<engine::ImageView>(kPasswordImage);
    auto* ok = layout->findByName<engine::Button>(kOkButton);
    if (!details || !nicknameField || !passwordField || !accountField || !accountImage || !nicknameImage ||
        !passwordImage || !ok)
        return false;
    pDetailsPanel = details;
    details->setVisible(false);
    pNicknameField = nicknameField;
    pPasswordField = passwordField;
    pAccountField = accountField;
    passwordField->setEventCallback([this](engine::TextField* field, engine::TextFieldEvent event) {
        if (event == engine::TextFieldEvent::Inserted) CallTxtPwdInput(field);
    });
    engine::EditBox* accountBox = boxOver(accountImage);
    if (accountBox == nullptr) return false;
    accountBox->setInputMode(engine::InputMode::Any);
    accountBox->setPlaceholder(CGameContentString::GetContent("editBox_Holder_Account"));
    accountBox->setFontColor(kBoxTextColour);
    accountBox->setEnabled(false);
    pAccountBox = accountBox;
    engine::EditBox* nicknameBox = boxOver(nicknameImage);
    if (nicknameBox == nullptr) return false;
    nicknameBox->setInputMode(engine::InputMode::Any);
    nicknameBox->setPlaceholder(CGameContentString::GetContent("editBox_Holder_NickName"));
    nicknameBox->setFontColor(kBoxTextColour);
    pNicknameBox = nicknameBox;
    engine::EditBox* passwordBox = boxOver(passwordImage);
    if (passwordBox == nullptr) return false;
    passwordBox->setInputMode(engine::InputMode::SingleLine);
    passwordBox->setInputFlag(engine::InputFlag::Password);
    passwordBox->setPlaceholder(CGameContentString::GetContent("editBox_Holder_LoadPwd"));
    passwordBox->setFontColor(kBoxTextColour);
    passwordBox->setEventCallback([this](engine::TextField* field, engine::TextFieldEvent event) {
        auto* box = static_cast<engine::EditBox*>(field);
        switch (event) {
            case engine::TextFieldEvent::Inserted:
            case engine::TextFieldEvent::Deleted: editBoxTextChanged(box, field->string()); break;
            case engine::TextFieldEvent::Returned: editBoxReturn(box); break;
            case engine::TextFieldEvent::Attached: editBoxEditingDidBegin(box); break;
            case engine::TextFieldEvent::Detached: break;
        }
    });
    pPasswordBox = passwordBox;
    ok->setVisible(true);
    ok->setClickCallback([this](engine::Widget*) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        CallBtnOK();
    });

    // The success panel.
    engine::Widget* success = layout->findByName(kSuccessPanel);
    auto* yourAccount = layout->findByName<engine::Text>(kYourAccountLabel);
    auto* accountLabel = layout->findByName<engine::Text>(kAccountLabel);
    auto* returnButton = layout->findByName<engine::Button>(kReturnButton);
    if (!success || !yourAccount || !accountLabel || !returnButton) return false;
    pSuccessPanel = success;
    success->setVisible(false);
    yourAccount->setString(CGameContentString::GetContent("strQirpodAccount"));
    accountLabel->setVisible(true);
    accountLabel->setString("");
    pAccountLabel = accountLabel;
    returnButton->setVisible(true);
    returnButton->setClickCallback([this](engine::Widget*) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        CallBtnReLogin();
    });
    pReturnButton = returnButton;
    return true;
}

void CRegControlLayer::AddCoveringBackdrop() {
    engine::Sprite* backdrop = engine::Sprite::create(kBackdrop);
    if (backdrop == nullptr) return;
    const engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.visibleSize();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size picture = backdrop->contentSize();
    backdrop->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    if (picture.width > 0 && picture.height > 0)
        backdrop->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
    addChild(backdrop);
}

void CRegControlLayer::onEnter() {
    engine::Layer::onEnter();
    // The scene's own backdrop is only as tall as the picture; this panel's covers the whole window instead.
    if (engine::Node* scene = parent()) {
        for (engine::Node* sibling : scene->children())
            if (sibling != this && sibling->localZOrder() == CRegScene::kBackdropZ &&
                dynamic_cast<engine::Sprite*>(sibling))
                sibling->setVisible(false);
    }
    CreateListenEvent();
}

void CRegControlLayer::onExit() {
    engine::Layer::onExit();
    RemoveListenEvent();
}

void CRegControlLayer::CreateListenEvent() {
    RemoveListenEvent();
    CMsgRegister& hub = *CMsgRegister::GetInst();
    vecListenHandles.push_back(
        hub.ListenEvent(EvtCheckPhoneNumber, [this](engine::CustomEvent* event) { ListenPhoneCheckRlt(event); }));
    vecListenHandles.push_back(
        hub.ListenEvent(EvtGetValidateCode, [this](engine::CustomEvent* event) { ListenValidCodeSendRlt(event); }));
    vecListenHandles.push_back(
        hub.ListenEvent(EvtCheckValidateCode, [this](engine::CustomEvent* event) { ListenValidCodeCheckRlt(event); }));
    vecListenHandles.push_back(
        hub.ListenEvent(EvtRegByPhone, [this](engine::CustomEvent* event) { ListenRegRlt(event); }));
}

void CRegControlLayer::RemoveListenEvent() {
    CMsgRegister& hub = *CMsgRegister::GetInst();
    for (const std::uint64_t handle : vecListenHandles)
        hub.RemoveListen(handle);
    vecListenHandles.clear();
}

void CRegControlLayer::SelectAccountMode() {
    engine::Widget* select = pLayout ? pLayout->findByName(kSelectPanel) : nullptr;
    if (select == nullptr) return;
    if (auto* byName = select->findByName<engine::CheckBox>(kAccountCheck)) byName->setSelected(true);
    if (auto* byPhone = select->findByName<engine::CheckBox>(kPhoneCheck)) byPhone->setSelected(false);
    if (pPhonePanel) pPhonePanel->setVisible(false);
    if (pDetailsPanel) pDetailsPanel->setVisible(true);
    if (pAccountBox) {
        pAccountBox->setString("");
        pAccountBox->setEnabled(true);
    }
    bPhoneMode = false;
}

void CRegControlLayer::SelectPhoneMode() {
    engine::Widget* select = pLayout ? pLayout->findByName(kSelectPanel) : nullptr;
    if (select == nullptr) return;
    if (auto* byName = select->findByName<engine::CheckBox>(kAccountCheck)) byName->setSelected(false);
    if (auto* byPhone = select->findByName<engine::CheckBox>(kPhoneCheck)) byPhone->setSelected(true);
    if (pPhonePanel) pPhonePanel->setVisible(true);
    if (pDetailsPanel) pDetailsPanel->setVisible(false);
    bPhoneMode = true;
}

void CRegControlLayer::ShowMessage(const std::string& text) {
    PopupLayer::CreatePopupLayerOneBtn(this, "", text, 0, 0);
}

void CRegControlLayer::ShowBusy(bool show) {
    CHoldOnLayer::GetInst().ShowHoldLayer(this, show);
}

// The phone step -------------------------------------------------------------------------------------------------

void CRegControlLayer::CallBtnAuth() {
    const std::string phone = CInputLimit::InputLimitDigit_s(textOf(pPhoneBox));
    if (!CbRegCheck::Instance().CheckPhoneNumber(phone)) {
        ShowMessage(CGameMsgBoxString::GetContent("msgPhoneInv"));
        return;
    }
    ShowBusy(true);
    CGameApp::Inst()->VerifyPhoneNumber(phone);
    strPhoneSent = phone;
}

void CRegControlLayer::ListenPhoneCheckRlt(engine::CustomEvent* event) {
    const auto* reply = payloadOf<Varnesk::LC_CHECK_PHONENUMBER_ACK>(event);
    if (reply == nullptr) return;
    if (reply->nResult == 0) {
        ShowBusy(false);
        strConfirmedPhone = reply->strPhone;
        return;
    }
    // Any other answer leaves the busy overlay to its own time-out.
    if (const char* key = keyOf(kPhoneCheckTexts, reply->nResult)) ShowMessage(CGameMsgBoxString::GetContent(key));
}

void CRegControlLayer::ListenValidCodeSendRlt(engine::CustomEvent* event) {
    const auto* reply = payloadOf<Varnesk::LC_GET_PHONEVALIDATECODE_ACK>(event);
    ShowBusy(false);
    if (reply == nullptr) return;
    if (reply->nResult == 0) {
        ShowMessage(CGameMsgBoxString::GetContent("msgVaildCodeOK"));
        if (reply->nParam1 != 0 && pCodeBox)
            pCodeBox->setString(std::to_string(reply->nParam1).substr(0, kMaxCodeDigits));
        strConfirmedPhone = reply->strPhone;
        schedule([this](float dt) { TickTime(dt); }, kTickInterval, kTickKey);
        return;
    }
    if (const char* key = keyOf(kCodeSendTexts, reply->nResult)) ShowMessage(CGameMsgBoxString::GetContent(key));
}

void CRegControlLayer::TickTime(float /*dt*/) {
    if (auto* send = pLayout ? pLayout->findByName<engine::Button>(kSendButton) : nullptr) {
        send->setTouchEnabled(nResendCount == 0);
        const std::string title = nResendCount > 0
                                      ? support::formatText(CGameApp::Inst()->GetClue("strReSendWithSec"), nResendCount)
                                      : CGameApp::Inst()->GetClue("strReSend");
        send->setTitleText(support::cutUtf8(title, kTitleMaxBytes));
    }
    if (nResendCount == 0) {
        nResendCount = kResendSeconds;
        unschedule(kTickKey);
        return;
    }
    --nResendCount;
}

void CRegControlLayer::CallBtnNext() {
    const std::string code = CInputLimit::InputLimitDigit_s(textOf(pCodeBox));
    if (strConfirmedPhone.empty()) strConfirmedPhone = CInputLimit::InputLimitDigit_s(textOf(pPhoneBox));
    const CbRegCheck& check = CbRegCheck::Instance();
    if (!check.CheckPhoneNumber(strConfirmedPhone)) {
        ShowMessage(CGameMsgBoxString::GetContent("msgPhoneInv"));
        return;
    }
    if (!check.CheckAuthCode(code)) {
        ShowMessage(CGameMsgBoxString::GetContent("msgInputValideCode"));
        return;
    }
    ShowBusy(true);
    CGameApp::Inst()->VerifyValidCode(strConfirmedPhone, static_cast<std::uint32_t>(std::stoul(code)));
}

void CRegControlLayer::ListenValidCodeCheckRlt(engine::CustomEvent* event) {
    const auto* reply = payloadOf<Varnesk::LC_CHECK_PHONEVALIDATECODE_ACK>(event);
    ShowBusy(false);
    if (reply == nullptr) return;
    if (reply->nResult == 0) {
        if (pPhonePanel) pPhonePanel->setVisible(false);
        if (pDetailsPanel) pDetailsPanel->setVisible(true);
        if (engine::Widget* select = pLayout ? pLayout->findByName(kSelectPanel) : nullptr) select->setVisible(false);
        if (pAccountBox) pAccountBox->setPlaceholder(kPhoneAccountPrefix + strPhoneSent);
        return;
    }
    if (const char* key = keyOf(kCodeCheckTexts, reply->nResult)) ShowMessage(CGameApp::Inst()->GetClue(key));
}

// The account details ----------------------------------------------------------------------------------------------

void CRegControlLayer::CallBtnOK() {
    const std::string account = UTF8ToMultiByte(textOf(pAccountBox));
    const std::string nickname = UTF8ToMultiByte(textOf(pNicknameBox));
    const std::string password = UTF8ToMultiByte(textOf(pPasswordBox));
    const auto refuse = [this](const char* key) { ShowMessage(CGameMsgBoxString::GetContent(key)); };
    if (!bPhoneMode) {
        if (account.empty()) return refuse("msgAccEmpty");
        if (!CbRegCheck::Instance().CheckPwdOnceNumber(account)) return refuse("msgAccountAllNumber_not");
    }
    if (nickname.empty()) return refuse("msgNickNameEmpty");
    if (nickname.size() < kNicknameMinBytes || nickname.size() > kNicknameMaxBytes) return refuse("msgNickNameInv");
    if (password.size() < kPasswordMinLength || password.size() > kPasswordMaxLength) return refuse("msgPwdInv");
    if (!CbRegCheck::Instance().CheckPwdOnceType(password)) return refuse("msgPwdTypeError");

    ShowBusy(true);
    const std::string digest = ComplexMD5(password.c_str());
    if (bPhoneMode) {
        CGameApp::Inst()->RegByPhone(nickname, digest, strConfirmedPhone);
        strRegisteredAccount = strConfirmedPhone;
        return;
    }
    Varnesk::CL_REG_REQ request;
    request.strAccount = account;
    request.strNickName = nickname;
    request.strPwdDigest = digest;
    request.byParam5 = 0;
    request.wParam6 = 1;
    request.byParam9 = 1;
    Pack pack(protocol::ToWire(protocol::MsgId::CL_ACCOUNT_REG_REQ));
    pack.buffer << request;
    CGameApp::Inst()->SendPack(pack);
    strRegisteredAccount = textOf(pAccountBox);
}

void CRegControlLayer::ListenRegRlt(engine::CustomEvent* event) {
    ShowBusy(false);
    if (auto* back = pLayout ? pLayout->findByName(kBackButton) : nullptr) back->setVisible(false);
    const auto* reply = payloadOf<Varnesk::LC_REG_ACK>(event);
    if (reply == nullptr) return;
    if (reply->nResult == 0) {
        ShowRegisterSucceeded();
        return;
    }
    if (const char* key = keyOf(kRegisterTexts, reply->nResult)) ShowMessage(CGameApp::Inst()->GetClue(key));
}

void CRegControlLayer::ShowRegisterSucceeded() {
    if (pDetailsPanel) pDetailsPanel->setVisible(false);
    if (pSuccessPanel) pSuccessPanel->setVisible(true);
    if (engine::Widget* select = pLayout ? pLayout->findByName(kSelectPanel) : nullptr) select->setVisible(false);
    const std::string accountName = bPhoneMode ? kPhoneAccountPrefix + strRegisteredAccount : strRegisteredAccount;
    CGobalDataManager::GetInstance()->setIsAutoLogin(true);
    // The password box holds ASCII only, which every encoding writes alike: its text is the password as sent.
    CLoginLogic::GetInstance()->WriteAccountInfoToFile(accountName, ComplexMD5(textOf(pPasswordBox).c_str()));
    if (pAccountLabel) pAccountLabel->setString(accountName);
    schedule([this](float dt) { TickTimeReturn(dt); }, kTickInterval, kTickReturnKey);
}

void CRegControlLayer::TickTimeReturn(float /*dt*/) {
    if (pReturnButton) {
        const std::string title =
            nReturnCount > 0 ? support::formatText(CGameApp::Inst()->GetClue("strBackGameWithSec"), nReturnCount)
                             : CGameApp::Inst()->GetClue("strBackGame");
        pReturnButton->setTitleText(support::cutUtf8(title, kTitleMaxBytes));
        pReturnButton->setTitleFontSize(kReturnTitleSize);
    }
    if (nReturnCount > 0) {
        --nReturnCount;
        return;
    }
    unschedule(kTickReturnKey);
    CGameApp::Inst()->Relogin();
    CSceneFactory::EnterScene(CSceneFactory::SceneName_HallGameList, nullptr);
}

// Buttons and input filters ----------------------------------------------------------------------------------------

void CRegControlLayer::CallBtnBack() {
    CSceneFactory::EnterScene(CSceneFactory::SceneName_Login, nullptr);
}

void CRegControlLayer::CallBtnReLogin() {
    CGameApp::Inst()->Relogin();
    CSceneFactory::EnterScene(CSceneFactory::SceneName_HallGameList, nullptr);
}

void CRegControlLayer::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
    if (box == nullptr || box != pPasswordBox.get()) return;
    const std::string kept = CInputLimit::InputLimitDigitAndLetter_s(text);
    if (kept != text) box->setString(kept);
}

void CRegControlLayer::CallTxtPwdInput(engine::TextField* field) {
    if (field) field->setString(CInputLimit::InputLimitDigitAndLetter_s(field->string()));
}

void CRegControlLayer::CallTxtPhoneInput(engine::TextField* field) {
    if (field) field->setString(CInputLimit::InputLimitDigit_s(field->string()));
}

void CRegControlLayer::CallTxtAuthInput(engine::TextField* field) {
    if (field) field->setString(CInputLimit::InputLimitDigit_s(field->string()));
}

void CRegControlLayer::CloseIME() {
    for (const auto* field : {&pPhoneField, &pCodeField, &pNicknameField, &pPasswordField, &pAccountField})
        if (*field) (*field)->detach();
}

void CRegControlLayer::ClearAllTargetContent() {
    if (pPhoneBox) pPhoneBox->setString("");
    if (pCodeBox) pCodeBox->setString("");
    if (auto* send = pLayout ? pLayout->findByName<engine::Button>(kSendButton) : nullptr) {
        send->setTitleText(CGameContentString::GetContent("textGetValidCode"));
        send->setTouchEnabled(true);
    }
    unschedule(kTickKey);
    nResendCount = kResendSeconds;
}

void CRegControlLayer::SetLayVisible(bool visible) {
    setVisible(visible);
    if (pLayout) pLayout->setVisible(visible);
    if (auto* send = pLayout ? pLayout->findByName(kSendButton) : nullptr) {
        if (engine::Node* holder = send->parent()) holder->setVisible(true);
    }
    if (pDetailsPanel) pDetailsPanel->setVisible(false);
    if (pSuccessPanel) pSuccessPanel->setVisible(false);
    if (visible) ClearAllTargetContent();
}
