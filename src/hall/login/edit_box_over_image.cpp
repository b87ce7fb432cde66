/*
 * Sizes one edit box to an image view, centres it, then lets the text fields among the image's
 * children pass on their font before switching them off.
 */
#include "hall/login/edit_box_over_image.h"

#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"

namespace hall {

engine::EditBox* EditBoxOverImage(engine::ImageView* image) {
    if (image == nullptr) return nullptr;
    engine::EditBox* box = engine::EditBox::create();
    const engine::Size size = image->contentSize();
    box->setContentSize(size);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(size.width / 2, size.height / 2);
    for (engine::Node* child : image->children()) {
        auto* field = dynamic_cast<engine::TextField*>(child);
        if (field == nullptr) continue;
        box->setFont(field->font());
        box->setPlaceholderColor(engine::Color4B{150, 150, 150, 255});
        field->setString("");
        field->setVisible(false);
        field->setTouchEnabled(false);
    }
    box->setString("");
    // Added after the loop, so the child list does not change while it is being walked.
    image->addChild(box);
    return box;
}

}  // namespace hall
