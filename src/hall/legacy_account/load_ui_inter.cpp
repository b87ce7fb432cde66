#include "hall/legacy_account/load_ui_inter.h"

#include "engine/base/log.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "hall/input/ui_widget_factory.h"

namespace {
constexpr engine::Insets kFrameInsets{16, 16, 16, 16};
}  // namespace

engine::EditBox* CLoadUIInter::CreateEditBox(engine::ImageView* imageView) {
    if (imageView == nullptr || imageView->parent() == nullptr) {
        engine::logWarning("older account page: no image view to lay an edit box over");
        return nullptr;
    }
    engine::EditBox* box = engine::EditBox::create();
    // The picture logs its own line, naming the file, when it cannot be had.
    if (!box->setBackground(kEditBoxFrame, engine::PictureSource::File, kFrameInsets)) return nullptr;
    box->setContentSize(imageView->contentSize());
    box->setAnchorPoint(imageView->anchorPoint());
    box->setPosition(imageView->position());
    box->setReturnKey(engine::ReturnKey::Done);
    box->setFontColor(CUIWidgetFactory::kFormTextColor);
    imageView->parent()->addChild(box, imageView->localZOrder() + 1);
    return box;
}
