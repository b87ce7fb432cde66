/*
 * Hosts the round-match layout with its control layer and shares one instance through the class
 * pool. init must load the layout first, since the control layer is built on it; if either fails,
 * Create returns null and CreateInstance pools nothing.
 */
#include "activities/round_match/round_match_ui.h"

#include "core/support/class_pool.h"
#include "engine/base/log.h"
#include "engine/ui/layout_loader.h"

CRoundMatchUI* CRoundMatchUI::CreateInstance() {
    CClassPool* pool = CClassPool::GetInstance();
    if (auto* pooled = dynamic_cast<CRoundMatchUI*>(pool->GetClassPtr(kPoolName))) return pooled;
    CRoundMatchUI* made = Create();
    if (made) pool->PushPool(kPoolName, made);
    return made;
}

CRoundMatchUI* CRoundMatchUI::Create() {
    auto* node = engine::make<CRoundMatchUI>();
    return node->init() ? node : nullptr;
}

bool CRoundMatchUI::init() {
    layout_ = engine::LayoutLoader::load(kLayoutName);
    if (!layout_) return false;
    addChild(layout_.get());
    ctrl_ = CRoundMatchUICtrlLayer::CreateCtrlLay(layout_.get());
    if (!ctrl_) {
        engine::logError("round-match layout '{}' has no control layer", kLayoutName);
        return false;
    }
    addChild(ctrl_.get());
    return true;
}

void CRoundMatchUI::AutoRelease() {
    CClassPool* pool = CClassPool::GetInstance();
    // An instance made by Create directly is not the pooled one, so it must not evict another's
    // entry.
    if (pool->GetClassPtr(kPoolName) == this) pool->PopPool(kPoolName);
}

void CRoundMatchUI::AddTo(engine::Node* parent, int zOrder, int tag) {
    if (parent == nullptr) return;
    setTag(tag);
    parent->addChild(this, zOrder);
}
