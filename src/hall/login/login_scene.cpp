/*
 * Builds the login screen and starts the configuration read once the screen is shown. CreateScene
 * wraps a CLoginScene, whose init takes a CLoginUI from the class pool or has one made; that
 * screen loads the layout, the backdrop and the login form. After the scene has finished entering,
 * a delayed call puts up the waiting layer and asks CLoginLogic for the address, and
 * OnLoginIniRead takes the layer down when one was read. RegisterLoginScreens gives the scene
 * factory and the registration scene their builders.
 */
#include "hall/login/login_scene.h"

#include <algorithm>

#include "core/game_app.h"
#include "core/popups/waitting_layer.h"
#include "core/scenes/reg_scene.h"
#include "core/scenes/scene_factory.h"
#include "core/support/class_pool.h"
#include "core/texts/game_content_string.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "hall/login/login_ctrl_layer.h"
#include "hall/login/login_logic.h"
#include "hall/login/reg_control_layer.h"
#include "platform/host_bridge.h"

namespace {

constexpr const char* kVersionLabel = "Label_labelVersion";
constexpr const char* kVersionPrefix = "VersionCode: ";
constexpr std::string_view kReadIniKey = "ListeneReadLoginIniResult";

}  // namespace

// CLoginScene ---------------------------------------------------------------------------------------------------

engine::Scene* CLoginScene::CreateScene(void* /*unused*/) {
    CLoginScene* layer = create();
    if (layer == nullptr) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

CLoginScene* CLoginScene::create() {
    auto* layer = engine::make<CLoginScene>();
    return layer->init() ? layer : nullptr;
}

bool CLoginScene::init() {
    CLoginUI* screen = CLoginUI::CreateInstance();
    if (screen == nullptr) return false;
    // AutoRelease gives up the pool's hold before addChild gives the screen a parent, so this
    // reference keeps it alive between the two.
    const engine::Ref<CLoginUI> keep(screen);
    screen->AutoRelease();
    addChild(screen);
    return true;
}

void CLoginScene::onEntryFinished() {
    engine::Layer::onEntryFinished();
    // Set only after the entry has finished, when the screen and its listeners are in place.
    CGameApp::Inst()->setMsgProcReady(true);
    scheduleOnce([this](float dt) { ListeneReadLoginIniResult(dt); }, kReadIniDelay, kReadIniKey);
}

void CLoginScene::ListeneReadLoginIniResult(float /*dt*/) {
    CWaittingLayer::CreateInstance()->ShowWaittingLayer(CGameContentString::GetContent("txtWaitConnect"), nullptr);
    // The callback is a static function that uses no scene, so a reply that comes after the player
    // has left this screen touches no destroyed object.
    CLoginLogic::GetInstance()->ReadLoginIniFromServer(&CLoginScene::OnLoginIniRead);
}

void CLoginScene::OnLoginIniRead(bool read) {
    if (read && CWaittingLayer::HasInstance()) CWaittingLayer::CreateInstance()->RemoveWaittingLayer();
}

// CLoginUI ------------------------------------------------------------------------------------------------------

CLoginUI* CLoginUI::CreateInstance() {
    CClassPool& pool = *CClassPool::GetInstance();
    // The cast gives null both for an empty pool entry and for an object of another type, and a
    // new screen is made in either case. A pooled screen is returned as it is, without a second
    // init.
    if (auto* pooled = dynamic_cast<CLoginUI*>(pool.GetClassPtr(GetDescription()))) return pooled;
    auto* screen = engine::make<CLoginUI>();
    if (!screen->init()) return nullptr;
    // Pooled only after init has succeeded, so a half-built screen is never handed out later.
    pool.PushPool(GetDescription(), screen);
    return screen;
}

void CLoginUI::Pruge() {
    CClassPool& pool = *CClassPool::GetInstance();
    auto* pooled = dynamic_cast<CLoginUI*>(pool.GetClassPtr(GetDescription()));
    if (pooled == nullptr) return;
    // Both the parent and the pool let go of the screen below; the reference keeps it alive until
    // both steps are done.
    const engine::Ref<CLoginUI> keep(pooled);
    pooled->removeFromParent(true);
    pool.PopPool(GetDescription());
}

void CLoginUI::AutoRelease() {
    // Only the pool's entry goes. The caller needs a reference or a parent for the screen by then,
    // and the next CreateInstance builds a new one.
    CClassPool::GetInstance()->PopPool(GetDescription());
}

void CLoginUI::AddTo(engine::Node* parent, int z, int tag) {
    if (parent == nullptr || !pLayout) return;
    // Moving to a new parent passes through a moment without any parent, and the reference keeps
    // the screen alive through it.
    const engine::Ref<CLoginUI> keep(this);
    removeFromParent(false);
    parent->addChild(this, z, tag);
    pLayout->setVisible(true);
}

void CLoginUI::RemoveFromParent(bool cleanup) {
    if (parent() != nullptr) removeFromParent(cleanup);
}

void CLoginUI::SetLayVisible(bool visible) {
    if (pLayout) pLayout->setVisible(visible);
}

bool CLoginUI::init() {
    engine::Director& director = engine::Director::instance();
    // Added before the form is built, because the form loads its logo by frame name.
    director.spriteFrames().addSheet(kSheet);
    engine::Widget* layout = engine::LayoutLoader::load(kLayoutFile);
    if (layout == nullptr) return false;
    // Laid out for 640 x 960: the extra height of a taller phone is shared above and below.
    layout->setPosition(0, static_cast<float>(CGameApp::Inst()->gethorizontalBias()));
    addChild(layout, kLayoutZ);
    pLayout = layout;
    if (engine::Sprite* backdrop = engine::Sprite::create(kBackdrop)) {
        const engine::Size visible = director.visibleSize();
        const engine::Vec2 origin = director.visibleOrigin();
        // The larger of the two ratios is used: a 640 x 960 picture in a 640 x 1136 window is
        // scaled by about 1.18 and becomes about 757 wide, so its sides run past the window. A
        // picture with a zero side is left unscaled, which avoids a division by zero.
        const engine::Size picture = backdrop->contentSize();
        backdrop->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        // Covers the window whatever its height, so that no edge of the picture shows.
        if (picture.width > 0 && picture.height > 0)
            backdrop->setScale(std::max(visible.width / picture.width, visible.height / picture.height));
        addChild(backdrop, kBackdropZ);
    }
    if (auto* version = layout->findByName<engine::Text>(kVersionLabel))
        version->setString(kVersionPrefix + std::to_string(androidGetVersionCode()));
    // The form works on widgets found in the layout, so it comes after the loading. Without the
    // form the whole screen fails, while a missing backdrop or version label is tolerated.
    CLoginCtrlLayer* ctrl = CLoginCtrlLayer::create(layout);
    if (ctrl == nullptr) return false;
    ctrl->setTag(kCtrlLayerTag);
    addChild(ctrl);
    pCtrlLayer = ctrl;
    return true;
}

void RegisterLoginScreens() {
    CSceneFactory::SetBuilder(CSceneFactory::SceneName_Login, [] { return CLoginScene::CreateScene(nullptr); });
    CRegScene::SetPanelBuilder(
        [](engine::Widget* layout) -> engine::Node* { return CRegControlLayer::InitRegLayer(layout); });
}

namespace {

// The screens are known to the scene factory from the moment the library is loaded.
const bool kLoginScreensRegistered = (RegisterLoginScreens(), true);

}  // namespace
