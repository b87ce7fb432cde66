/// The roads into the login scene, the hall and the lobby that screens take. The first way into the lobby in
/// a process passes through the loading layer, which loads the table's sounds and pictures first.
#pragma once

class CSwitchScene {
public:
    enum Loby_Tab {
        LobyTab_Default = 0,
        LobyTab_PhoneBind = 1,
    };

    static CSwitchScene& GetInst();

    void EnterLoginScene();
    /// Always switches, under a 0.2 s fade; with `LobyTab_PhoneBind` the hall opens on phone binding.
    void EnterHallGameListScene(Loby_Tab tab);
    /// Straight to the lobby once the table's resources are loaded; otherwise through a loading layer.
    void EnterLobbyScene();

private:
    CSwitchScene() = default;
};
