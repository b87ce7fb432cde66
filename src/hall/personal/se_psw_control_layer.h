/// The second-password page of the personal centre: creates the second password when the player has none and
/// changes it when one exists. Both forms take the password twice, a kind of identity paper picked from a list,
/// its number, a security question picked from a list and its answer; the form is checked here before anything
/// is sent, and every failed check clears it so that the player starts again.
#pragma once

#include <array>

#include "engine/base/object.h"
#include "engine/scene/scene.h"
#include "hall/account/individual.h"
#include "hall/input/input_limit.h"
#include "hall/pages/page_kit.h"

namespace engine {
class EditBox;
class ListView;
class TextField;
class Widget;
}  // namespace engine

class CIndividualControlLayer;

class CSePswControlLayer : public engine::Layer {
public:
    static constexpr int kCreateTag = 4;
    static constexpr int kAlterTag = 5;
    /// The paper kinds that have a number check of their own: the resident identity card and the mobile phone.
    static constexpr int kPaperIdentityCard = 0;
    static constexpr int kPaperMobile = 3;
    static constexpr const char* kPaperListFile = "RegSecPwdPaper.xml";
    static constexpr const char* kQuestionListFile = "RegSecPwdAnswer.xml";

    /// Null without "Panel_SePsw".
    static CSePswControlLayer* CreateControlMediator(engine::Widget* layout, CIndividualControlLayer* owner);

    void SetLayVisible(bool visible);
    void UpdateBtnState(bool hasSecondPassword);
    void ClearInputData();
    void CloseIME();
    /// The checks, in order; the first that fails shows its message and the answer is false.
    bool CheckRegInfo(const CIndividual::STRegSecPwd& form) const;
    void OnBtnOk(engine::Widget* button);
    void CallPaperTypeSelect(int index);
    void CallQuestionSelect(int index);
    void InitCardType();
    void InitQuestion();

    int paperIndex() const { return m_paperIndex; }
    int questionIndex() const { return m_questionIndex; }

    void onEnter() override;
    void onExit() override;

private:
    enum Box { Box_Password, Box_Again, Box_PaperNo, Box_Answer, Box_Count };

    bool init(engine::Widget* layout, CIndividualControlLayer* owner);
    void OnTxtInput(engine::TextField* field, int event);
    void InitList(const char* shownField, const char* popup, const char* opener, const char* list,
                  const char* itemTemplate, const char* file, bool paper);
    bool allBoxes() const;

    engine::Weak<CIndividualControlLayer> m_owner;
    engine::Weak<engine::Widget> m_panel;
    engine::Weak<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_paperPopup;
    engine::Weak<engine::Widget> m_questionPopup;
    engine::Weak<engine::TextField> m_paperType;
    engine::Weak<engine::TextField> m_question;
    engine::Weak<engine::Widget> m_createButton;
    engine::Weak<engine::Widget> m_alterButton;
    std::array<engine::Weak<engine::EditBox>, Box_Count> m_boxes;
    int m_paperIndex = -1;
    int m_questionIndex = -1;
    pages::HubListeners m_listeners;
    CInputLimit m_inputLimit;
    pages::KeyboardNudge m_nudge;
};
