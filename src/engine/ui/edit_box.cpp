/*
 * Puts a background picture behind a text field and decides which incoming bytes get through.
 * `setContentSize` and `setBackground` both keep the background at the widget's size. `filter`
 * judges new text against the text already held: it drops bytes the input mode refuses and raises
 * letters as the input flag asks, while password masking is passed on to the TextField.
 */
#include "engine/ui/edit_box.h"

#include <cctype>

namespace engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAscii(char c) {
    return (static_cast<unsigned char>(c) & 0x80u) == 0;
}

/// What each input mode lets through, byte by byte; multi-byte characters pass only in the free modes.
bool accepts(InputMode mode, char c) {
    switch (mode) {
        case InputMode::Numeric: return isDigit(c);
        case InputMode::Decimal: return isDigit(c) || c == '.';
        case InputMode::PhoneNumber: return isDigit(c) || c == '+' || c == '-' || c == ' ' || c == '(' || c == ')';
        case InputMode::EmailAddress:
        case InputMode::Url: return isAscii(c) && c > ' ';
        case InputMode::SingleLine: return c != '\n' && c != '\r';
        case InputMode::Any: return true;
    }
    return true;
}

char upper(char c) {
    // Bytes of multi-byte characters pass unchanged, since raising them one by one would break the
    // UTF-8 sequence.
    return isAscii(c) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
}

}  // namespace

EditBox* EditBox::create() {
    return make<EditBox>();
}

EditBox* EditBox::create(Size size, std::string_view background, PictureSource source, Insets insets) {
    EditBox* box = create();
    box->setBackground(background, source, insets);
    box->setContentSize(size);
    return box;
}

EditBox::EditBox() {
    background_ = Picture::create();
    background_->setAnchorPoint({0, 0});
    addPart(background_, -1);
    setContentSize(contentSize());
}

bool EditBox::setBackground(std::string_view name, PictureSource source, Insets insets) {
    const bool loaded = background_->load(name, source);
    // Empty insets turn slicing off, so a plain background set after a sliced one is stretched
    // whole.
    background_->setNineSlice(!insets.empty(), insets);
    background_->setContentSize(contentSize());
    return loaded;
}

void EditBox::setInputFlag(InputFlag flag) {
    flag_ = flag;
    setPasswordEnabled(flag == InputFlag::Password);
}

void EditBox::setContentSize(Size size) {
    TextField::setContentSize(size);
    if (background_) background_->setContentSize(contentSize());
}

std::string EditBox::filter(std::string_view utf8) const {
    std::string out;
    // A point already in the field counts too: with `1.5` held, adding `2.7` lets only `27`
    // through.
    bool decimalPoint = mode_ == InputMode::Decimal && string().find('.') != std::string::npos;
    const std::string& before = string();
    // New text is judged as if it followed the end of the held text; an empty field acts like a
    // space, so its first letter starts a word.
    char previous = before.empty() ? ' ' : before.back();
    for (char c : utf8) {
        if (!accepts(mode_, c)) continue;
        if (mode_ == InputMode::Decimal && c == '.') {
            if (decimalPoint) continue;
            decimalPoint = true;
        }
        const bool wordStart = previous == ' ';
        const bool sentenceStart = before.empty() && out.empty();
        if (flag_ == InputFlag::InitialCapsAllCharacters || (flag_ == InputFlag::InitialCapsWord && wordStart) ||
            (flag_ == InputFlag::InitialCapsSentence && (sentenceStart || previous == '.'))) {
            c = upper(c);
        }
        out += c;
        // In sentence mode a space does not replace the remembered character: in `a. b` the point
        // is still there when `b` comes, which gives `A. B`.
        if (c != ' ' || flag_ != InputFlag::InitialCapsSentence) previous = c;
    }
    return out;
}

Widget* EditBox::makeEmpty() const {
    return EditBox::create();
}

void EditBox::copyFrom(const Widget& source) {
    const auto& from = static_cast<const EditBox&>(source);
    mode_ = from.mode_;
    flag_ = from.flag_;
    returnKey_ = from.returnKey_;
    if (!from.background_->empty()) {
        background_->load(from.background_->source(), from.background_->sourceKind());
        background_->setNineSlice(from.background_->isNineSlice(), from.background_->insets());
    }
    TextField::copyFrom(source);
}

}  // namespace engine
