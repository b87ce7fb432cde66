#include "core/popups/popup_box.h"

#include <utility>

#include "core/app/app_object_link.h"
#include "core/popups/waitting_layer.h"
#include "core/scenes/scene_tags.h"
#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/actions/transform.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace {

constexpr const char* kHorLayout = "PopupBox/PopupBoxHorUI";
constexpr const char* kVerLayout = "PopupBox/PopupBoxVerUI";
constexpr const char* kTwoBtnLayout = "PopupBox/PopupBoxTwoBtnUI";
constexpr float kTurned = 90;

void removeBusyOverlay() {
    if (CWaittingLayer::HasInstance()) CWaittingLayer::CreateInstance()->RemoveWaittingLayer();
}

void setContentText(engine::Widget* box, const std::string& text) {
    if (!box) return;
    if (auto* label = box->findByName<engine::Text>("Label_Content")) {
        label->setString(text);
        label->setTextColor(CPopupBox::kContentColor);
    }
}

}  // namespace

CPopupBox& CPopupBox::GetInst() {
    static CPopupBox instance;
    return instance;
}

engine::Widget* CPopupBox::GetBox(Direction direction) const {
    return direction == Direction_Hor ? pLayoutHor.get() : pLayoutVer.get();
}

void CPopupBox::ShowPopupBox(engine::Node* parent, const std::string& text, Callback onOk) {
    removeBusyOverlay();
    if (!parent) return;
    pParent = parent;
    SetParametersByDirection(eDirection);
    RemovePopupFromParent();
    if (eDirection == Direction_Hor)
        ShowPopupBoxHor(std::move(onOk));
    else
        ShowPopupBoxVer(std::move(onOk));
    SetContent(text);
}

void CPopupBox::SetParametersByDirection(Direction direction) {
    const int bias = applink::horizontalBias();
    if (direction == Direction_Hor) {
        strLayoutFile = kHorLayout;
        posBox = {0, engine::Director::instance().visibleSize().height - static_cast<float>(bias)};
    } else if (direction == Direction_Ver) {
        strLayoutFile = kVerLayout;
        posBox = {0, static_cast<float>(bias)};
    }
}

engine::Widget* CPopupBox::BuildOneButtonBox(engine::Weak<engine::Widget>& slot, float rotation, Callback onOk) {
    engine::Widget* box = engine::LayoutLoader::load(strLayoutFile);
    if (!box) return nullptr;
    box->setPosition(posBox);
    box->setTag(kBoxTag);
    box->setRotation(rotation);
    slot = box;
    if (auto* ok = box->findByName("Button_OK")) {
        engine::Weak<engine::Widget> weakBox(box);
        ok->setClickCallback([weakBox, &slot, onOk = std::move(onOk)](engine::Widget* button) {
            const Callback action = onOk;
            if (engine::Widget* shown = weakBox.get()) {
                shown->removeFromParent();
                if (slot.get() == shown) slot.reset();
            }
            if (action) action(button);
        });
    }
    if (engine::Node* parent = pParent.get()) parent->addChild(box, kBoxZOrder);
    return box;
}

void CPopupBox::ShowPopupBoxHor(Callback onOk) {
    BuildOneButtonBox(pLayoutHor, kTurned, std::move(onOk));
}

void CPopupBox::ShowPopupBoxVer(Callback onOk) {
    BuildOneButtonBox(pLayoutVer, 0, std::move(onOk));
}

void CPopupBox::SetContent(const std::string& text) {
    setContentText(GetBox(eDirection), text);
}

void CPopupBox::RemovePopupFromParent() {
    engine::Widget* box = GetBox(eDirection);
    if (box && box->parent()) box->removeFromParent();
}

void CPopupBox::CloseTwoBtnBox() {
    if (engine::Widget* box = pLayoutTwoBtn.get()) box->removeFromParent();
    pLayoutTwoBtn.reset();
    pTwoBtnBg.reset();
    fnTwoBtnOk = nullptr;
}

void CPopupBox::ShowPopBoxTwoBtn(engine::Node* node, const std::string& text, Callback onOk) {
    (void)node;
    removeBusyOverlay();
    engine::Scene* running = engine::Director::instance().runningScene();
    if (!running) return;
    fnTwoBtnOk = std::move(onOk);
    engine::Widget* box = pLayoutTwoBtn.get();
    if (!box) {
        box = engine::LayoutLoader::load(kTwoBtnLayout);
        if (!box) return;
        box->setPosition(0, static_cast<float>(applink::horizontalBias()));
        box->setTag(kBoxTag);
        pLayoutTwoBtn = box;
        pTwoBtnBg = box->findByName("Image_Popupbg");
        SetLayDirection();
        if (auto* ok = box->findByName("Button_OK")) {
            ok->setClickCallback([this](engine::Widget* button) {
                engine::Widget* shown = pLayoutTwoBtn.get();
                if (!shown || !shown->scene()) return;
                // The action is taken before the box goes, so that a new question it asks stays open.
                const Callback action = std::exchange(fnTwoBtnOk, nullptr);
                engine::Ref<engine::Widget> keep(shown);
                shown->removeFromParent();
                if (pLayoutTwoBtn.get() == shown) pLayoutTwoBtn.reset();
                if (action) action(button);
            });
        }
        if (auto* cancel = box->findByName("Button_Cancel")) {
            cancel->setClickCallback([this](engine::Widget*) {
                engine::Widget* shown = pLayoutTwoBtn.get();
                if (shown && shown->scene()) CloseTwoBtnBox();
            });
        }
    }
    engine::Ref<engine::Widget> keep(box);
    if (box->parent()) box->removeFromParent(false);
    running->addChild(box, kBoxZOrder);
    setContentText(box, text);
}

void CPopupBox::SetLayDirection() {
    if (engine::Widget* background = pTwoBtnBg.get())
        background->setRotation(IsPortraitSceneTag(RunningSceneTag()) ? 0 : kTurned);
}

void CPopupBox::ClosePopupBox() {
    if (engine::Scene* running = engine::Director::instance().runningScene()) running->removeChildByTag(kBoxTag);
}

bool CPopupBox::IsPopupBoxShow() const {
    const engine::Scene* running = engine::Director::instance().runningScene();
    return running && running->childByTag(kBoxTag) != nullptr;
}

void PopupLayer::CreatePopupLayerOneBtn(engine::Node* node, const std::string& title, const std::string& text,
                                        float width, float height) {
    (void)node;
    (void)title;
    (void)width;
    (void)height;
    removeBusyOverlay();
    CPopupBox::GetInst().ShowPopupBox(engine::Director::instance().runningScene(), text, nullptr);
}

void CPopupNodeAction::PlayPopupLayerAction(engine::Node* node, bool show, float scale) {
    if (!node) return;
    node->stopAllActions();
    const auto ancestor = [node](int generations) {
        engine::Node* up = node;
        for (int i = 0; i < generations && up; ++i)
            up = up->parent();
        return up;
    };
    const int z = show ? kShownZOrder : kHiddenZOrder;
    for (int generations : {3, 5})
        if (engine::Node* up = ancestor(generations)) up->setLocalZOrder(z);
    if (show) {
        node->setScale(0);
        node->setVisible(true);
        node->runAction(engine::ScaleTo::create(kSeconds, scale));
    } else {
        node->runAction(engine::Sequence::create({engine::ScaleTo::create(kSeconds, 0), engine::Hide::create()}));
    }
}
