#include "core/scenes/switch_scene.h"

#include "core/app/app_object_link.h"
#include "core/app/loading_ctrl_layer.h"
#include "core/popups/popup_box.h"
#include "core/scenes/scene_factory.h"
#include "core/support/gobal_data_manager.h"
#include "engine/scene/director.h"
#include "hall/bulletin/bulletin_logic.h"

namespace {
constexpr float kHallFadeSeconds = 0.2f;
}

CSwitchScene& CSwitchScene::GetInst() {
    static CSwitchScene instance;
    return instance;
}

void CSwitchScene::EnterLoginScene() {
    CSceneFactory::EnterScene(CSceneFactory::SceneName_Login, nullptr);
}

void CSwitchScene::EnterHallGameListScene(Loby_Tab tab) {
    engine::Scene* scene = CSceneFactory::CreateScene(CSceneFactory::SceneName_HallGameList);
    if (!scene) return;
    // Bulletins belong to one visit of the lobby; the next visit starts with an empty queue.
    CBulletinLogic::Instance()->ClearBulletinMsg();
    engine::Director::instance().replaceScene(scene, {kHallFadeSeconds, engine::Color3B::black()});
    applink::setMsgProcReady(false);
    // The hall's phone-binding page is opened here for LobyTab_PhoneBind once the hall offers one.
    (void)tab;
    CPopupBox::GetInst().eDirection = CPopupBox::Direction_Ver;
}

void CSwitchScene::EnterLobbyScene() {
    CGobalDataManager* flags = CGobalDataManager::GetInstance();
    if (flags->getGameResLoaded()) {
        applink::enterLobby();
        return;
    }
    flags->setGameResLoaded(true);
    engine::Scene* running = engine::Director::instance().runningScene();
    if (!running) return;
    if (CLoadingCtrlLayer* layer = CLoadingCtrlLayer::create()) running->addChild(layer);
}
