/// What the lobby and the room do alike with their widgets: turn a landscape layout into the portrait frame,
/// wire a tap, and zoom a carousel panel about its fixed point.
#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Widget;
}

namespace lobby_widgets {

/// Turns a layout drawn landscape (960 x 640) by 90 degrees and places it so that it is centred in the
/// visible height of the portrait frame.
void TurnIntoFrame(engine::Widget* layout);
/// Calls `action` with the widget when a touch that began on it ends on it; nothing for a null widget.
void OnTap(engine::Widget* widget, std::function<void(engine::Widget*)> action);
/// Moves and scales a panel to `scale` in `seconds`, keeping the point `drop` below its centre in place.
void ZoomAbout(engine::Widget* panel, float scale, float drop, float seconds);
/// Shows a text in a text or text-field widget; nothing for any other.
void SetText(engine::Widget* widget, std::string_view text);

}  // namespace lobby_widgets
