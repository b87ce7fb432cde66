#include "hall/home/hall_game_list_scene.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <tinyxml2.h>

#include "core/app/loading_ctrl_layer.h"
#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/popups/waitting_layer.h"
#include "core/scenes/scene_factory.h"
#include "core/scenes/switch_scene.h"
#include "core/support/down_loader.h"
#include "core/support/gobal_data_manager.h"
#include "core/texts/game_content_string.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/settings.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "hall/home/control_hall_lay_mediator.h"
#include "platform/app_mgr_for_notification.h"
#include "platform/host.h"
#include "platform/host_bridge.h"
#include "platform/url_config.h"

namespace {

constexpr engine::Size kDesignSize{640, 1136};
constexpr int kBackgroundZOrder = 1;
constexpr const char* kRequestData = "method=events.all.list";
constexpr const char* kJsonHeader = "Content-Type: application/json; charset=utf-8";
constexpr const char* kWebIni = "WebIni.xml";
constexpr const char* kListUrlKey = "strGameListJsonURL_Android_Release";
constexpr float kAutoLoginDelay = 0.1f;
constexpr float kWaitingDelay = 0.01f;
constexpr float kIconShrink = 0.8f;
constexpr float kIconShrinkTime = 0.1f;
constexpr float kIconGrowTime = 0.2f;
constexpr engine::Color4B kGameNameColour{0, 0, 0, 255};

std::string& gameListUrl() {
    static std::string url;
    return url;
}

/// The list's address from the shipped server list, for a hall reached before any login configuration.
std::string listUrlFromWebIni() {
    const std::optional<std::string> text = engine::Files::readText(kWebIni);
    if (!text) return {};
    tinyxml2::XMLDocument document;
    if (document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        engine::logWarning("{}: not XML, no game list address", kWebIni);
        return {};
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    const tinyxml2::XMLElement* entry = root != nullptr ? root->FirstChildElement(kListUrlKey) : nullptr;
    const char* value = entry != nullptr ? entry->Attribute("value") : nullptr;
    return value != nullptr ? value : "";
}

void removeHoldOn(engine::Node* layout) {
    CHoldOnLayer::GetInst().ShowHoldLayer(layout, false);
}

// The scene factory builds the hall from the moment the library is loaded.
const bool kHallRegistered =
    (CSceneFactory::SetBuilder(CSceneFactory::SceneName_HallGameList,
                               []() -> engine::Scene* { return CHallGameListScene::Create(); }),
     true);

}  // namespace

void CHallGameListScene::SetGameListURL(std::string url) {
    gameListUrl() = std::move(url);
}

const std::string& CHallGameListScene::GetGameListURL() {
    if (gameListUrl().empty()) gameListUrl() = listUrlFromWebIni();
    return gameListUrl();
}

CHallGameListScene* CHallGameListScene::Create() {
    auto* scene = engine::make<CHallGameListScene>();
    return scene->init() ? scene : nullptr;
}

CHallGameListScene::CHallGameListScene() {
    setTag(kSceneTag);
}

CHallGameListScene::~CHallGameListScene() {
    ClearHttpReqList();
    if (m_lobbyLoginHandle != 0) CMsgRegister::GetInst()->RemoveListen(m_lobbyLoginHandle);
    unscheduleUpdate();
}

bool CHallGameListScene::init() {
    if (!CBaseScene::init()) return false;
    engine::Director::instance().setDesignResolution(kDesignSize, engine::ResolutionPolicy::FixedWidth);
    ClearHttpReqList();
    ShowUI();
    if (!m_layout || !m_mediator) return false;
    scheduleUpdate();
    return true;
}

void CHallGameListScene::ShowUI() {
    if (!m_layout) {
        m_layout = engine::LayoutLoader::load(kLayoutFile);
        if (!m_layout) return;
        AddNode(LayerType_Main, m_layout.get());
    }
    m_layout->setVisible(true);
    m_mediator = CControlHallLayMediator::CreateControlMediator(m_layout.get());
    if (!m_mediator) {
        engine::logError("{}.xml: the hall's tabs or info strip are missing", kLayoutFile);
        return;
    }
    m_layout->addChild(m_mediator.get());
    m_mediator->setcanvasRes(kLayoutFile);
    if (engine::Widget* reload = m_layout->findByName("Button_loadgamelistagain"))
        reload->setClickCallback([this](engine::Widget* sender) { CallBtnGetGameListAgain(sender); });

    if (auto* background = engine::Sprite::create(kBackground)) {
        // Centred on what the phone shows, and grown to cover it where the phone is taller than the layout.
        const engine::Director& director = engine::Director::instance();
        const engine::Size visible = director.visibleSize();
        const engine::Vec2 origin = director.visibleOrigin();
        const engine::Size picture = background->contentSize();
        background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        if (picture.width > 0 && picture.height > 0)
            background->setScale(std::max({1.0f, visible.width / picture.width, visible.height / picture.height}));
        m_layout->addChild(background, kBackgroundZOrder);
    }
}

void CHallGameListScene::SwitchToPhoneBind() {
    if (m_mediator) m_mediator->SwitchToPhoneBind();
}

void CHallGameListScene::OpenPersonalTab() {
    if (m_mediator) m_mediator->SwitchLayer(CControlHallLayMediator::Tab_Individual);
}

void CHallGameListScene::onEnter() {
    CBaseScene::onEnter();
    ListenEvent();
    DownLoadGameListJson();
}

void CHallGameListScene::ListenEvent() {
    CMsgRegister* hub = CMsgRegister::GetInst();
    // Nothing raises these three yet; they are the hall's answers should a login fail or move elsewhere.
    m_handles.push_back(hub->ListenEvent(EvtLoginFailed, [this](engine::CustomEvent* event) {
        removeHoldOn(m_layout.get());
        const auto* text = static_cast<const char*>(event->data());
        PopupLayer::CreatePopupLayerOneBtn(this, CGameMsgBoxString::GetContent("msgTitle"), text ? text : "", 0, 0);
    }));
    m_handles.push_back(hub->ListenEvent(EvtAccLanded, [this](engine::CustomEvent*) {
        removeHoldOn(m_layout.get());
        CPopupBox::GetInst().ShowPopupBox(this, CGameMsgBoxString::GetContent("msgAccLanded"),
                                          [](engine::Widget*) { CGameApp::Inst()->EnterLogin(); });
    }));
    m_handles.push_back(hub->ListenEvent(EvtLoginDone, [this](engine::CustomEvent*) { removeHoldOn(m_layout.get()); }));

    CGameApp* app = CGameApp::Inst();
    app->HubA().removeByName(kEvtUpdateHallGameList);
    m_updateListHandle = app->ListenEvent(llEvt_UpdateHallGameList, [this](engine::CustomEvent*) { GetGameListWeb(); });
}

void CHallGameListScene::AddLoadingLayer() {
    if (CLoadingCtrlLayer* loading = CLoadingCtrlLayer::create()) addChild(loading);
}

void CHallGameListScene::onEntryFinished() {
    CBaseScene::onEntryFinished();
    CGameApp* app = CGameApp::Inst();
    app->setMsgProcReady(true);
    CGobalDataManager* global = CGobalDataManager::GetInstance();
    if (global->getIsAutoLogin()) {
        global->setIsAutoLogin(false);
        ListnerLoginLobbyServerResult();
        scheduleOnce([this](float dt) { DelayShowWaittingLayer(dt); }, kWaitingDelay, "hall_waiting");
        scheduleOnce([this](float dt) { ListeneReadLoginIniResult(dt); }, kAutoLoginDelay, "hall_auto_login");
    } else if (app->bBrokenGame) {
        AddLoadingLayer();
        CWaittingLayer::CreateInstance()->SetLayDirection(0.0f);
    }
}

void CHallGameListScene::ListnerLoginLobbyServerResult() {
    if (m_lobbyLoginHandle != 0) return;
    m_lobbyLoginHandle = CMsgRegister::GetInst()->ListenEvent(EvtLoginLobbyRlt, [this](engine::CustomEvent* event) {
        const auto* result = static_cast<const std::int32_t*>(event->data());
        OnLobbyLoginDone(result != nullptr && *result == 0);
    });
}

void CHallGameListScene::ListeneReadLoginIniResult(float) {
    CWaittingLayer::CreateInstance()->ShowWaittingLayer(CGameContentString::GetContent("txtWaitConnect"), nullptr);
    // The saved account, as the login screen stored it (the password in its stored form).
    engine::Settings& settings = engine::Settings::instance();
    const std::string account = settings.getString("Account");
    const std::string password = settings.getString("Password");
    if (account.empty()) return;
    CGameApp::Inst()->Login(account.c_str(), password.c_str());
}

void CHallGameListScene::DelayShowWaittingLayer(float) {
    CWaittingLayer::CreateInstance()->ShowWaittingLayer(CGameContentString::GetContent("txtWaitLogin"), nullptr);
}

void CHallGameListScene::OnLobbyLoginDone(bool succeeded) {
    CWaittingLayer::CreateInstance()->RemoveWaittingLayer();
    CMsgRegister::GetInst()->RemoveListen(std::exchange(m_lobbyLoginHandle, 0));
    if (!succeeded) return;
    CGameApp* app = CGameApp::Inst();
    if (app->bBrokenGame) {
        AddLoadingLayer();
        return;
    }
    const UrlConfigBase* launch = AppMgrForNotification::instance().getUrlConfig();
    if (dynamic_cast<const UrlConfigArg*>(launch) != nullptr && launch->getIsLogin()) {
        CGobalDataManager::GetInstance()->setGameResLoaded(true);
        AddLoadingLayer();
    }
}

void CHallGameListScene::onExit() {
    CBaseScene::onExit();
    for (const std::uint64_t handle : m_handles)
        CMsgRegister::GetInst()->RemoveListen(handle);
    m_handles.clear();
    CGameApp::Inst()->RemoveListen(std::exchange(m_updateListHandle, 0));
    ClearGameList();
    removeHoldOn(m_layout.get());
    ClearHttpReqList();
}

void CHallGameListScene::DownLoadGameListJson() {
    const std::string& url = GetGameListURL();
    if (url.empty()) return;
    m_listDownloader = CDownLoader::create();
    engine::Weak<CHallGameListScene> self(this);
    m_listDownloader->DownLoadFileByURL(
        CDownLoader::kPlainName, url,
        [self](bool succeeded) {
            CHallGameListScene* scene = self.get();
            if (scene == nullptr || !succeeded) return;
            const std::string path = scene->m_listDownloader->localPath();
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error)) return;
            scene->ParserGameListJson(path);
            // What is shown comes from the stored copy; the copy is renewed for the next entry.
            scene->m_refreshDownloader = CDownLoader::create();
            scene->m_refreshDownloader->DownLoadFileByURL(CDownLoader::kPlainName, GetGameListURL(), {}, true);
        },
        false);
}

