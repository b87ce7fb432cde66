/// The first scene: the splash picture for 3 s, then the login scene, or the hall straight away when an account
/// is saved or the host handed one over with a request to log in (the hall then logs in by itself).
///
/// A launch request that names no user keeps the saved account as it is.
#pragma once

#include "engine/scene/scene.h"

/// Shows the splash picture centred.
class CSplashLayer : public engine::Layer {
public:
    static CSplashLayer* create();
    bool init();
};

class C_SplashScene : public engine::Layer {
public:
    /// A plain scene holding a set-up splash layer; the factory gives it its tag.
    static engine::Scene* CreateScene();
    static C_SplashScene* create();

    bool init();
    void onEntryFinished() override;

    void InitSplashLayer();
    void CheckSavedAccountAndPwd();
    static bool CheckIsConnectNetWork() { return true; }
    /// Where the player goes once the splash has been shown.
    void EnterNextScene(float dt);

    static constexpr float kSplashSeconds = 3.0f;

private:
    bool bHasSavedAccount = false;
};

/// Whether a login digest is saved in the settings.
bool HasSavedPassword();
/// The form in which a password is saved: a text of 20 characters or more is a digest already and is kept;
/// a shorter one is replaced by its login digest.
std::string StoredPasswordForm(const std::string& password);
