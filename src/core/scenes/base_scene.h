/// The base of the lobby, room, hall and table scenes: three child layers (bottom, main, top) that screens add
/// their nodes to, and message handling switched on once the entry fade has finished.
///
/// The layers exist from set-up until the scene exits; adding to or removing from an exited scene does nothing.
#pragma once

#include "engine/base/object.h"
#include "engine/scene/scene.h"

enum ELayerType {
    LayerType_Bottom = 0,
    LayerType_Main = 1,  // every screen puts its main layout here
    LayerType_Top = 2,
};

class CBaseScene : public engine::Scene {
public:
    /// A set-up scene, or null when set-up failed.
    static CBaseScene* create();

    /// Makes the three layers; false when one cannot be made.
    virtual bool init();
    /// Types above `LayerType_Top` are ignored.
    virtual void AddNode(ELayerType type, engine::Node* node);
    virtual void RemoveNode(ELayerType type, engine::Node* node, bool cleanup);
    /// The layer of that type while the scene has it, or null.
    engine::Layer* GetLayer(ELayerType type) const;

    /// Runs this scene as the first one.
    void RunThisScene();

    void onEntryFinished() override;
    void onExit() override;

private:
    static constexpr int kLayerCount = 3;
    engine::Weak<engine::Layer> layers_[kLayerCount];
};
