/// The second-password page of the older account screen: makes the second password when the player has none and
/// changes it when he has one. The form takes the password twice, an identity paper picked from a list and its
/// number, a question picked from a list and its answer; it is checked here before anything is sent, and the
/// password goes out only as its digest.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/game_app.h"
#include "engine/base/object.h"
#include "hall/input/input_limit.h"
#include "hall/input/sec_pwd_form_check.h"
#include "hall/legacy_account/legacy_page_support.h"
#include "hall/legacy_account/load_ui_inter.h"

namespace engine {
class EditBox;
class Text;
class Widget;
}  // namespace engine

class CLoadSecPwdPage : public CLoadUIInter {
public:
    static constexpr int kCreateTag = 4;
    static constexpr int kAlterTag = 5;
    static constexpr const char* kPaperListFile = "RegSecPwdPaper.xml";
    static constexpr const char* kQuestionListFile = "RegSecPwdAnswer.xml";

    /// The page over the layout, or null without "Panel_Erjimima".
    static std::shared_ptr<CLoadSecPwdPage> Create(engine::Widget* layout);

    bool SeekChildrenFromRootLayout(engine::Widget* layout) override;
    void SetLayoutVisible(bool visible) override;
    /// Offers making the password or changing it, as the player has none or one.
    void UpdatePageData() override;
    void ClearPageInputData() override;
    void CloseIME() override;

    /// The create (tag 4) and change (tag 5) buttons.
    void CallBtnSubmit(int tag);
    void PickPaper(int index);
    void PickQuestion(int index);
    /// The form as typed and picked, in the servers' encoding.
    CGameApp::STRegSecPwd Form() const;
    /// The clue that tells the player about a failed check.
    static const char* ClueOf(SecPwdFault fault);

    int PaperIndex() const { return paperIndex_; }
    int QuestionIndex() const { return questionIndex_; }

private:
    enum Box { Box_Password, Box_Again, Box_PaperNo, Box_Answer, Box_Count };

    void InitPicker(engine::Widget* panel, bool paper);
    void OnCreateReply(engine::CustomEvent* event);
    void OnAlterReply(engine::CustomEvent* event);
    std::string TextOf(Box box) const;

    engine::Weak<engine::Widget> panel_;
    std::array<engine::Weak<engine::EditBox>, Box_Count> boxes_;
    engine::Weak<engine::Text> paperLabel_;
    engine::Weak<engine::Text> questionLabel_;
    engine::Weak<engine::Widget> paperList_;
    engine::Weak<engine::Widget> questionList_;
    engine::Weak<engine::Widget> createButton_;
    engine::Weak<engine::Widget> alterButton_;
    int paperIndex_ = SecPwdForm::kNotPicked;
    int questionIndex_ = SecPwdForm::kNotPicked;
    std::shared_ptr<CInputLimit> inputLimit_ = std::make_shared<CInputLimit>();
    pages::HubListeners listeners_;
};
