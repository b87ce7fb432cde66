/// What widgets show as a picture: a file or a sheet frame, stretched to a size, optionally as a nine-slice
/// (the corners keep their size, the edges and the middle stretch), optionally cut to a fraction along x
/// (progress bars). It is made of sprites, so it draws like any sprite and batches with them.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace engine {

class Sprite;
class SpriteFrame;

/// Insets of a nine-slice, in points of the picture: the stretchable middle lies between them.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
    constexpr bool empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

enum class PictureSource { File, Frame };

class Picture : public Node {
public:
    static Picture* create();
    Picture();

    /// Loads a picture file or a frame of the sprite-frame cache; false, with one log line, when there is none.
    bool load(std::string_view name, PictureSource source);
    void clear();
    bool empty() const { return frame_ == nullptr; }
    const std::string& source() const { return name_; }
    PictureSource sourceKind() const { return kind_; }
    /// The picture's own size in points.
    Size naturalSize() const;

    /// Size to show it at; an empty size shows it at its natural size.
    void setContentSize(Size size) override;
    /// Nine-slice insets; empty insets stretch the whole picture.
    void setNineSlice(bool on, Insets insets = {});
    bool isNineSlice() const { return nineSlice_; }
    const Insets& insets() const { return insets_; }
    /// Shows only this fraction (0 to 1) of the picture along x, from the left or from the right.
    void setCrop(float fraction, bool fromRight);

    std::string inspectPicture() const override { return name_; }

private:
    void rebuild();

    Ref<SpriteFrame> frame_;
    std::string name_;
    PictureSource kind_ = PictureSource::File;
    bool sized_ = false;
    bool nineSlice_ = false;
    Insets insets_;
    float crop_ = 1;
    bool cropFromRight_ = false;
};

}  // namespace engine