void CHallGameListScene::ParserGameListJson(const std::string& path) {
    const std::optional<std::string> text = engine::Files::readText(path);
    if (!text) {
        engine::logWarning("{}: the stored game list cannot be read", path);
        return;
    }
    BuildGameList(*text);
}

void CHallGameListScene::CallBtnGetGameListAgain(engine::Widget*) {
    GetGameListWeb();
}

void CHallGameListScene::GetGameListWeb() {
    if (!m_layout) return;
    ClearGameList();
    engine::HttpRequest request;
    request.url = GetGameListURL();
    request.headers.emplace_back(kJsonHeader);
    request.data = kRequestData;
    engine::Weak<CHallGameListScene> self(this);
    auto id = std::make_shared<std::uint64_t>(0);
    *id = engine::Http::instance().get(std::move(request), [self, id](const engine::HttpResponse& reply) {
        if (CHallGameListScene* scene = self.get()) {
            scene->ForgetRequest(*id);
            scene->OnGameListReply(reply);
        }
    });
    m_requests.push_back(*id);
    CHoldOnLayer::GetInst().ShowHoldLayer(m_layout.get(), true);
}

void CHallGameListScene::OnGameListReply(const engine::HttpResponse& reply) {
    removeHoldOn(m_layout.get());
    if (!reply.succeeded) {
        engine::logWarning("game list {}: {}", GetGameListURL(), reply.error);
        PopupLayer::CreatePopupLayerOneBtn(m_layout.get(), "", CGameApp::Inst()->GetClue("strFailConnect"), 0, 0);
        return;
    }
    BuildGameList(reply.body);
}

