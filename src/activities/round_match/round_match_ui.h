/// The round-match screen for a host that creates it: a node that loads the round-match layout and puts its
/// control layer over it. One instance is parked in the class pool and handed out again.
#pragma once

#include "activities/round_match/round_match_ui_ctrl_layer.h"
#include "engine/base/object.h"
#include "engine/scene/node.h"
#include "engine/ui/widget.h"

class CRoundMatchUI : public engine::Node {
public:
    static constexpr const char* kLayoutName = "RoundMatchUi/RoundMatchUi";
    static constexpr const char* kPoolName = "CRoundMatchUI";

    /// The pooled instance, made, set up and pooled on the first call; null when set-up fails.
    static CRoundMatchUI* CreateInstance();
    static CRoundMatchUI* Create();
    /// Lets the pool go of it, so that it lives only as long as its parent keeps it.
    void AutoRelease();
    void AddTo(engine::Node* parent, int zOrder, int tag);

    bool init();
    engine::Widget* GetLayout() const { return layout_.get(); }
    CRoundMatchUICtrlLayer* GetCtrlLayer() const { return ctrl_.get(); }

private:
    engine::Ref<engine::Widget> layout_;
    engine::Ref<CRoundMatchUICtrlLayer> ctrl_;
};
