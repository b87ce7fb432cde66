#include "engine/ui/text_field.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_input.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {
constexpr float kCaretWidth = 2;
constexpr const char* kBlinkKey = "caret_blink";
constexpr Size kDefaultSize{200, 40};

std::string repeat(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}
}  // namespace

TextField* TextField::create() {
    return make<TextField>();
}

TextField* TextField::create(std::string_view placeholder, const FontStyle& font) {
    TextField* field = create();
    field->setFont(font);
    field->setPlaceholder(placeholder);
    return field;
}

TextField::TextField() {
    label_ = Label::create("", font_);
    label_->setAnchorPoint({0, 0.5f});
    addPart(label_, 0);
    measure_ = Label::create("", font_);
    measure_->setVisible(false);
    addPart(measure_, 0);
    caretBar_ = ColorLayer::create(Color4B(textColor_), Size(kCaretWidth, font_.size));
    caretBar_->setVisible(false);
    addPart(caretBar_, 1);
    Widget::setContentSize(kDefaultSize);
    setTouchEnabled(true);
    refresh();
}

TextField::~TextField() = default;

std::size_t TextField::length() const {
    return utf8::length(text_);
}

void TextField::setString(std::string_view utf8Text) {
    text_ = maxLength_ > 0 ? std::string(utf8::prefix(utf8Text, maxLength_)) : std::string(utf8Text);
    caret_ = length();
    refresh();
}

void TextField::setPlaceholder(std::string_view utf8Text) {
    placeholder_ = utf8Text;
    refresh();
}

void TextField::setPlaceholderColor(Color4B color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setTextColor(Color4B color) {
    textColor_ = color;
    caretBar_->setColor({color.r, color.g, color.b});
    refresh();
}

void TextField::setFont(const FontStyle& font) {
    font_ = font;
    label_->setFont(font);
    measure_->setFont(font);
    caretBar_->setContentSize({kCaretWidth, font.size});
    refresh();
}

void TextField::setFontSize(float size) {
    FontStyle font = font_;
    font.size = size;
    setFont(font);
}

void TextField::setMaxLength(std::size_t characters) {
    maxLength_ = characters;
    if (maxLength_ > 0 && length() > maxLength_) setString(text_);
}

void TextField::setPasswordEnabled(bool on) {
    password_ = on;
    refresh();
}

std::string TextField::shownText() const {
    const std::size_t split = utf8::offset(text_, caret_);
    if (password_) {
        return repeat(kMask, caret_) + composition_ + repeat(kMask, length() - caret_);
    }
    return text_.substr(0, split) + composition_ + text_.substr(split);
}

void TextField::setContentSize(Size size) {
    sized_ = !size.empty();
    Widget::setContentSize(size.empty() ? kDefaultSize : size);
    refresh();
}

void TextField::refresh() {
    const Size size = contentSize();
    const bool empty = text_.empty() && composition_.empty();
    label_->setString(empty ? placeholder_ : shownText());
    label_->setTextColor(empty ? placeholderColor_ : textColor_);
    label_->setPosition(textInset(), size.height / 2);
    std::string beforeCaret = password_ ? repeat(kMask, caret_) : std::string(utf8::prefix(text_, caret_));
    beforeCaret += composition_;
    measure_->setString(beforeCaret);
    const float x = textInset() + (beforeCaret.empty() ? 0 : measure_->contentSize().width);
    caretBar_->setPosition(x, (size.height - font_.size) / 2);
    caretBar_->setVisible(isAttached() && caretOn_);
}

bool TextField::isCaretShown() const {
    return caretBar_->isVisible();
}

void TextField::fireEvent(TextFieldEvent event) {
    if (!event_) return;
    Ref<TextField> keep(this);
    const auto callback = event_;
    callback(this, event);
}

void TextField::attach() {
    TextInput::focus(this);
}

void TextField::detach() {
    if (isAttached()) TextInput::blur();
}

bool TextField::isAttached() const {
    return TextInput::focused() == this;
}

void TextField::focusChanged(bool focused) {
    caretOn_ = focused;
    if (focused) {
        Weak<TextField> self(this);
        schedule(
            [self](float) {
                if (TextField* field = self.get()) {
                    field->caretOn_ = !field->caretOn_;
                    field->refresh();
                }
            },
            kCaretBlinkSeconds, kBlinkKey);
    } else {
        unschedule(kBlinkKey);
        composition_.clear();
    }
    refresh();
    fireEvent(focused ? TextFieldEvent::Attached : TextFieldEvent::Detached);
}

std::string TextField::filter(std::string_view utf8Text) const {
    std::string out;
    for (char c : utf8Text) {
        if (c != '\n' && c != '\r') out += c;
    }
    return out;
}

bool TextField::insertText(std::string_view utf8Text) {
    composition_.clear();
    std::string accepted = filter(utf8Text);
    if (maxLength_ > 0) {
        const std::size_t room = maxLength_ > length() ? maxLength_ - length() : 0;
        accepted = std::string(utf8::prefix(accepted, room));
    }
    if (accepted.empty()) {
        refresh();
        return false;
    }
    text_.insert(utf8::offset(text_, caret_), accepted);
    caret_ += utf8::length(accepted);
    caretOn_ = true;
    refresh();
    fireEvent(TextFieldEvent::Inserted);
    return true;
}

void TextField::deleteBackward() {
    if (caret_ == 0) return;
    const std::size_t from = utf8::offset(text_, caret_ - 1);
    text_.erase(from, utf8::offset(text_, caret_) - from);
    --caret_;
    refresh();
    fireEvent(TextFieldEvent::Deleted);
}

void TextField::deleteForward() {
    if (caret_ >= length()) return;
    const std::size_t from = utf8::offset(text_, caret_);
    text_.erase(from, utf8::offset(text_, caret_ + 1) - from);
    refresh();
    fireEvent(TextFieldEvent::Deleted);
}

void TextField::setComposition(std::string_view utf8Text) {
    composition_ = utf8Text;
    refresh();
}

void TextField::paste() {
    Surface* surface = Director::instance().surface();
    if (!surface) return;
    const std::string clip = surface->clipboardText();
    if (!clip.empty()) insertText(clip);
}

void TextField::setCaret(std::size_t position) {
    caret_ = std::min(position, length());
    caretOn_ = true;
    refresh();
}

void TextField::pressReturn() {
    Ref<TextField> keep(this);
    fireEvent(TextFieldEvent::Returned);
    detach();
}

void TextField::onClick() {
    attach();
}

void TextField::onExit() {
    detach();
    Widget::onExit();
}

Widget* TextField::makeEmpty() const {
    return TextField::create();
}

void TextField::copyFrom(const Widget& source) {
    Widget::copyFrom(source);
    const auto& from = static_cast<const TextField&>(source);
    placeholder_ = from.placeholder_;
    placeholderColor_ = from.placeholderColor_;
    textColor_ = from.textColor_;
    maxLength_ = from.maxLength_;
    password_ = from.password_;
    setFont(from.font_);
    setString(from.text_);
}

}  // namespace engine
