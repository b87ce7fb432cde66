#include "core/scenes/reg_scene.h"

#include "core/app/app_object_link.h"
#include "engine/render/sprite.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/widget.h"

namespace {

constexpr const char* kLayoutFile = "RegisterUI/RegisterUI";
constexpr const char* kBackdropPicture = "Back_Account.jpg";

CRegScene::PanelBuilder& panelBuilder() {
    static CRegScene::PanelBuilder value;
    return value;
}

}  // namespace

engine::Scene* CRegScene::CreateScene() {
    CRegScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

CRegScene* CRegScene::create() {
    auto* layer = engine::make<CRegScene>();
    return layer->init() ? layer : nullptr;
}

void CRegScene::SetPanelBuilder(PanelBuilder builder) {
    panelBuilder() = std::move(builder);
}

bool CRegScene::init() {
    applink::readyToReg();
    engine::Widget* layout = engine::LayoutLoader::load(kLayoutFile);
    if (layout) addChild(layout, kLayoutZ);
    if (engine::Sprite* backdrop = engine::Sprite::create(kBackdropPicture)) {
        const engine::Size size = contentSize();
        backdrop->setPosition(size.width / 2, size.height / 2);
        addChild(backdrop, kBackdropZ);
    }
    if (layout && panelBuilder()) {
        if (engine::Node* panel = panelBuilder()(layout)) addChild(panel);
    }
    return true;
}

void CRegScene::onEntryFinished() {
    engine::Layer::onEntryFinished();
    applink::setMsgProcReady(true);
}
