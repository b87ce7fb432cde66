#include "core/scenes/scene_factory.h"

#include <array>

#include "core/app/app_object_link.h"
#include "core/popups/popup_box.h"
#include "core/scenes/reg_scene.h"
#include "core/scenes/scene_tags.h"
#include "core/scenes/splash_scene.h"
#include "core/sound/audio_play.h"
#include "engine/scene/director.h"

namespace {

constexpr int kSceneNameCount = 4;
constexpr float kFadeSeconds = 0.3f;

struct SceneRecipe {
    int tag;
    CPopupBox::Direction popupDirection;
};

// The splash keeps the direction it finds; the other three are portrait scenes.
constexpr std::array<SceneRecipe, kSceneNameCount> kRecipes = {{
    {SceneTag_Splash, CPopupBox::Direction_Ver},
    {SceneTag_Login, CPopupBox::Direction_Ver},
    {SceneTag_Reg, CPopupBox::Direction_Ver},
    {SceneTag_HallGameList, CPopupBox::Direction_Ver},
}};

std::array<CSceneFactory::Builder, kSceneNameCount>& builders() {
    static std::array<CSceneFactory::Builder, kSceneNameCount> value;
    return value;
}

struct UserDataSlot {
    engine::Weak<engine::Scene> scene;
    void* data = nullptr;
};

UserDataSlot& userDataSlot() {
    static UserDataSlot value;
    return value;
}

engine::Scene* build(CSceneFactory::SceneName name) {
    if (const auto& builder = builders()[name]) return builder();
    switch (name) {
        case CSceneFactory::SceneName_Splash: return C_SplashScene::CreateScene();
        case CSceneFactory::SceneName_Reg: return CRegScene::CreateScene();
        default: return engine::Scene::create();
    }
}

}  // namespace

int RunningSceneTag() {
    const engine::Scene* running = engine::Director::instance().runningScene();
    return running ? running->tag() : engine::Node::kNoTag;
}

engine::Scene* CSceneFactory::CreateScene(SceneName name) {
    // A name may come from a host as a bare number.
    if (static_cast<int>(name) < 0 || static_cast<int>(name) >= kSceneNameCount) return nullptr;
    if (name == SceneName_Login) applink::relogin();
    engine::Scene* scene = build(name);
    if (!scene) return nullptr;
    scene->setTag(kRecipes[name].tag);
    if (name != SceneName_Splash) CPopupBox::GetInst().eDirection = kRecipes[name].popupDirection;
    if (name == SceneName_HallGameList) CAudioPlay::PlayMusic(CAudioPlay::MusicType_Hall);
    return scene;
}

CSceneFactory::SceneName CSceneFactory::EnterScene(SceneName name, void* userData) {
    const int runningTag = RunningSceneTag();
    engine::Scene* scene = CreateScene(name);
    if (!scene || scene->tag() == runningTag) return name;
    if (userData) userDataSlot() = {scene, userData};
    engine::Director::instance().replaceScene(scene, {kFadeSeconds, engine::Color3B::black()});
    applink::setMsgProcReady(false);
    return name;
}

void CSceneFactory::SetBuilder(SceneName name, Builder builder) {
    if (static_cast<int>(name) >= 0 && static_cast<int>(name) < kSceneNameCount) builders()[name] = std::move(builder);
}

void* CSceneFactory::GetUserData(const engine::Scene* scene) {
    const UserDataSlot& slot = userDataSlot();
    return scene && slot.scene.get() == scene ? slot.data : nullptr;
}
