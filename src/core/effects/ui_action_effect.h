/// The canned animations that screens share: pop-ups, the table's auto-play panel slide, the pressed-button
/// ghost, the task toast and a few more. Every animation first stops what the node was running; a null node
/// does nothing.
///
/// The auto-play slide runs one at a time: a second call while one slides is ignored. A slide whose node died
/// with its scene, or was stopped, does not block the next scene's panel.
#pragma once

#include <functional>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

class CUIActionEffect {
public:
    enum ePopState {
        PopState_Show = 0,
        PopState_Hide = 1,
    };

    CUIActionEffect() = delete;

    /// Show: grow from nothing and fade in; hide: shrink and fade out, then hide. The position is not used.
    static void PlayPopupAction(ePopState state, engine::Node* node, engine::Vec2 position);
    /// Slides a visible panel to the visible area's bottom-right corner and hides it, or shows a hidden one and
    /// slides it to the origin; both less the horizontal bias. The state and position are not used.
    static void PlayTrustRoofAction(ePopState state, engine::Node* node, engine::Vec2 position);
    /// A faint copy of the button grows above it and vanishes; the button moves to z order 10 and, when
    /// `hideAfter` is set, hides once the copy is gone. Needs a button with a parent.
    static void PlayPressBtnAction(engine::Widget* button, bool hideAfter);
    /// The task toast: show pops the node in, holds it 3 s and pops it out; hide pops it out. Both end with the
    /// node and its parent hidden. Needs a node with a parent.
    static void PlayFinsihTask(ePopState state, engine::Node* node);
    /// Eases the node to its lower or upper place by the button's name and hides the button.
    static void PlayRankListAction(engine::Node* node, engine::Node* button);
    /// Swings the node to and fro for ever, or stops it.
    static void PlaySwingAction(engine::Node* node, bool stop);

    /// Where the horizontal bias of the screens comes from (the application object gives it); 0 until set.
    static void SetHorizontalBiasSource(std::function<int()> source);

    /// Set while the auto-play panel slides.
    static bool _bActionRunning;
};
