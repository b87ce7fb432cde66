/// The player-information page of the older account screen: head picture, nickname, id, sex, both balances and
/// the record of games won, lost and drawn. Saving sends a changed nickname or sex; a guest may change nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/base/object.h"
#include "hall/legacy_account/legacy_page_support.h"
#include "hall/legacy_account/load_ui_inter.h"

namespace engine {
class AtlasText;
class CheckBox;
class EditBox;
class ImageView;
class TextField;
class Widget;
}  // namespace engine

class CLoadInfoPage : public CLoadUIInter {
public:
    enum Tag { Tag_Male = 0, Tag_Female = 1, Tag_Gold = 2, Tag_Recharge = 3 };
    static constexpr std::size_t kHiddenBoxLength = 10;

    /// The page over the layout, or null without "Panel_Xinxi" or its nickname field.
    static std::shared_ptr<CLoadInfoPage> Create(engine::Widget* layout);

    bool SeekChildrenFromRootLayout(engine::Widget* layout) override;
    void SetLayoutVisible(bool visible) override;
    void UpdatePageData() override;
    void CloseIME() override;

    void CallBtnChangeAttr();
    /// The sex the pair of check boxes shows: 0 male, 1 female.
    int ChosenSex() const;
    /// "3胜/1负/0平 (75.0%)" and its forms without wins or without anything but wins.
    static std::string RecordText(int wins, int losses, int draws);

private:
    void ChooseSex(int sex);
    void OnNicknameReply(engine::CustomEvent* event);

    engine::Weak<engine::Widget> panel_;
    engine::Weak<engine::ImageView> head_;
    engine::Weak<engine::EditBox> hiddenBox_;
    engine::Weak<engine::TextField> nickname_;
    engine::Weak<engine::AtlasText> userId_;
    pages::RadioPair sex_;
    engine::Weak<engine::AtlasText> gold_;
    engine::Weak<engine::AtlasText> ingots_;
    engine::Weak<engine::TextField> record_;
    pages::HubListeners listeners_;
};