void CHallGameListScene::ClearGameList() {
    // Every reply still on its way belongs to the old list: it must find nothing to write to.
    ClearHttpReqList();
    ++m_listGeneration;
    m_games.clear();
    m_iconReplies = 0;
}

void CHallGameListScene::BuildGameList(std::string_view json) {
    std::optional<GameListJson> list = ReadGameListJson(json);
    if (!list) {
        engine::logWarning("{}: the game list is not JSON", kListFileName);
        return;
    }
    ClearGameList();
    m_iconRoot = list->imageRoot;
    auto* lineTemplate = m_layout->findByName("GameListLine");
    auto* view = m_layout->findByName<engine::ListView>("GameListView");
    if (lineTemplate == nullptr || view == nullptr) return;
    view->removeAllItems();

    const auto newLine = [lineTemplate] {
        engine::Widget* line = lineTemplate->clone();
        line->setVisible(true);
        // A slot shows only once a game is put into it; the last line may stay partly empty.
        for (int slot = 1; slot <= kButtonsPerLine; ++slot)
            if (engine::Widget* button = line->findByName(fmt::format("GameBtn{}", slot))) button->setVisible(false);
        return line;
    };
    engine::Widget* line = newLine();
    int slot = 1;
    int lineIndex = 0;
    for (std::size_t index = 0; index < list->games.size(); ++index) {
        std::unique_ptr<GameDetailWeb>& game = list->games[index];
        if (auto* button = line->findByName<engine::Button>(fmt::format("GameBtn{}", slot))) {
            line->setVisible(true);
            // The button stays hidden until its icon is there.
            button->setVisible(false);
            if (auto* label = button->findByName<engine::Text>("GameNameLabel")) {
                label->setString(game->name);
                label->setTextColor(kGameNameColour);
                label->setVisible(false);
            }
            game->button = button;
            button->setPressedZoom(true);
            button->setUserData(std::pair{m_listGeneration, index});
            button->setClickCallback([this](engine::Widget* sender) { OnGameBtnClick(sender); });
        }
        if (++slot > kButtonsPerLine) {
            view->insertItem(line, lineIndex++);
            line = newLine();
            slot = 1;
        }
        m_games.push_back(std::move(game));
    }
    view->insertItem(line, lineIndex);
    m_iconReplies = 0;
    GetGameListDetailWeb();
}

