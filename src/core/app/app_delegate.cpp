/*
 * Ties engine callbacks to the application object, which it reaches through `applink`. Launch sets
 * the resolution and the bias before `applink::init`, makes the global flags, stores the launch
 * request and only then runs the splash, so the first scene finds all of it in place. Returning to
 * the foreground sets a flag first and then informs the scene that was running.
 */
#include "core/app/app_delegate.h"

#include "core/app/app_object_link.h"
#include "core/app/class_utils.h"
#include "core/app/loading_ctrl_layer.h"
#include "core/effects/ui_action_effect.h"
#include "core/scenes/scene_factory.h"
#include "core/scenes/scene_tags.h"
#include "core/sound/audio_utils.h"
#include "engine/io/settings.h"
#include "engine/scene/director.h"
#include "engine/scene/events.h"
#include "platform/app_mgr_for_notification.h"
#include "platform/host_bridge.h"

namespace {

constexpr float kLayoutHeight = 960;
constexpr const char* kLoginRequest = "login";
constexpr const char* kHallMusicKey = "HallMusic";

CClassUtils& classUtils() {
    static CClassUtils value;
    return value;
}

}  // namespace

int ComputeHorizontalBias(float frameWidth, float frameHeight) {
    // A 720 x 1280 frame scales to 1137.78, which leaves 177 and gives 88; 768 x 1024 scales to
    // 853.33, which leaves -106 and gives -53.
    const float height = (AppDelegate::kDesignWidth / frameWidth) * frameHeight;
    return static_cast<int>(height - kLayoutHeight) / 2;
}

AppDelegate::~AppDelegate() {
    // Joined first, so that no loading thread is still running while the singletons are deleted.
    CLoadingCtrlLayer::WaitForWorkers();
    CClassUtils::ClearClassPool();
}

bool AppDelegate::onLaunched() {
    engine::Director& director = engine::Director::instance();
    const engine::Size frame = director.frameSize();
    director.setDesignResolution({kDesignWidth, kDesignHeight}, engine::ResolutionPolicy::FixedWidth);
    applink::setHorizontalBias(ComputeHorizontalBias(frame.width, frame.height));
    CUIActionEffect::SetHorizontalBiasSource([] { return applink::horizontalBias(); });
    director.setAnimationInterval(kFrameInterval);
    applink::init();
    // Called for its side effect: it constructs the static whose destructor clears the pool at
    // exit.
    classUtils();
    CClassUtils::Init();
    if (const std::optional<std::string> params = androidGetLaunchParams()) {
        const UrlConfigArg record = UrlToConfig::urlStrToUrlConfigArg(*params);
        AppMgrForNotification::instance().newUrlConfigArg(record);
        // A launch record without a login leaves the load parameters alone.
        if (record.getIsLogin()) applink::setLoadParams(kLoginRequest);
    }
    if (engine::Scene* splash = CSceneFactory::CreateScene(CSceneFactory::SceneName_Splash))
        director.runWithScene(splash);
    return true;
}

void AppDelegate::onBackground() {
    engine::Director::instance().stopAnimation();
    CAudioUtils::PauseBackgroundMusic();
}

void AppDelegate::onForeground() {
    engine::Director& director = engine::Director::instance();
    director.startAnimation();
    applink::setEnterForeground(true);
    // Read once, before the table's request, which may leave the table and change the running
    // scene.
    const int tag = RunningSceneTag();
    if (tag == SceneTag_MainGame) applink::sendGetGamingNewest();
    if (director.runningScene()) {
        if (tag == SceneTag_HallGameList) director.events().dispatchCustom(kUpdateHallGameListEvent);
        applink::raiseEnterForeground();
    }
    // Music counts as switched on until the setting says otherwise.
    if (engine::Settings::instance().getBool(kHallMusicKey, true)) CAudioUtils::ResumeBackgroundMusic();
}

void AppDelegate::LoadOption(const std::string& account, const std::string& password, int, int, int, int) {
    applink::setLoadParams(kLoginRequest);
    applink::setAccount(account, password);
}
