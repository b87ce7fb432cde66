/// Text entry for the forms: an edit box laid over an image view of a page's layout, so that the page gets a
/// real text entry where its layout shows an input background. The layout's own text field under the image
/// stays as it is; the page hides it.
///
/// `UserEditBoxReplaceTextFieldInImageView` makes the bare box; `MakeFormEditBox` also gives it what every
/// form sets: the text colour, a placeholder from the content texts, the input mode, the flag and the length.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/geometry.h"
#include "engine/ui/edit_box.h"

namespace engine {
class ImageView;
}  // namespace engine

class CUIWidgetFactory {
public:
    /// Every edit box's background, stretched as a nine-slice whose corners keep these insets.
    static constexpr const char* kEditBoxBackground = "input_bg.png";
    static constexpr engine::Insets kEditBoxInsets{16, 16, 16, 16};
    /// The text colour of the boxes of the account, registration and shop pages.
    static constexpr engine::Color4B kFormTextColor{255, 0, 0, 255};

    /// What a form asks of one box.
    struct FormBox {
        std::string placeholderKey;  // a key of the content texts
        engine::InputMode mode = engine::InputMode::Any;
        engine::InputFlag flag = engine::InputFlag::None;
        std::size_t maxLength = 0;  // characters; 0 takes any length
        engine::Color4B textColor = kFormTextColor;
    };

    CUIWidgetFactory() = delete;

    /// An edit box of the image view's size, at its place (position and anchor), in its parent one z order
    /// above it, on the background picture, with "Done" as its return key. Null, after one log line, without
    /// an image view, without a parent to put the box in, or when the background cannot be had.
    static engine::EditBox* UserEditBoxReplaceTextFieldInImageView(engine::ImageView* imageView);

    /// The box above, emptied, with the form's colour, placeholder, mode, flag and length.
    static engine::EditBox* MakeFormEditBox(engine::ImageView* imageView, const FormBox& form);

    /// The page's side of the swap: the box takes the font of the layout's text fields under the image view,
    /// and those fields are emptied, hidden and take no touch, so that only the box shows and types.
    static void HandOverTextFields(engine::ImageView* imageView, engine::EditBox* box);
};
