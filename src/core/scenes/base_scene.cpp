#include "core/scenes/base_scene.h"

#include "core/app/app_object_link.h"
#include "engine/scene/director.h"

CBaseScene* CBaseScene::create() {
    auto* scene = engine::make<CBaseScene>();
    return scene->init() ? scene : nullptr;
}

bool CBaseScene::init() {
    for (auto& slot : layers_) {
        engine::Layer* layer = engine::Layer::create();
        if (!layer) return false;
        slot = layer;
        addChild(layer);
    }
    return true;
}

engine::Layer* CBaseScene::GetLayer(ELayerType type) const {
    if (type < 0 || type >= kLayerCount) return nullptr;
    return layers_[type].get();
}

void CBaseScene::AddNode(ELayerType type, engine::Node* node) {
    if (engine::Layer* layer = GetLayer(type); layer && node) layer->addChild(node);
}

void CBaseScene::RemoveNode(ELayerType type, engine::Node* node, bool cleanup) {
    if (engine::Layer* layer = GetLayer(type); layer && node) layer->removeChild(node, cleanup);
}

void CBaseScene::RunThisScene() {
    engine::Director::instance().runWithScene(this);
}

void CBaseScene::onEntryFinished() {
    applink::setMsgProcReady(true);
    engine::Scene::onEntryFinished();
}

void CBaseScene::onExit() {
    engine::Scene::onExit();
    for (auto& slot : layers_)
        slot.reset();
}
