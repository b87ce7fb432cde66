/// Single-line text entry: a placeholder while empty, an optional length limit (in characters), optional
/// masking (every character shown as `*`), a blinking caret while it has the focus, and the text being
/// composed by an input method shown at the caret until it is committed. A tap gives it the focus; typing
/// reaches it through `TextInput`. It reports the keyboard attaching and detaching and every insertion and
/// deletion; setting the text by code reports nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine {

class ColorLayer;

enum class TextFieldEvent { Attached, Detached, Inserted, Deleted, Returned };

class TextField : public Widget {
public:
    using EventCallback = std::function<void(TextField*, TextFieldEvent)>;
    static constexpr float kCaretBlinkSeconds = 0.5f;
    static constexpr const char* kMask = "*";

    static TextField* create();
    static TextField* create(std::string_view placeholder, const FontStyle& font);
    TextField();
    ~TextField() override;

    /// Cut to the length limit; the caret goes to the end.
    void setString(std::string_view utf8);
    const std::string& string() const { return text_; }
    /// Number of characters (not bytes).
    std::size_t length() const;
    void setPlaceholder(std::string_view utf8);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholderColor(Color4B color);
    void setTextColor(Color4B color);
    Color4B textColor() const { return textColor_; }
    void setFont(const FontStyle& font);
    const FontStyle& font() const { return font_; }
    void setFontSize(float size);
    /// 0 means no limit.
    void setMaxLength(std::size_t characters);
    std::size_t maxLength() const { return maxLength_; }
    void setPasswordEnabled(bool on);
    bool isPasswordEnabled() const { return password_; }
    void setEventCallback(EventCallback callback) { event_ = std::move(callback); }
    /// What the field shows now (masked, with the composition), for tests and the screen description.
    std::string shownText() const;

    // Editing (normally from TextInput) ------------------------------------------------------------------
    /// Takes the focus: the platform's text input starts over the field.
    void attach();
    /// Gives the focus up.
    void detach();
    bool isAttached() const;
    /// Inserts at the caret what passes the field's filter and fits the limit; false when nothing did.
    bool insertText(std::string_view utf8);
    void deleteBackward();
    void deleteForward();
    /// Text being composed, shown at the caret and not yet part of the text; empty ends it.
    void setComposition(std::string_view utf8);
    const std::string& composition() const { return composition_; }
    /// Inserts the clipboard's text.
    void paste();
    /// Caret position in characters, 0 to length().
    std::size_t caret() const { return caret_; }
    void setCaret(std::size_t position);
    void pressReturn();
    bool isCaretShown() const;

    std::string inspectText() const override { return shownText(); }
    void setContentSize(Size size) override;
    void onExit() override;

    /// Called by TextInput when the focus comes or goes.
    void focusChanged(bool focused);

protected:
    /// What of the typed text this field accepts; the default drops line breaks.
    virtual std::string filter(std::string_view utf8) const;
    /// Where the text starts inside the field, from the left edge.
    virtual float textInset() const { return 0; }
    void onClick() override;
    Widget* makeEmpty() const override;
    void copyFrom(const Widget& source) override;
    void refresh();
    void fireEvent(TextFieldEvent event);

private:
    std::string text_;
    std::string composition_;
    std::string placeholder_;
    Color4B placeholderColor_{160, 160, 160, 255};
    Color4B textColor_{255, 255, 255, 255};
    FontStyle font_;
    std::size_t maxLength_ = 0;
    std::size_t caret_ = 0;
    bool password_ = false;
    bool sized_ = false;
    bool caretOn_ = false;
    EventCallback event_;
    Label* label_ = nullptr;
    Label* measure_ = nullptr;
    ColorLayer* caretBar_ = nullptr;
};

}  // namespace engine
