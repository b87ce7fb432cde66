/*
 * Connects the login form's widgets to the login logic and turns the result codes of the login
 * server and the lobby into a message box, a scene change or a callback. A tap runs through
 * CallBtnLogin to CLoginLogic; the answers arrive as two separate events, heard through the
 * handles that CreateEvtListener stores and RemoveEvtListener gives up. The handlers branch on the
 * running scene's tag, which is how one class serves both the login screen and the hall. The
 * form's widgets are held weakly and are absent in a layer made without a form, so code that uses
 * a box tests it first.
 */
#include "hall/login/login_ctrl_layer.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/app/loading_ctrl_layer.h"
#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/scenes/scene_factory.h"
#include "core/scenes/scene_tags.h"
#include "core/sound/audio_play.h"
#include "core/texts/game_content_string.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "hall/account/phone_logic.h"
#include "hall/input/ui_widget_factory.h"
#include "hall/login/login_logic.h"
#include "net/wire/password_digest.h"
#include "platform/host_bridge.h"

namespace {

constexpr const char* kLoginPanel = "Panel_layLogin";
constexpr const char* kLogoImage = "Image_imgLogo";
constexpr const char* kLogoFrame = "Logo_zorvane.png";
constexpr const char* kLoginButton = "Button_btnLogin";
constexpr const char* kRegButton = "Button_btnReg";
constexpr const char* kAccountImage = "Image_imgAccInputBg";
constexpr const char* kPasswordImage = "Image_imgPwdInputBg";

struct ResultKey {
    std::int32_t code;
    const char* key;
};

// LoginServ_Ok has no row, because ListenLoginServRlt handles it before any lookup. A code without
// a row ends as kUnknownError.
constexpr std::array<ResultKey, 10> kLoginResultKeys = {{
    {LoginServ_AuthError, "msgAuthError"},
    {LoginServ_NoUser, "msgNoUser"},
    {LoginServ_PwdError, "msgPwdError"},
    {LoginServ_Bind, "msgBind"},
    {LoginServ_ForbidEnter, "msgForbidEnter"},
    {LoginServ_AccFreeze, "msgAccFreeze"},
    {LoginServ_AccInv, "msgAccInv"},
    {LoginServ_AccLanded, "msgAccLanded"},
    {LoginServ_SystemBusy, "msgSystemBusy"},
    {LoginServ_DynPwdError, "msgDynPwdError"},
}};

// The lobby numbers its results differently: 1 means "already landed" here but an authentication
// error in the table above, so a code must be looked up in the table of the server that sent it.
constexpr std::array<ResultKey, 4> kLobbyResultKeys = {{
    {LobbyLogin_AccLanded, "msgAccLanded"},
    {LobbyLogin_ViolateUserRules, "msgViolateUserRules"},
    {LobbyLogin_SystemBusy, "msgSystemBusy"},
    {LobbyLogin_AuthError, "msgAuthError"},
}};

template <std::size_t N>
std::string keyOf(const std::array<ResultKey, N>& table, std::int32_t code) {
    for (const ResultKey& entry : table)
        if (entry.code == code) return entry.key;
    return {};
}

/// The message-box text of a key, or the fixed text for a code that has none.
std::string failureText(const std::string& key) {
    return key.empty() ? std::string(CLoginCtrlLayer::kUnknownError) : CGameMsgBoxString::GetContent(key);
}

// The event's data pointer is read as a 32-bit integer, so whatever a sender passes must begin
// with the result code; ProcMsgFromServer passes the whole login reply record. A null event or
// null data becomes -1, which is in neither table and is therefore treated as a failure with the
// fixed text.
std::int32_t codeOf(engine::CustomEvent* event) {
    const auto* code = event ? static_cast<const std::int32_t*>(event->data()) : nullptr;
    return code ? *code : -1;
}

void removeWaiting() {
    if (CWaittingLayer::HasInstance()) CWaittingLayer::CreateInstance()->RemoveWaittingLayer();
}

}  // namespace

CLoginCtrlLayer* CLoginCtrlLayer::create(engine::Widget* layout) {
    auto* layer = engine::make<CLoginCtrlLayer>();
    return layer->initWithLayout(layout) ? layer : nullptr;
}

CLoginCtrlLayer* CLoginCtrlLayer::create() {
    return engine::make<CLoginCtrlLayer>();
}

// Covers a layer destroyed while it still listens; after an earlier removal both handles are
// already 0.
CLoginCtrlLayer::~CLoginCtrlLayer() {
    RemoveEvtListener();
}

