/*
 * Keeps the font and text as the lasting state, with a label part built from them. A font change
 * replaces the label, while a text change goes to the existing one, or tries to build it if there
 * is none.
 */
#include "engine/ui/atlas_text.h"

namespace engine {

AtlasText* AtlasText::create() {
    return make<AtlasText>();
}

AtlasText* AtlasText::create(std::string_view text, const AtlasFont& font) {
    AtlasText* atlas = create();
    atlas->text_ = text;
    atlas->setFont(font);
    return atlas;
}

AtlasText::AtlasText() = default;

void AtlasText::setFont(const AtlasFont& font) {
    font_ = font;
    rebuild();
}

void AtlasText::setString(std::string_view text) {
    text_ = text;
    if (label_) {
        label_->setString(text);
        setContentSize(label_->contentSize());
    } else {
        rebuild();
    }
}

void AtlasText::rebuild() {
    if (label_) {
        removePart(label_);
        label_ = nullptr;
    }
    // An incomplete font leaves no label, and the content size stays as it was.
    if (font_.picture.empty() || font_.cellWidth <= 0 || font_.cellHeight <= 0) return;
    label_ = AtlasLabel::create(text_, font_.picture, font_.cellWidth, font_.cellHeight, font_.first);
    if (!label_) return;
    label_->setAnchorPoint({0, 0});
    addPart(label_, 0);
    setContentSize(label_->contentSize());
}

Widget* AtlasText::makeEmpty() const {
    return AtlasText::create();
}

void AtlasText::copyFrom(const Widget& source) {
    Widget::copyFrom(source);
    const auto& from = static_cast<const AtlasText&>(source);
    // Set before setFont(), whose rebuild() reads it.
    text_ = from.text_;
    setFont(from.font_);
}

}  // namespace engine
