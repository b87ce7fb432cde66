/*
 * Keeps the one text field that has the focus and passes committed text, compositions, editing
 * keys and pastes on to it. Moving the focus takes it from the old field first, then starts the
 * surface's text input over the new one and tells that field. Every routing call looks the field
 * up again and answers false when there is none.
 */
#include "engine/ui/text_input.h"

#include "engine/scene/director.h"
#include "engine/ui/text_field.h"

namespace engine {

namespace {

// Held weakly, so a field destroyed while focused simply reads as no focus.
Weak<TextField>& current() {
    static Weak<TextField> field;
    return field;
}

/// The field's rectangle in frame pixels, where the platform may put its input window.
Rect frameArea(const TextField* field) {
    const Director& director = Director::instance();
    const Rect world = field->worldRect();
    const Vec2 a = director.designToFrame(world.origin);
    const Vec2 b = director.designToFrame({world.maxX(), world.maxY()});
    // Sorting the corners keeps the size from going negative if the mapping flips an axis.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

}  // namespace

void TextInput::focus(TextField* field) {
    TextField* before = current().get();
    if (before == field) return;
    if (before) blur();
    if (!field) return;
    current() = Weak<TextField>(field);
    if (Surface* surface = Director::instance().surface()) surface->startTextInput(frameArea(field));
    field->focusChanged(true);
}

void TextInput::blur() {
    TextField* field = current().get();
    // Cleared before the field is told, so focused() already answers null inside focusChanged.
    current().reset();
    if (Surface* surface = Director::instance().surface()) surface->stopTextInput();
    if (field) field->focusChanged(false);
}

TextField* TextInput::focused() {
    return current().get();
}

bool TextInput::insert(std::string_view utf8) {
    TextField* field = focused();
    return field && field->insertText(utf8);
}

bool TextInput::composition(std::string_view utf8) {
    TextField* field = focused();
    if (!field) return false;
    field->setComposition(utf8);
    return true;
}

bool TextInput::paste() {
    TextField* field = focused();
    if (!field) return false;
    field->paste();
    return true;
}

bool TextInput::key(KeyCode key) {
    TextField* field = focused();
    if (!field) return false;
    switch (key) {
        case KeyCode::Backspace: field->deleteBackward(); return true;
        case KeyCode::Delete: field->deleteForward(); return true;
        // The position is unsigned, so at 0 it stays there instead of wrapping round.
        case KeyCode::Left: field->setCaret(field->caret() > 0 ? field->caret() - 1 : 0); return true;
        case KeyCode::Right: field->setCaret(field->caret() + 1); return true;
        case KeyCode::Home: field->setCaret(0); return true;
        case KeyCode::End: field->setCaret(field->length()); return true;
        case KeyCode::Enter: field->pressReturn(); return true;
        default: return false;
    }
}

}  // namespace engine
