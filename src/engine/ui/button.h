/// A push button: normal, pressed and disabled pictures (files or sheet frames, optionally nine-slice), an
/// optional title, and an optional zoom while pressed. It acts when a touch ends inside it. Without a size of
/// its own it takes the normal picture's size. Not bright or disabled without a disabled picture, it is dimmed.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine {

class Button : public Widget {
public:
    enum class State { Normal, Pressed, Disabled };

    static Button* create();
    static Button* create(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {},
                          PictureSource source = PictureSource::File);
    Button();

    /// Empty names leave that state showing the normal picture.
    void loadPictures(std::string_view normal, std::string_view pressed, std::string_view disabled,
                      PictureSource source = PictureSource::File);
    void loadPicture(State state, std::string_view name, PictureSource source = PictureSource::File);
    const std::string& pictureName(State state) const;
    void setNineSlice(bool on, Insets insets = {});

    void setTitleText(std::string_view utf8);
    std::string titleText() const;
    void setTitleFont(const FontStyle& font);
    void setTitleFontSize(float size);
    void setTitleColor(Color4B color);
    Label* titleLabel();

    /// Grows the picture by `kPressedZoom` while the button is held down.
    void setPressedZoom(bool on) { zoom_ = on; }
    bool hasPressedZoom() const { return zoom_; }
    static constexpr float kPressedZoom = 1.1f;

    State shownState() const { return shown_; }
    void setContentSize(Size size) override;
    std::string inspectText() const override { return titleText(); }
    std::string inspectPicture() const override;

protected:
    Widget* makeEmpty() const override;
    void copyFrom(const Widget& source) override;
    void onLookChanged() override;

private:
    struct Face {
        std::string name;
        PictureSource source = PictureSource::File;
    };
    void refresh();
    Size naturalSize() const;
    Face& face(State state) { return faces_[static_cast<int>(state)]; }
    const Face& face(State state) const { return faces_[static_cast<int>(state)]; }

    Face faces_[3];
    Picture* picture_ = nullptr;
    Label* title_ = nullptr;
    State shown_ = State::Normal;
    std::string shownName_;
    bool sized_ = false;
    bool zoom_ = false;
};

}  // namespace engine
