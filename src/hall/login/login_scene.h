/// The login scene: the login screen over the account backdrop. Once its entry has finished it fetches the
/// login configuration, so that the login button knows where to log in.
///
/// `CLoginUI` loads the screen's layout and keeps itself in the class pool, so that the screen can be parked and
/// put back; its `CLoginCtrlLayer` does the work.
#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "hall/login/login_ctrl_layer.h"

class CLoginScene : public engine::Layer {
public:
    static constexpr float kReadIniDelay = 0.1f;

    /// A new plain scene holding one new login layer; the argument is not used.
    static engine::Scene* CreateScene(void* unused);
    static CLoginScene* create();

    bool init();
    void onEntryFinished() override;
    void ListeneReadLoginIniResult(float dt);
    /// Takes the waiting layer away once an address was taken; otherwise it waits for its own time-out.
    static void OnLoginIniRead(bool read);
};

class CLoginUI : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "LoginUI/LoginUI";
    static constexpr const char* kBackdrop = "Back_Account.jpg";
    /// The sheet that holds the screen's sprite frames, the logo among them.
    static constexpr const char* kSheet = "LoginUI/LoginUI.plist";
    static constexpr int kLayoutZ = 10;
    static constexpr int kBackdropZ = 5;
    static constexpr int kCtrlLayerTag = 2000;

    static std::string GetDescription() { return "CLoginUI"; }
    /// The pooled screen, or a new one set up and pooled; null when set-up fails.
    static CLoginUI* CreateInstance();
    /// Removes the pooled screen from its parent and forgets it.
    static void Pruge();

    /// Takes this screen out of the pool; its parent keeps it from then on.
    void AutoRelease();
    void AddTo(engine::Node* parent, int z, int tag);
    void RemoveFromParent(bool cleanup);
    void SetLayVisible(bool visible);

    bool init();
    engine::Widget* Layout() const { return pLayout.get(); }
    CLoginCtrlLayer* CtrlLayer() const { return pCtrlLayer.get(); }

private:
    engine::Weak<CLoginCtrlLayer> pCtrlLayer;
    engine::Weak<engine::Widget> pLayout;
};

/// Makes the scene factory build the login scene and the registration scene's panel with these screens.
void RegisterLoginScreens();
