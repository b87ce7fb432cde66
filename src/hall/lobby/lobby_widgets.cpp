/*
 * Small helpers that change an engine widget's placement, touch wiring, zoom or text. Each does
 * nothing for a null widget, so a lookup result can be passed in unchecked.
 */
#include "hall/lobby/lobby_widgets.h"

#include <string>

#include "core/game_app.h"
#include "engine/actions/composite.h"
#include "engine/actions/motion.h"
#include "engine/actions/transform.h"
#include "engine/scene/director.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget.h"

namespace lobby_widgets {

namespace {
constexpr float kTurn = 90;
constexpr int kZoomTag = 0x200f;
}  // namespace

void TurnIntoFrame(engine::Widget* layout) {
    if (!layout) return;
    const engine::Director& director = engine::Director::instance();
    const float top = director.visibleOrigin().y + director.visibleSize().height;
    // The bottom-left corner is the pivot of the turn, so it is pinned near the frame's top left
    // and the layout's width runs downwards from there.
    layout->setAnchorPoint({0, 0});
    layout->setRotation(kTurn);
    layout->setPosition({director.visibleOrigin().x, top - static_cast<float>(CGameApp::Inst()->gethorizontalBias())});
}

void OnTap(engine::Widget* widget, std::function<void(engine::Widget*)> action) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->setClickCallback([action = std::move(action)](engine::Widget* sender) { action(sender); });
}

void ZoomAbout(engine::Widget* panel, float scale, float drop, float seconds) {
    if (!panel) return;
    const engine::Size size = panel->contentSize();
    const engine::Vec2 fixed{size.width / 2, size.height / 2 - drop};
    // Solves position + fixed * scale for the same screen point before and after. A 200 x 100
    // panel with drop 10 going from scale 1 to 0.5 has fixed (100, 40), so it moves by (50, 20).
    const engine::Vec2 target = panel->position() + fixed * (panel->scaleX() - scale);
    // An unfinished zoom would pull against the new one.
    panel->stopActionByTag(kZoomTag);
    engine::Action* zoom =
        engine::Spawn::create({engine::MoveTo::create(seconds, target), engine::ScaleTo::create(seconds, scale)});
    zoom->setTag(kZoomTag);
    panel->runAction(zoom);
}

void SetText(engine::Widget* widget, std::string_view text) {
    if (auto* label = dynamic_cast<engine::Text*>(widget)) {
        label->setString(text);
    } else if (auto* field = dynamic_cast<engine::TextField*>(widget)) {
        field->setString(text);
    }
}

}  // namespace lobby_widgets
