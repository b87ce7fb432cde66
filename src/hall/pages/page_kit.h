/// What the hall's pages do alike: wire a tap with its click sound, show a message of the message-box table, show
/// the message that a request's result number stands for, make two check boxes into a radio pair, and slide a page
/// to a place. A slide always ends exactly at the place it was given, however often it is restarted, so pages that
/// move sideways never drift however fast they are tapped.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "engine/base/geometry.h"

namespace engine {
class CheckBox;
class Node;
class Widget;
}  // namespace engine

namespace pages {

/// One result number and the message-box key it shows.
struct ResultText {
    std::int32_t result;
    const char* key;
};

/// Calls `action` when a touch that began on the widget ends on it, after the click sound; nothing for null.
void OnTap(engine::Widget* widget, std::function<void()> action);
/// The same for the direct or deeper child of that name under `root`; false when there is none.
bool OnTap(engine::Widget* root, std::string_view name, std::function<void()> action);

/// The one-button message with the title "msgTitle" and the message-box text of `key`.
void ShowMessage(std::string_view key);
/// Shows the key that `result` stands for in the table, or `fallback` when it is not listed (nothing when the
/// fallback is null). Returns whether a message was shown.
bool ShowResult(std::span<const ResultText> table, std::int32_t result, const char* fallback);
/// The key of `result` in the table, or null.
const char* ResultKey(std::span<const ResultText> table, std::int32_t result);

/// Makes two boxes exclusive: a tap selects the one tapped (after the click sound), clears the other and calls
/// `onPick` with 0 for the first and 1 for the second. A tap on the selected one keeps it selected.
void RadioPair(engine::CheckBox* first, engine::CheckBox* second, std::function<void(int)> onPick);

/// Stops what the node was doing and moves it to `target` in `seconds` (at once for 0), then calls `done`.
void SlideTo(engine::Node* node, engine::Vec2 target, float seconds, std::function<void()> done = {});

}  // namespace pages