std::string CHallGameListScene::IconPath(const GameDetailWeb& game) const {
    if (!IsStorableIconName(game.icon, kListFileName)) return {};
    return engine::Files::writableDirectory() + game.icon;
}

void CHallGameListScene::ShowIcon(GameDetailWeb& game) {
    engine::Button* button = game.button.get();
    if (button == nullptr) return;
    const std::string path = IconPath(game);
    button->setVisible(true);
    button->loadPictures(path, path, path);
    button->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kIconShrinkTime, kIconShrink), engine::ScaleTo::create(kIconGrowTime, 1.0f)}));
    if (engine::Widget* label = button->findByName("GameNameLabel")) label->setVisible(true);
}

void CHallGameListScene::GetGameListDetailWeb() {
    const std::uint64_t generation = m_listGeneration;
    for (std::size_t index = 0; index < m_games.size(); ++index) {
        GameDetailWeb& game = *m_games[index];
        const std::string path = IconPath(game);
        if (path.empty()) {
            // Such a name could reach outside our folder or over our own files: the game gets no icon.
            engine::logWarning("{}: icon '{}' of '{}' is not a plain file name; no icon", kListFileName, game.icon,
                               game.name);
            ++m_iconReplies;
            continue;
        }
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            ShowIcon(game);
            continue;
        }
        engine::HttpRequest request;
        request.url = m_iconRoot + game.icon;
        request.data = kRequestData;
        engine::Weak<CHallGameListScene> self(this);
        auto id = std::make_shared<std::uint64_t>(0);
        *id = engine::Http::instance().get(std::move(request),
                                           [self, id, generation, index](const engine::HttpResponse& reply) {
                                               if (CHallGameListScene* scene = self.get()) {
                                                   scene->ForgetRequest(*id);
                                                   scene->OnGameIconReply(generation, index, reply);
                                               }
                                           });
        m_requests.push_back(*id);
    }
}

