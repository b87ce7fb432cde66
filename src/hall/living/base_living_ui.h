/// The allowance panel of the room. Hidden until the game server offers the allowance; then it either asks the
/// player to bind a phone first, or offers three closed boxes that float up and down. The box tapped shakes while
/// the claim is on its way; when the payout comes it opens with the amount paid, and the two others show what they
/// would have held. A touch on the panel's backdrop hides it in any state; a new offer starts it over.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/scene.h"

namespace engine {
class Button;
class Text;
class Widget;
}  // namespace engine

class CBaseLivingUI : public engine::Layer {
public:
    static constexpr const char* kLayoutName = "Hall/BaseLiving";
    static constexpr int kBoxes = 3;
    static constexpr int kLayoutZOrder = 2000;

    /// Null when the layout or its backdrop "Panel_Dibao" is missing.
    static CBaseLivingUI* CreateControlLayer();
    engine::Widget* GetConcreteLayoutRoot() const { return root_.get(); }

    /// Shows the panel: the three boxes, or the request to bind a phone.
    void ShowBaseLivingUI(bool showBoxes);
    void StartFloatAnim();
    void StopBoxesAnim();
    void StartShakeAnim(engine::Widget* button);
    void OnBoxClicked(engine::Widget* button);
    void OnBaseLivingReceived();
    void ListenEvent();
    void RemoveListenEvent();

    void onEnter() override;
    void onExit() override;

private:
    bool Init();
    void Hide();
    engine::Widget* Box(int index) const;
    void OnPayout(const void* payload);
    void SetInfoText(std::int64_t taken, std::int64_t total);

    engine::Ref<engine::Widget> root_;
    engine::Weak<engine::Widget> panel_;
    engine::Weak<engine::Text> info_;
    float restY = 0;
    int pickedBox = 0;
    std::vector<std::uint64_t> listeners_;
};
