/*
 * Shows one picture part and an optional title part, both brought up to date by refresh(). Setters
 * for pictures and size store their value and call it, as does onLookChanged(); it then derives
 * the state, picture, size, zoom and dimming afresh from the stored fields. The picture part
 * exists from construction on, whereas the title is made at first use.
 */
#include "engine/ui/button.h"

namespace engine {

namespace {
constexpr Color3B kDimmed{128, 128, 128};
constexpr int kTitleZ = 1;
}  // namespace

Button* Button::create() {
    return make<Button>();
}

Button* Button::create(std::string_view normal, std::string_view pressed, std::string_view disabled,
                       PictureSource source) {
    Button* button = create();
    button->loadPictures(normal, pressed, disabled, source);
    return button;
}

Button::Button() {
    picture_ = Picture::create();
    picture_->setAnchorPoint({0.5f, 0.5f});
    addPart(picture_, 0);
    setTouchEnabled(true);
}

void Button::loadPictures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                          PictureSource source) {
    face(State::Normal) = {std::string(normal), source};
    face(State::Pressed) = {std::string(pressed), source};
    face(State::Disabled) = {std::string(disabled), source};
    // refresh() compares names only, so without this the same name from another source would not
    // be loaded.
    shownName_.clear();
    refresh();
}

void Button::loadPicture(State state, std::string_view name, PictureSource source) {
    face(state) = {std::string(name), source};
    shownName_.clear();
    refresh();
}

const std::string& Button::pictureName(State state) const {
    return face(state).name;
}

void Button::setNineSlice(bool on, Insets insets) {
    picture_->setNineSlice(on, insets);
}

// Creates the title on demand, so the title setters work in any order. The refresh() gives a new
// title the current dimming.
Label* Button::titleLabel() {
    if (!title_) {
        title_ = Label::create("", FontStyle{});
        title_->setAnchorPoint({0.5f, 0.5f});
        title_->setPosition(contentSize().width / 2, contentSize().height / 2);
        addPart(title_, kTitleZ);
        refresh();
    }
    return title_;
}

void Button::setTitleText(std::string_view utf8) {
    titleLabel()->setString(utf8);
}

std::string Button::titleText() const {
    return title_ ? title_->string() : std::string();
}

void Button::setTitleFont(const FontStyle& font) {
    titleLabel()->setFont(font);
}

void Button::setTitleFontSize(float size) {
    FontStyle font = titleLabel()->font();
    font.size = size;
    // The call to titleLabel() above has made sure that title_ is set.
    title_->setFont(font);
}

void Button::setTitleColor(Color4B color) {
    titleLabel()->setTextColor(color);
}

Size Button::naturalSize() const {
    return picture_->empty() ? contentSize() : picture_->naturalSize();
}

void Button::setContentSize(Size size) {
    // An empty size hands sizing back to the picture: refresh() then takes its natural size, if
    // one is loaded.
    sized_ = !size.empty();
    Widget::setContentSize(size);
    refresh();
}

void Button::onLookChanged() {
    refresh();
}

void Button::refresh() {
    State state = State::Normal;
    if (!isEnabled()) {
        state = State::Disabled;
    } else if (isHighlighted()) {
        state = State::Pressed;
    }
    const Face* wanted = &face(state);
    // shown_ still records the real state below, even when the normal picture stands in for it.
    if (wanted->name.empty()) wanted = &face(State::Normal);
    if (!wanted->name.empty() && wanted->name != shownName_) {
        picture_->load(wanted->name, wanted->source);
        shownName_ = wanted->name;
    }
    shown_ = state;
    // Calls the base version on purpose: the override would set sized_ and call refresh() again.
    if (!sized_ && !picture_->empty()) Widget::setContentSize(picture_->naturalSize());
    const Size size = contentSize();
    if (sized_ || !picture_->empty()) picture_->setContentSize(size);
    picture_->setPosition(size.width / 2, size.height / 2);
    // Only the picture is scaled: held down, one 100 wide appears 110 wide, while the button's
    // content size and the title's scale stay the same.
    picture_->setScale(zoom_ && state == State::Pressed ? kPressedZoom : 1.0f);
    // Dim only when no picture of its own says so.
    const bool dim = !isBright() || (state == State::Disabled && face(State::Disabled).name.empty());
    picture_->setColor(dim ? kDimmed : Color3B::white());
    if (title_) {
        title_->setPosition(size.width / 2, size.height / 2);
        title_->setColor(dim ? kDimmed : Color3B::white());
    }
}

std::string Button::inspectPicture() const {
    // The name last loaded, so a pressed button without a pressed picture reports the normal one.
    return shownName_;
}

Widget* Button::makeEmpty() const {
    return Button::create();
}

// The cast is unchecked, so the source must be a Button. Faces and zoom are copied before the base
// part, so a refresh() set off from there already sees them.
void Button::copyFrom(const Widget& source) {
    const auto& from = static_cast<const Button&>(source);
    for (int i = 0; i < 3; ++i)
        faces_[i] = from.faces_[i];
    zoom_ = from.zoom_;
    picture_->setNineSlice(from.picture_->isNineSlice(), from.picture_->insets());
    Widget::copyFrom(source);
    // A source that follows its picture gives a copy that does too, whatever size was set on the
    // way. Clearing the name makes refresh() load the picture again.
    if (!from.sized_) {
        sized_ = false;
        shownName_.clear();
        refresh();
    }
    // Tested first because titleLabel() would otherwise give the copy of an untitled button a
    // title.
    if (from.title_) {
        Label* title = titleLabel();
        title->setFont(from.title_->font());
        title->setTextColor(from.title_->textColor());
        title->setString(from.title_->string());
    }
}

}  // namespace engine