// The widgets are looked up before anything is changed, so a layout that lacks one is left as it
// was. The logo and the login button must lie inside the login panel; the other three may be
// anywhere in the layout.
bool CLoginCtrlLayer::initWithLayout(engine::Widget* layout) {
    if (layout == nullptr) return false;
    auto* panel = layout->findByName(kLoginPanel);
    if (panel == nullptr) return false;
    auto* logo = panel->findByName<engine::ImageView>(kLogoImage);
    auto* login = panel->findByName<engine::Button>(kLoginButton);
    auto* reg = layout->findByName<engine::Button>(kRegButton);
    auto* accountImage = layout->findByName<engine::ImageView>(kAccountImage);
    auto* passwordImage = layout->findByName<engine::ImageView>(kPasswordImage);
    if (!logo || !login || !reg || !accountImage || !passwordImage) return false;
    pLayout = layout;
    pLoginPanel = panel;

    auto* keys = engine::KeyboardListener::create();
    keys->onReleased = [](engine::KeyCode key, engine::Event*) {
        if (key != engine::KeyCode::Back) return;
        // The running scene is asked for when the key is released, not when the form is built, so
        // the question appears over whatever is then on screen.
        CPopupBox::GetInst().ShowPopBoxTwoBtn(engine::Director::instance().runningScene(),
                                              CGameMsgBoxString::GetContent("msgExitApp"),
                                              [](engine::Widget*) { androidExitApp(); });
    };
    engine::Director::instance().events().addListener(keys, layout);

    logo->loadPicture(kLogoFrame, engine::PictureSource::Frame);
    login->setVisible(true);
    login->setClickCallback([this](engine::Widget*) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        CallBtnLogin();
    });

    CLoginLogic& logic = *CLoginLogic::GetInstance();
    engine::EditBox* account = CUIWidgetFactory::UserEditBoxReplaceTextFieldInImageView(accountImage);
    engine::EditBox* password = CUIWidgetFactory::UserEditBoxReplaceTextFieldInImageView(passwordImage);
    if (account == nullptr || password == nullptr) return false;
    CUIWidgetFactory::HandOverTextFields(accountImage, account);
    CUIWidgetFactory::HandOverTextFields(passwordImage, password);
    account->setVisible(true);
    account->setTextColor(kBoxTextColour);
    account->setPlaceholder(CGameContentString::GetContent("editBox_Holder_Account"));
    account->setString(logic.getLoginAccSaved());
    pAccountBox = account;

    password->setVisible(true);
    password->setTextColor(kBoxTextColour);
    password->setPlaceholder(CGameContentString::GetContent("editBox_Holder_LoadPwd"));
    password->setInputFlag(engine::InputFlag::Password);
    // The box shows the mask instead of the saved digest. ResolvedPassword recognises the mask and
    // puts the digest back, so a player who leaves the box alone logs in with the saved password.
    if (!logic.getLoginPwdSaved().empty()) password->setString(CLoginLogic::kSavedPasswordMask);
    pPasswordBox = password;

    reg->setVisible(true);
    reg->setClickCallback([](engine::Widget*) {
        CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
        CSceneFactory::EnterScene(CSceneFactory::SceneName_Reg, nullptr);
    });
    return true;
}

void CLoginCtrlLayer::Init() {
    CreateEvtListener();
}

void CLoginCtrlLayer::onEnter() {
    engine::Node::onEnter();
    // Init may have registered already. CreateEvtListener gives up the old handles first, so
    // calling both does not make the layer hear a result twice.
    CreateEvtListener();
}

void CLoginCtrlLayer::CreateEvtListener() {
    // Registered by handle, so that leaving removes this layer's listeners and nobody else's.
    RemoveEvtListener();
    CMsgRegister& hub = *CMsgRegister::GetInst();
    // The callbacks hold a weak reference, so a result that arrives after the layer is gone is
    // ignored.
    engine::Weak<CLoginCtrlLayer> self(this);
    nLoginHandle = hub.ListenEvent(EvtLoginServRlt, [self](engine::CustomEvent* event) {
        if (CLoginCtrlLayer* layer = self.get()) layer->ListenLoginServRlt(codeOf(event));
    });
    nLobbyHandle = hub.ListenEvent(EvtLoginLobbyRlt, [self](engine::CustomEvent* event) {
        if (CLoginCtrlLayer* layer = self.get()) layer->ListenLobbyServRlt(codeOf(event));
    });
}

void CLoginCtrlLayer::RemoveEvtListener() {
    CMsgRegister& hub = *CMsgRegister::GetInst();
    // Each handle is set to 0 as it is given up, so a repeated call cannot pass an old handle
    // again.
    hub.RemoveListen(std::exchange(nLoginHandle, 0));
    hub.RemoveListen(std::exchange(nLobbyHandle, 0));
}

std::string CLoginCtrlLayer::ResolvedPassword() const {
    const engine::EditBox* box = pPasswordBox.get();
    const std::string typed = box ? box->string() : std::string();
    if (typed == CLoginLogic::kSavedPasswordMask) return CLoginLogic::GetInstance()->getLoginPwdSaved();
    // An empty box must stay empty here: the digest of an empty text would not be empty, and
    // CallBtnLogin could no longer tell that nothing was typed.
    return typed.empty() ? typed : ComplexMD5(typed.c_str());
}

void CLoginCtrlLayer::ShowWaitLogin() {
    CWaittingLayer::CreateInstance()->ShowWaittingLayer(CGameContentString::GetContent("txtWaitLogin"), nullptr);
}

