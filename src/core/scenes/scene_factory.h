/// Builds the four scenes of the account road (splash, login, registration, hall) and switches to them. The
/// login and hall screens register how they are built; until they do, those names give a plain scene with the
/// right tag, so the road can be walked end to end.
///
/// Building a scene has its side effects every time, also when `EnterScene` then finds that scene already
/// running and switches to nothing.
#pragma once

#include <functional>

#include "engine/scene/scene.h"

class CSceneFactory {
public:
    enum SceneName {
        SceneName_Splash = 0,
        SceneName_Login = 1,
        SceneName_Reg = 2,
        SceneName_HallGameList = 3,
    };
    using Builder = std::function<engine::Scene*()>;

    /// A new scene with its tag, or null for an unknown name or a builder that failed.
    static engine::Scene* CreateScene(SceneName name);
    /// Builds the scene and, unless one of its tag runs already, replaces the running scene with it under a
    /// 0.3 s fade through black; `userData` (when not null) is kept as that scene's user data.
    static SceneName EnterScene(SceneName name, void* userData);
    /// How the screen of that name is built; an empty builder restores the plain scene.
    static void SetBuilder(SceneName name, Builder builder);
    /// The user data given with the scene when it was entered, or null.
    static void* GetUserData(const engine::Scene* scene);
};
