#include "hall/input/ui_widget_factory.h"

#include "core/texts/game_content_string.h"
#include "engine/base/log.h"
#include "engine/ui/image_view.h"

engine::EditBox* CUIWidgetFactory::UserEditBoxReplaceTextFieldInImageView(engine::ImageView* imageView) {
    if (imageView == nullptr) {
        engine::logWarning("edit box: no image view to lay it over");
        return nullptr;
    }
    engine::Node* parent = imageView->parent();
    if (parent == nullptr) {
        engine::logWarning("edit box: image view '{}' has no parent to hold it", imageView->name());
        return nullptr;
    }
    engine::EditBox* box = engine::EditBox::create();
    // The picture logs its own line, naming the file, when it is missing or unreadable.
    if (!box->setBackground(kEditBoxBackground, engine::PictureSource::File, kEditBoxInsets)) return nullptr;
    box->setContentSize(imageView->contentSize());
    box->setAnchorPoint(imageView->anchorPoint());
    box->setPosition(imageView->position());
    box->setReturnKey(engine::ReturnKey::Done);
    parent->addChild(box, imageView->localZOrder() + 1);
    return box;
}

engine::EditBox* CUIWidgetFactory::MakeFormEditBox(engine::ImageView* imageView, const FormBox& form) {
    engine::EditBox* box = UserEditBoxReplaceTextFieldInImageView(imageView);
    if (box == nullptr) return nullptr;
    box->setString("");
    box->setFontColor(form.textColor);
    box->setPlaceholder(CGameContentString::GetContent(form.placeholderKey));
    box->setInputMode(form.mode);
    box->setInputFlag(form.flag);
    box->setMaxLength(form.maxLength);
    return box;
}

void CUIWidgetFactory::HandOverTextFields(engine::ImageView* imageView, engine::EditBox* box) {
    if (imageView == nullptr) return;
    for (engine::Node* child : imageView->children()) {
        auto* field = dynamic_cast<engine::TextField*>(child);
        if (field == nullptr || field == box) continue;
        if (box != nullptr) box->setFont(field->font());
        field->setString("");
        field->setVisible(false);
        field->setTouchEnabled(false);
    }
}