void CHallGameListScene::OnGameIconReply(std::uint64_t generation, std::size_t index,
                                         const engine::HttpResponse& reply) {
    if (generation != m_listGeneration || index >= m_games.size()) return;
    if (++m_iconReplies == m_games.size()) removeHoldOn(m_layout.get());
    GameDetailWeb& game = *m_games[index];
    if (!reply.succeeded) {
        engine::logWarning("icon {}{}: {}", m_iconRoot, game.icon, reply.error);
        return;
    }
    const std::string path = IconPath(game);
    if (path.empty()) return;
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !engine::Files::writeAtomically(path, reply.body)) {
        engine::logWarning("{}: the icon cannot be stored", path);
        return;
    }
    ShowIcon(game);
}

void CHallGameListScene::ForgetRequest(std::uint64_t id) {
    std::erase(m_requests, id);
}

void CHallGameListScene::ClearHttpReqList() {
    for (const std::uint64_t id : m_requests)
        engine::Http::instance().cancel(id);
    m_requests.clear();
}

void CHallGameListScene::OnGameBtnClick(engine::Widget* sender) {
    const auto* key = std::any_cast<std::pair<std::uint64_t, std::size_t>>(&sender->userData());
    if (key == nullptr || key->first != m_listGeneration || key->second >= m_games.size()) return;
    const std::size_t index = key->second;
    const GameDetailWeb& game = *m_games[index];
    CGameApp* app = CGameApp::Inst();

    if (game.iostoken.find(CGameApp::GetGameAppName()) != std::string::npos) {
        CGobalDataManager* global = CGobalDataManager::GetInstance();
        if (global->getGameResLoaded()) {
            app->EnterLobby();
        } else {
            global->setGameResLoaded(true);
            AddLoadingLayer();
        }
        return;
    }

    UrlConfigArg launch;
    launch.strScheme = SchemeOfLaunchToken(game.iostoken);
    launch.strUser = engine::Settings::instance().getString("Account");
    launch.strPassword = engine::Settings::instance().getString("Password");
    launch.bIsLogin = true;
    const std::string url = UrlToConfig::getUrlStrFromUrlConfigArg(launch);
    if (androidGameExist(game.androidtoken.c_str())) {
        app->Relogin();
        androidLaunchAppWithParams(game.androidtoken.c_str(), url.c_str());
        platform::host().exitApp();
        return;
    }
    const std::uint64_t generation = m_listGeneration;
    CPopupBox::GetInst().ShowPopBoxTwoBtn(
        m_layout.get(), CGameMsgBoxString::GetContent("msgDownLoadGame"),
        [self = engine::Weak<CHallGameListScene>(this), generation, index](engine::Widget*) {
            if (CHallGameListScene* scene = self.get()) scene->OnDownLoadGameConfirm(generation, index);
        });
}

void CHallGameListScene::OnDownLoadGameConfirm(std::uint64_t generation, std::size_t index) {
    if (generation != m_listGeneration || index >= m_games.size()) return;
    const GameDetailWeb& game = *m_games[index];
    if (!game.apkpath.empty()) androidDownloadGame(game.apkpath.c_str(), game.androidtoken.c_str());
}
