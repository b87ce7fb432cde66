/// What the hall's pages all do with their layouts, written once: wire a tap with its click sound, show a message
/// or a busy overlay, pick the text of a server's result from a table, make two check boxes a radio pair, slide a
/// panel to a place, raise a form above the keyboard, make an edit box over a layout's image, fill a list from a
/// template, and hold hub-B listeners that end with their owner. Each of them skips a missing widget, so a page
/// whose layout lacks an optional part still works.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "core/hub_events.h"
#include "core/msg_register.h"
#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "hall/input/ui_widget_factory.h"

namespace engine {
class CheckBox;
class EditBox;
class ListView;
class Node;
class TextField;
class Widget;
}  // namespace engine

namespace pages {

/// How long a page or panel takes to slide or to make room for the keyboard.
inline constexpr float kSlideSeconds = 0.2f;
/// How far a form rises when the keyboard covers its lower half.
inline constexpr float kKeyboardRise = 320;
/// Screens lower than this, in points, raise even the forms' upper fields above the keyboard.
inline constexpr float kLowScreenHeight = 1130;

void playClick();

/// The widget of that name anywhere below `root`, with the click sound and then `action` when a touch on it
/// ends; the keyboard closes first. Null, and nothing wired, when there is no such widget.
engine::Widget* onTap(engine::Widget* root, std::string_view name, std::function<void()> action);
/// The same for a widget at hand; nothing for null.
void onTap(engine::Widget* widget, std::function<void()> action);

/// The one-button message with the message-box title and the message-box text of the key.
void showMessage(std::string_view key);
/// The same with a text of its own (a filled format, say).
void showText(const std::string& text);
/// The busy overlay over `over`, or taken away.
void busy(engine::Node* over, bool on);

/// One entry of a table that maps a server's result to a message-box key.
struct ResultText {
    std::int64_t result;
    const char* key;
};
/// The key of that result, or `fallback` (which may be null) when the table has none.
const char* keyFor(std::span<const ResultText> table, std::int64_t result, const char* fallback);

/// The date of a time (seconds since the epoch) in local time, as "2016/03/01".
std::string localDate(std::int64_t seconds);

/// Reads the leading decimal digits of a text as a number; no digits read as 0 and a number too large for 64 bits
/// reads as the largest one, so that it is refused by any range check rather than wrapped.
std::int64_t leadingNumber(std::string_view text);

/// Moves the node to an absolute place in `seconds`, after stopping what it was doing. Because the target is a
/// place and not a step, taps that come faster than the movement still end where the last one asked.
void slideTo(engine::Node* node, engine::Vec2 place, float seconds = kSlideSeconds);
/// The same, then `done` once the node is there; with no time at all the node is put there at once.
void slideTo(engine::Node* node, engine::Vec2 place, float seconds, std::function<void()> done);

/// The text of an edit box that may be gone, or empty.
std::string textOf(const engine::Weak<engine::EditBox>& box);

/// An edit box with the form's settings over the image view of that name below `root`; the text field of that
/// name (when given and found) is hidden. Null when there is no such image.
engine::EditBox* formBoxOver(engine::Widget* root, std::string_view image, const CUIWidgetFactory::FormBox& form,
                             std::string_view hiddenField = {});

/// Puts the head picture, clipped round and scaled, at the centre of the frame in place of what the frame held.
void showHead(engine::Widget* frame, const std::string& picture, float scale);

/// Empties the list and appends a shown clone of the template for each of `count` entries, filled by `fill`.
void fillList(engine::ListView* list, engine::Widget* itemTemplate, std::size_t count,
              const std::function<void(engine::Widget* item, std::size_t index)>& fill);

/// Two check boxes that act as radio buttons: a tap selects the tapped one and unselects its partner, and a tap on
/// the selected one keeps it selected. `changed` hears the tapped box after the pair has settled; it may answer
/// false to put the selection back where it was (the page then shows why).
class RadioPair {
public:
    using Changed = std::function<bool(engine::CheckBox* chosen)>;

    RadioPair() = default;
    /// Wires both boxes; `first` starts selected when `firstSelected`. Nothing is wired when either is missing.
    void bind(engine::CheckBox* first, engine::CheckBox* second, bool firstSelected, Changed changed);
    /// Selects one by code, telling nobody.
    void select(bool first);
    bool isFirstSelected() const;
    engine::CheckBox* first() const;
    engine::CheckBox* second() const;

private:
    void onTapped(engine::CheckBox* tapped);

    engine::Weak<engine::CheckBox> first_;
    engine::Weak<engine::CheckBox> second_;
    Changed changed_;
};

/// Raises a panel above the keyboard while one of its fields has the focus and puts it back at its resting place
/// when the keyboard goes. Attach each field with whether it always raises or only on a low screen.
class KeyboardNudge {
public:
    void setPanel(engine::Widget* panel);
    /// Wires the field's attach and detach; `filter` (when given) rewrites the text after each insertion.
    void watch(engine::TextField* field, bool alwaysRaise, std::function<std::string(const std::string&)> filter = {});
    engine::Vec2 restingPlace() const { return rest_; }

private:
    engine::Weak<engine::Widget> panel_;
    engine::Vec2 rest_;
};

/// Hub-B listeners that end with their owner (or sooner, with `clear`).
class HubListeners {
public:
    HubListeners() = default;
    HubListeners(const HubListeners&) = delete;
    HubListeners& operator=(const HubListeners&) = delete;
    ~HubListeners() { clear(); }

    void listen(EEvtID id, CMsgRegister::Callback callback);
    void clear();
    bool empty() const { return handles_.empty(); }

private:
    std::set<std::uint64_t> handles_;
};

}  // namespace pages