void CLoginCtrlLayer::CallBtnLogin() {
    const std::string account = pAccountBox ? pAccountBox->string() : std::string();
    const std::string password = ResolvedPassword();
    if (account.empty()) {
        PopupLayer::CreatePopupLayerOneBtn(this, "", CGameMsgBoxString::GetContent("msgAccEmpty"), 0, 0);
        return;
    }
    // Also reached when the box still shows the mask but the saved password has been cleared,
    // since the mask then resolves to an empty text.
    if (password.empty()) {
        PopupLayer::CreatePopupLayerOneBtn(this, "", CGameMsgBoxString::GetContent("msgPwdEmpty"), 0, 0);
        return;
    }
    CLoginLogic& logic = *CLoginLogic::GetInstance();
    // An empty address and port 0 are what OnLoginIniResponse leaves after a failed read, so
    // either one means that there is no server to log in to.
    if (!logic.getLoginServerIP().empty() && logic.getLoginServerPort() != 0) {
        logic.LoginToServer(account, password);
        ShowWaitLogin();
        return;
    }
    // No login server known yet: fetch the configuration again, and the next tap logs in.
    logic.ReadLoginIniFromServer(nullptr);
}

std::string CLoginCtrlLayer::LoginResultKey(std::int32_t code) {
    return keyOf(kLoginResultKeys, code);
}

std::string CLoginCtrlLayer::LobbyResultKey(std::int32_t code) {
    return keyOf(kLobbyResultKeys, code);
}

void CLoginCtrlLayer::ListenLoginServRlt(std::int32_t code) {
    // Success at the login server only saves the account. Entering the hall waits for the lobby's
    // own result.
    if (code == LoginServ_Ok) {
        DoAfterLoginLoginServerSuccess();
        return;
    }
    // A rejected password is forgotten both in the settings and in memory, otherwise the next form
    // would show the mask for it and send it again. The account name stays saved.
    if (code == LoginServ_PwdError) {
        engine::Settings& settings = engine::Settings::instance();
        settings.setString(CLoginLogic::kPasswordKey, "");
        settings.flush();
        CLoginLogic::GetInstance()->setLoginPwdSaved(std::string());
    }
    DoAfterLoginLoginAndLobbyServerFail(failureText(LoginResultKey(code)));
    removeWaiting();
}

void CLoginCtrlLayer::DoAfterLoginLoginServerSuccess() {
    // The hall's layer has no boxes, so saving from there would replace the saved account with an
    // empty name.
    if (RunningSceneTag() != SceneTag_Login) return;
    const std::string account = pAccountBox ? pAccountBox->string() : std::string();
    CLoginLogic::GetInstance()->WriteAccountInfoToFile(account, ResolvedPassword());
}

void CLoginCtrlLayer::ListenLobbyServRlt(std::int32_t code) {
    if (code == LobbyLogin_Ok) {
        DoAfterLoginLobbyServerSuccess();
        return;
    }
    DoAfterLoginLoginAndLobbyServerFail(failureText(LobbyResultKey(code)));
    removeWaiting();
}

void CLoginCtrlLayer::DoAfterLoginLobbyServerSuccess() {
    // Requested before the scene is looked at, so it goes out after every accepted lobby login.
    CPhoneLogic::Instance()->ReqGetPhoneCodeBindResult();
    const int tag = RunningSceneTag();
    if (tag == SceneTag_Login) {
        CSceneFactory::EnterScene(CSceneFactory::SceneName_HallGameList, nullptr);
        if (CGameApp::Inst()->bBrokenGame) {
            if (CLoadingCtrlLayer* loading = CLoadingCtrlLayer::create()) addChild(loading);
        }
        return;
    }
    // In any scene other than the login screen and the hall, a lobby success has no further effect
    // here.
    if (tag == SceneTag_HallGameList && fnDone) fnDone(true);
}

// On the login screen the message appears over the form, the password box is emptied for another
// try, and the layer keeps listening. In any other scene the failure ends this layer's part:
// confirming the message leads to the login screen, listening stops and the callback hears false.
void CLoginCtrlLayer::DoAfterLoginLoginAndLobbyServerFail(const std::string& text) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (RunningSceneTag() == SceneTag_Login) {
        CPopupBox::GetInst().ShowPopupBox(scene, text, nullptr);
        if (pPasswordBox) pPasswordBox->setString("");
        return;
    }
    // The player may confirm the message after this layer is gone, so the callback checks the weak
    // reference and opens the login screen either way.
    engine::Weak<CLoginCtrlLayer> self(this);
    CPopupBox::GetInst().ShowPopupBox(scene, text, [self](engine::Widget*) {
        if (CLoginCtrlLayer* layer = self.get()) {
            layer->OnLoginFailConfirm();
        } else {
            CSceneFactory::EnterScene(CSceneFactory::SceneName_Login, nullptr);
        }
    });
    // Listening ends before the callback runs, so this layer does not report a second result
    // unless it is told to listen again.
    RemoveEvtListener();
    if (fnDone) fnDone(false);
}

void CLoginCtrlLayer::OnLoginFailConfirm() {
    CSceneFactory::EnterScene(CSceneFactory::SceneName_Login, nullptr);
}
