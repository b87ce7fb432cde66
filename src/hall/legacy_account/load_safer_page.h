/// The strong-box page of the older account screen: the box's state or expiry date, the beans on hand and in the
/// box, and a form that takes beans out (with the second password) or puts them in. The renewal button leads to
/// the renewal page. The page fills itself whenever fresh box data comes.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "hall/input/input_limit.h"
#include "hall/legacy_account/legacy_page_support.h"
#include "hall/legacy_account/load_ui_inter.h"

namespace engine {
class AtlasText;
class CheckBox;
class EditBox;
class Text;
class Widget;
}  // namespace engine

class CLoadSaferPage : public CLoadUIInter {
public:
    enum Tag { Tag_Amount = 0, Tag_Password = 1, Tag_Take = 2, Tag_Store = 3, Tag_TakeImage = 4, Tag_StoreImage = 5 };
    /// What the confirm button sends.
    enum Operation : char { Op_Store = 0, Op_Take = 1, Op_TakeAllExpired = 2 };
    /// How far the confirm button moves up when the password row goes away.
    static constexpr float kButtonShift = 84;
    static constexpr std::int64_t kLargestAmount = 2147483646;

    /// The page over the layout, or null without "Panel_Baoxianxiang".
    static std::shared_ptr<CLoadSaferPage> Create(engine::Widget* layout);

    bool SeekChildrenFromRootLayout(engine::Widget* layout) override;
    void SetLayoutVisible(bool visible) override;
    void UpdatePageData() override;
    void ClearPageInputData() override;
    void CloseIME() override;

    void CallBtnOK();
    void CallBtnRenewal();
    /// Taking out (true) or storing (false); false when storing was refused (an expired box) and taking holds.
    bool ChooseTake(bool take);
    bool IsTaking() const { return taking_; }

private:
    void OnResult(engine::CustomEvent* event);

    engine::Weak<engine::Widget> panel_;
    engine::Weak<engine::Text> state_;
    engine::Weak<engine::AtlasText> onHand_;
    engine::Weak<engine::AtlasText> inBox_;
    pages::RadioPair takeOrStore_;
    engine::Weak<engine::EditBox> amount_;
    engine::Weak<engine::EditBox> password_;
    engine::Weak<engine::Widget> passwordBg_;
    engine::Weak<engine::Widget> passwordText_;
    engine::Weak<engine::Widget> ok_;
    engine::Weak<engine::Widget> expiredNote_;
    engine::Vec2 okTakePlace_;
    bool taking_ = true;
    std::shared_ptr<CInputLimit> inputLimit_ = std::make_shared<CInputLimit>();
    pages::HubListeners listeners_;
};
