/// An atlas label as a widget: characters drawn as cells of one picture (number fonts).
#pragma once

#include <string>
#include <string_view>

#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine {

// As default-constructed it has no picture and no cell size, so rebuild() makes no label from it.
struct AtlasFont {
    std::string picture;
    int cellWidth = 0;
    int cellHeight = 0;
    char first = '0';
};

class AtlasText : public Widget {
public:
    static AtlasText* create();
    static AtlasText* create(std::string_view text, const AtlasFont& font);
    AtlasText();

    void setFont(const AtlasFont& font);
    const AtlasFont& font() const { return font_; }
    void setString(std::string_view text);
    const std::string& string() const { return text_; }

    std::string inspectText() const override { return text_; }
    std::string inspectPicture() const override { return font_.picture; }

protected:
    Widget* makeEmpty() const override;
    void copyFrom(const Widget& source) override;

private:
    void rebuild();

    AtlasFont font_;
    // Kept here as well as in the label, so text set before a usable font is not lost.
    std::string text_;
    // Null until a usable font is set; rebuild() replaces it, so do not hold the pointer across a
    // font change.
    AtlasLabel* label_ = nullptr;
};

}  // namespace engine
