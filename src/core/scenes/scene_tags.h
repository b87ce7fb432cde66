/// The tags by which code tells which scene is running.
#pragma once

enum ESceneTag {
    SceneTag_Lobby = 2,
    SceneTag_MainGame = 7,
    SceneTag_Splash = 3872,
    SceneTag_Login = 3873,
    SceneTag_Reg = 3874,
    SceneTag_HallGameList = 3875,
};

/// The portrait scenes of the account road, on which popups and overlays stay upright. The range reaches one
/// tag beyond the hall's, as the landscape scenes never use it.
inline bool IsPortraitSceneTag(int tag) {
    return tag >= SceneTag_Splash && tag <= SceneTag_HallGameList + 1;
}

/// The running scene's tag, or the engine's "no tag" when no scene runs.
int RunningSceneTag();
