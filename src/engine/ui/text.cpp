#include "engine/ui/text.h"

namespace engine {

Text* Text::create() {
    return make<Text>();
}

Text* Text::create(std::string_view utf8, const FontStyle& font) {
    Text* text = create();
    text->setFont(font);
    text->setString(utf8);
    return text;
}

Text::Text() {
    label_ = Label::create("", FontStyle{});
    label_->setAnchorPoint({0, 0});
    addPart(label_, 0);
}

void Text::fit() {
    if (area_.empty()) {
        Widget::setContentSize(label_->contentSize());
    } else {
        Widget::setContentSize(area_);
    }
}

void Text::setString(std::string_view utf8) {
    label_->setString(utf8);
    fit();
}

void Text::setFont(const FontStyle& font) {
    label_->setFont(font);
    fit();
}

void Text::setFontSize(float size) {
    FontStyle font = label_->font();
    font.size = size;
    setFont(font);
}

void Text::setTextColor(Color4B color) {
    label_->setTextColor(color);
}

void Text::setAlignment(HAlign h, VAlign v) {
    hAlign_ = h;
    vAlign_ = v;
    label_->setAlignment(h, v);
}

void Text::setArea(Size area) {
    area_ = area;
    label_->setDimensions(area);
    fit();
}

void Text::visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) {
    // The label may lay its glyphs out lazily; follow its size once it has.
    if (area_.empty() && !(label_->contentSize() == contentSize())) fit();
    Widget::visit(renderer, parentTransform, parentFlags);
}

Widget* Text::makeEmpty() const {
    return Text::create();
}

void Text::copyFrom(const Widget& source) {
    Widget::copyFrom(source);
    const auto& from = static_cast<const Text&>(source);
    label_->setFont(from.label_->font());
    label_->setTextColor(from.label_->textColor());
    setAlignment(from.hAlign_, from.vAlign_);
    setArea(from.area_);
    setString(from.label_->string());
}

}  // namespace engine
