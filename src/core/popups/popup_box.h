/// The message boxes every screen reports through: a one-button box in a landscape or a portrait form, and a
/// two-button confirmation box. Boxes carry the tag 2339 and sit at z order 65535; showing one first takes the
/// busy overlay away.
///
/// The singleton outlives every scene, so it holds its boxes weakly: a box that went with its scene is simply
/// gone. A two-button box still open when a new question comes is reused, and its confirm button then runs the
/// action that came with the question it shows.
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/ui/widget.h"

class CPopupBox {
public:
    enum Direction {
        Direction_Hor = 0,  // the lobby, room and table scenes
        Direction_Ver = 1,  // the splash-to-hall scenes
    };
    /// Called with the button that was pressed.
    using Callback = std::function<void(engine::Widget* button)>;

    static constexpr int kBoxTag = 2339;
    static constexpr int kBoxZOrder = 65535;
    static inline const engine::Color4B kContentColor{230, 86, 29, 255};

    static CPopupBox& GetInst();

    /// A new one-button box on `parent` in the current direction, replacing that direction's previous box.
    void ShowPopupBox(engine::Node* parent, const std::string& text, Callback onOk);
    void SetParametersByDirection(Direction direction);
    void ShowPopupBoxHor(Callback onOk);
    void ShowPopupBoxVer(Callback onOk);
    void SetContent(const std::string& text);
    void RemovePopupFromParent();

    /// The confirmation box on the running scene; `onOk` runs when its confirm button is pressed.
    void ShowPopBoxTwoBtn(engine::Node* node, const std::string& text, Callback onOk);
    /// Turns the two-button box's card on the landscape scenes.
    void SetLayDirection();

    /// Removes the running scene's first child with the box tag.
    void ClosePopupBox();
    bool IsPopupBoxShow() const;

    /// The boxes while they exist.
    engine::Widget* GetBox(Direction direction) const;
    engine::Widget* GetTwoBtnBox() const { return pLayoutTwoBtn.get(); }

    Direction eDirection = Direction_Ver;

private:
    CPopupBox() = default;
    engine::Widget* BuildOneButtonBox(engine::Weak<engine::Widget>& slot, float rotation, Callback onOk);
    void CloseTwoBtnBox();

    engine::Weak<engine::Node> pParent;
    engine::Weak<engine::Widget> pLayoutHor;
    engine::Weak<engine::Widget> pLayoutVer;
    engine::Weak<engine::Widget> pLayoutTwoBtn;
    engine::Weak<engine::Widget> pTwoBtnBg;
    std::string strLayoutFile;
    engine::Vec2 posBox;
    Callback fnTwoBtnOk;  // the action of the question the two-button box shows now
};

/// The one-button message used by every screen.
class PopupLayer {
public:
    /// Shows `text` on the running scene; the node, the title and the two numbers are not used.
    static void CreatePopupLayerOneBtn(engine::Node* node, const std::string& title, const std::string& text,
                                       float width, float height);
};

/// The pop-in and pop-out of the match panels.
class CPopupNodeAction {
public:
    static constexpr float kSeconds = 0.2f;
    static constexpr int kShownZOrder = 2001;
    static constexpr int kHiddenZOrder = 191;
    /// Raises the node's third and fifth ancestors and scales it in from 0, or lowers them and scales it out.
    static void PlayPopupLayerAction(engine::Node* node, bool show, float scale);
};
