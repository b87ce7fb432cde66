/// A progress bar: a picture shown over `percent` of its width, growing from the left or from the right.
#pragma once

#include <string_view>

#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine {

class ProgressBar : public Widget {
public:
    enum class Direction { FromLeft, FromRight };

    static ProgressBar* create();
    static ProgressBar* create(std::string_view picture, PictureSource source = PictureSource::File);
    ProgressBar();

    bool loadPicture(std::string_view name, PictureSource source = PictureSource::File);
    /// Clamped to 0..100.
    void setPercent(float percent);
    float percent() const { return percent_; }
    void setDirection(Direction direction);
    Direction direction() const { return direction_; }

    void setContentSize(Size size) override;
    std::string inspectPicture() const override { return picture_->source(); }

protected:
    Widget* makeEmpty() const override;
    void copyFrom(const Widget& source) override;

private:
    void refresh();

    Picture* picture_ = nullptr;
    float percent_ = 100;
    Direction direction_ = Direction::FromLeft;
    bool sized_ = false;
};

}  // namespace engine
