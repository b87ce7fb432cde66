/// A check box: a box picture with a cross picture over it while selected. A tap toggles it and reports the
/// new state; code that sets the state itself is not reported. As a tab, the selected one is also disabled so
/// that a second tap does nothing (its cross stays shown).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine {

class CheckBox : public Widget {
public:
    using SelectCallback = std::function<void(CheckBox*, bool selected)>;

    static CheckBox* create();
    static CheckBox* create(std::string_view box, std::string_view cross, PictureSource source = PictureSource::File);
    CheckBox();

    /// `boxSelected` replaces the box while selected; empty names keep the box or show no cross.
    void loadPictures(std::string_view box, std::string_view boxSelected, std::string_view cross,
                      PictureSource source = PictureSource::File);
    const std::string& boxPicture() const { return box_; }
    const std::string& crossPicture() const { return cross_; }

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setSelectCallback(SelectCallback callback) { select_ = std::move(callback); }

    void setContentSize(Size size) override;
    std::string inspectPicture() const override;

protected:
    Widget* makeEmpty() const override;
    void copyFrom(const Widget& source) override;
    void onLookChanged() override;
    void onClick() override;

private:
    void refresh();

    std::string box_;
    std::string boxSelected_;
    std::string cross_;
    PictureSource source_ = PictureSource::File;
    Picture* boxPicture_ = nullptr;
    Picture* crossPicture_ = nullptr;
    std::string shownBox_;
    bool selected_ = false;
    bool sized_ = false;
    SelectCallback select_;
};

}  // namespace engine
