/// The result of the last round match: its first three with their awards, and the player's own place with his
/// award or a word of encouragement. Closed by its button.
#pragma once

#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"

class CRoundMatchResultPopUI : public engine::Layer {
public:
    static constexpr const char* kLayoutName = "ResultPopUi/ResultPopUi";

    static CRoundMatchResultPopUI* create();
    bool init();
    engine::Widget* GetRoot() const { return root_.get(); }
    /// Fills the texts from the last result.
    void ShowResult();

private:
    engine::Ref<engine::Widget> root_;
};
