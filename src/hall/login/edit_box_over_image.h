/// Puts an edit box in place of the text field that a form's image view holds: the box covers the image, takes
/// the field's font, and the field itself is hidden and emptied. Used by the login and registration screens.
#pragma once

namespace engine {
class EditBox;
class ImageView;
}  // namespace engine

namespace hall {

/// The new box, a child of `image`; null when `image` is null.
engine::EditBox* EditBoxOverImage(engine::ImageView* image);

}  // namespace hall
