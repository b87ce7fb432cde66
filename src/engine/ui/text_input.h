/// Where typing from the platform goes: the one text field that has the focus.
///
/// The program's input layer calls `insert` with committed text (UTF-8, as the window system delivers it),
/// `composition` with the text an input method is composing (Chinese pinyin, for example; empty when the
/// composition ends), `key` for editing keys (backspace, delete, arrows, home, end, enter) and `paste` for the
/// paste shortcut. Each answers whether a field took it. Focusing a field starts the surface's text input over
/// it; losing the focus stops it.
#pragma once

#include <string_view>

#include "engine/scene/events.h"

namespace engine {

class TextField;

class TextInput {
public:
    static void focus(TextField* field);
    /// Drops the focus from whichever field has it.
    static void blur();
    static TextField* focused();

    static bool insert(std::string_view utf8);
    static bool composition(std::string_view utf8);
    static bool key(KeyCode key);
    static bool paste();
};

}  // namespace engine
