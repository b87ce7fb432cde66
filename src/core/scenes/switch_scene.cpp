/*
 * The login scene and the hall are made by CSceneFactory, while the lobby is entered through
 * applink. Entering the hall also resets shared state: the bulletin queue is emptied before the
 * new scene is built, and message processing is marked not ready once the director has taken it.
 * The way into the lobby depends on the resource flag in CGobalDataManager, which is set here on
 * the first pass.
 */
#include "core/scenes/switch_scene.h"

#include "core/app/app_object_link.h"
#include "core/app/loading_ctrl_layer.h"
#include "core/popups/popup_box.h"
#include "core/scenes/scene_factory.h"
#include "core/support/gobal_data_manager.h"
#include "engine/scene/director.h"
#include "hall/bulletin/bulletin_logic.h"
#include "hall/home/hall_game_list_scene.h"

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
    // Bulletins belong to one visit of the lobby; the next visit starts with an empty queue.
    CBulletinLogic::Instance()->ClearBulletinMsg();
    engine::Scene* scene = CSceneFactory::CreateScene(CSceneFactory::SceneName_HallGameList);
    // Without a scene the call ends here: the current one stays, though the bulletin queue is
    // already empty.
    if (!scene) return;
    engine::Director::instance().replaceScene(scene, {kHallFadeSeconds, engine::Color3B::black()});
    applink::setMsgProcReady(false);
    if (tab == LobyTab_PhoneBind) {
        if (auto* hall = dynamic_cast<CHallGameListScene*>(scene)) hall->SwitchToPhoneBind();
    }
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
