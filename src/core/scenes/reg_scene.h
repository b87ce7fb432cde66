/// The registration scene: the registration layout over the account backdrop. The registration panel is
/// built on the layout by its own screen, registered with `SetPanelBuilder`, and added when it could be built.
#pragma once

#include <functional>

#include "engine/scene/scene.h"

namespace engine {
class Widget;
}

class CRegScene : public engine::Layer {
public:
    /// Builds the registration panel on the layout; answers the panel or null.
    using PanelBuilder = std::function<engine::Node*(engine::Widget* layout)>;

    static engine::Scene* CreateScene();
    static CRegScene* create();
    static void SetPanelBuilder(PanelBuilder builder);

    bool init();
    void onEntryFinished() override;

    static constexpr int kLayoutZ = 10;
    static constexpr int kBackdropZ = 5;
};
