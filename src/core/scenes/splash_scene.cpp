#include "core/scenes/splash_scene.h"

#include "core/scenes/scene_factory.h"
#include "core/support/gobal_data_manager.h"
#include "engine/io/settings.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "net/wire/password_digest.h"
#include "platform/app_mgr_for_notification.h"

namespace {

constexpr const char* kSplashPicture = "splash.jpg";
constexpr const char* kBenefitIconSheet = "HallRes/BenifitIcons.plist";
constexpr const char* kBenefitIconPicture = "HallRes/BenifitIcons.png";
constexpr const char* kAccountKey = "Account";
constexpr const char* kPasswordKey = "Password";
constexpr std::size_t kDigestMinLength = 20;

}  // namespace

bool HasSavedPassword() {
    return !engine::Settings::instance().getString(kPasswordKey).empty();
}

std::string StoredPasswordForm(const std::string& password) {
    return password.size() >= kDigestMinLength ? password : ComplexMD5(password.c_str());
}

CSplashLayer* CSplashLayer::create() {
    auto* layer = engine::make<CSplashLayer>();
    return layer->init() ? layer : nullptr;
}

bool CSplashLayer::init() {
    if (engine::Sprite* picture = engine::Sprite::create(kSplashPicture)) {
        const engine::Size size = contentSize();
        picture->setPosition(size.width / 2, size.height / 2);
        addChild(picture);
    }
    return true;
}

engine::Scene* C_SplashScene::CreateScene() {
    C_SplashScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

C_SplashScene* C_SplashScene::create() {
    auto* layer = engine::make<C_SplashScene>();
    return layer->init() ? layer : nullptr;
}

bool C_SplashScene::init() {
    InitSplashLayer();
    CheckSavedAccountAndPwd();
    // The hall's benefit icons are wanted soon after; without the sheet the hall shows none.
    engine::Director& director = engine::Director::instance();
    if (engine::Texture* icons = director.textures().get(kBenefitIconPicture))
        director.spriteFrames().addSheet(kBenefitIconSheet, icons);
    return true;
}

void C_SplashScene::InitSplashLayer() {
    if (CSplashLayer* layer = CSplashLayer::create()) addChild(layer);
}

void C_SplashScene::CheckSavedAccountAndPwd() {
    bHasSavedAccount = HasSavedPassword();
    CGobalDataManager::GetInstance()->setIsAutoLogin(true);
}

void C_SplashScene::onEntryFinished() {
    engine::Layer::onEntryFinished();
    scheduleOnce([this](float dt) { EnterNextScene(dt); }, kSplashSeconds, "EnterNextScene");
}

void C_SplashScene::EnterNextScene(float) {
    const UrlConfigBase* launch = AppMgrForNotification::instance().getUrlConfig();
    const auto* record = dynamic_cast<const UrlConfigArg*>(launch);
    if (record && record->getIsLogin() && record->hasAccount()) {
        engine::Settings& settings = engine::Settings::instance();
        settings.setString(kAccountKey, record->getUser());
        settings.setString(kPasswordKey, StoredPasswordForm(record->getPassword()));
        settings.flush();
        CSceneFactory::EnterScene(CSceneFactory::SceneName_HallGameList, nullptr);
        return;
    }
    if (bHasSavedAccount) {
        CSceneFactory::EnterScene(CSceneFactory::SceneName_HallGameList, nullptr);
        return;
    }
    CSceneFactory::EnterScene(CSceneFactory::SceneName_Login, nullptr);
    CGobalDataManager::GetInstance()->setIsAutoLogin(false);
}
