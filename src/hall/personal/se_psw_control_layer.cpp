/*
 * Builds the second-password form on a panel of the layout, checks it and sends it through
 * CIndividual. Init lays edit boxes over four images and fills two popup lists; from then on the
 * Box order ties boxes, hidden fields and tags together. A tap on the create or alter button goes
 * through OnBtnOk, which collects the texts, lets CheckRegInfo judge them and then sends the
 * request. The reply comes back as a hub event, heard only between onEnter and onExit, and it
 * lifts the busy state, shows a message and empties the form. The two list indices, -1 while
 * nothing is picked, are shared by the pick handlers, the checks and the clearing.
 */
#include "hall/personal/se_psw_control_layer.h"

#include <memory>

#include "core/support/text_format.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/scene/director.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_input.h"
#include "hall/input/reg_check.h"
#include "hall/login/reg_control_layer.h"
#include "hall/personal/create_lv_widget.h"
#include "hall/personal/individual_control_layer.h"

namespace {

// These two repeat the values of Box_Answer and Box_PaperNo, because init uses the Box index as
// the tag. If the enum order changes, these numbers must change with it, or OnTxtInput will treat
// the wrong field as the answer.
constexpr int kAnswerTag = 3;
constexpr int kPaperNoTag = 2;

// Indexed by Box, so the order has to stay password, repeat, paper number, answer.
constexpr const char* kHiddenFields[] = {"TextField_secondPwd", "TextField_secondPwdAgain", "TextField_paperID",
                                         "TextField_answer"};

// What init needs to lay one edit box over an image of the panel.
struct BoxForm {
    const char* image;
    // A text key handed to the box factory, not the text shown to the player.
    const char* placeholder;
    bool masked;
};
// Indexed by Box like kHiddenFields. Images 3 and 5 are absent because they take no typing: they
// open the paper and question lists.
constexpr BoxForm kBoxes[] = {{"Image_Shurukuang1", "editBox_Holder_SecPwd", true},
                              {"Image_Shurukuang2", "editBox_Holder_SecPwd_Again", true},
                              {"Image_Shurukuang4", "editBox_Holder_CardID", false},
                              {"Image_Shurukuang6", "editBox_Holder_Answer", false}};

// Code 1 has no row, so it gets the general failure message that the reply handler passes as the
// fallback, as does the -1 used for a reply without a value.
constexpr pages::ResultText kAlterResults[] = {{0, "msgOptionSuccess"},
                                               {2, "msgCardTypeError"},
                                               {3, "msgCardIdError"},
                                               {4, "msgQuestionError"},
                                               {5, "msgAnswerError"}};

}  // namespace

CSePswControlLayer* CSePswControlLayer::CreateControlMediator(engine::Widget* layout, CIndividualControlLayer* owner) {
    auto* layer = engine::make<CSePswControlLayer>();
    return layer->init(layout, owner) ? layer : nullptr;
}

bool CSePswControlLayer::init(engine::Widget* layout, CIndividualControlLayer* owner) {
    engine::Widget* panel = layout != nullptr ? layout->findByName("Panel_SePsw") : nullptr;
    if (panel == nullptr) return false;
    m_owner = owner;
    m_layout = layout;
    m_panel = panel;
    // This page uses the nudge only as the keeper of the panel's resting place; the sliding itself
    // is done in OnTxtInput.
    m_nudge.setPanel(panel);

    // A missing hidden field is skipped without harm to the edit box of the same index, which the
    // next loop makes on its own.
    for (int tag = 0; tag < Box_Count; ++tag) {
        auto* field = panel->findByName<engine::TextField>(kHiddenFields[tag]);
        if (field == nullptr) continue;
        field->setTag(tag);
        field->setString("");
        field->setEventCallback([this](engine::TextField* sender, engine::TextFieldEvent event) {
            OnTxtInput(sender, static_cast<int>(event));
        });
        field->setVisible(false);
    }
    for (int i = 0; i < Box_Count; ++i) {
        const BoxForm& entry = kBoxes[i];
        CUIWidgetFactory::FormBox form;
        form.placeholderKey = entry.placeholder;
        if (entry.masked) form.flag = engine::InputFlag::Password;
        engine::EditBox* box = pages::formBoxOver(panel, entry.image, form);
        if (box == nullptr) continue;
        // The box stands in for the hidden field of the same place, so it carries its tag and its rules.
        box->setTag(i);
        box->setEventCallback([this](engine::TextField* sender, engine::TextFieldEvent event) {
            OnTxtInput(sender, static_cast<int>(event));
        });
        m_boxes[static_cast<std::size_t>(i)] = box;
    }
    // The owner is held weakly and looked up at the tap, so a tap after the owner has gone does
    // nothing.
    pages::onTap(panel, "Button_back", [this] {
        if (CIndividualControlLayer* each = m_owner.get()) each->ReturnToRoot();
    });
    if (engine::Widget* create = panel->findByName("Button_RefSecondPwd")) {
        // Both buttons end in OnBtnOk, which tells creating from altering by this tag alone.
        create->setTag(kCreateTag);
        m_createButton = create;
        pages::onTap(panel, "Button_RefSecondPwd", [this] { OnBtnOk(m_createButton.get()); });
    }
    if (engine::Widget* alter = panel->findByName("Button_alter")) {
        alter->setTag(kAlterTag);
        m_alterButton = alter;
        pages::onTap(panel, "Button_alter", [this] { OnBtnOk(m_alterButton.get()); });
    }
    if (engine::Widget* note = panel->findByName("Label_youxidoutishi")) note->setVisible(false);
    // Both lists must be set up after m_panel is stored, since InitList uses the panel without
    // testing it.
    InitCardType();
    InitQuestion();
    return true;
}

// Wires one pick list: the field that shows the choice, the popup, the image that opens it and the
// list inside. The paper flag chooses which pair of members is filled and which handler receives a
// pick. A missing widget ends the wiring early; the index then stays at -1, and CheckRegInfo
// refuses the form with a "not selected" message.
void CSePswControlLayer::InitList(const char* shownField, const char* popupName, const char* opener,
                                  const char* listName, const char* itemTemplate, const char* file, bool paper) {
    engine::Widget* panel = m_panel.get();
    auto* shown = panel->findByName<engine::TextField>(shownField);
    if (shown != nullptr) shown->setString("");
    (paper ? m_paperType : m_question) = shown;
    engine::Widget* popup = panel->findByName(popupName);
    if (popup == nullptr) return;
    (paper ? m_paperPopup : m_questionPopup) = popup;
    popup->setVisible(false);
    popup->setTouchEnabled(true);
    // The popup's own callback holds it weakly, so the callback does not keep the popup alive, and
    // neither lambda needs this layer.
    engine::Weak<engine::Widget> held(popup);
    // A tap on the popup's background closes it without a pick and leaves the former choice as it
    // was.
    popup->setClickCallback([held](engine::Widget*) {
        if (held) held->setVisible(false);
    });
    pages::onTap(panel, opener, [held] {
        if (held) held->setVisible(true);
    });
    auto* list = popup->findByName<engine::ListView>(listName);
    if (list == nullptr) return;
    list->setBounceEnabled(true);
    const auto maker = std::make_shared<CCreateLVWidget>();
    maker->CreateLVWidgetFromXMLByLaeblItem(list, popup->findByName<engine::Text>(itemTemplate), file);
    list->setSelectCallback([this, paper](engine::ListView*, int index) {
        pages::playClick();
        if (paper)
            CallPaperTypeSelect(index);
        else
            CallQuestionSelect(index);
    });
}

void CSePswControlLayer::InitCardType() {
    InitList("TextField_paperType", "Panel_RegSecPwdPaperTypeBg", "Image_Shurukuang3", "ListView_paperType",
             "Label_RegSecondPwdPaperTypeItem", kPaperListFile, true);
}

void CSePswControlLayer::InitQuestion() {
    InitList("TextField_question", "Panel_RegSecPwdAnsBg", "Image_Shurukuang5", "ListView_RegSecPwdAnswer",
             "Label_RegSecondPwdAnswerItem", kQuestionListFile, false);
}

namespace {

/// The text of the picked item, and the list's own count of where it stands.
std::string pickedText(engine::Widget* popup, const char* listName, int index) {
    // A missing popup, a missing list, or an item that is not a Text ends in an empty string
    // instead of a crash.
    auto* list = popup != nullptr ? popup->findByName<engine::ListView>(listName) : nullptr;
    auto* item = list != nullptr ? dynamic_cast<engine::Text*>(list->item(index)) : nullptr;
    return item != nullptr ? item->string() : std::string();
}

}  // namespace

void CSePswControlLayer::CallPaperTypeSelect(int index) {
    engine::Widget* popup = m_paperPopup.get();
    if (engine::TextField* shown = m_paperType.get()) shown->setString(pickedText(popup, "ListView_paperType", index));
    // The index is what CheckRegInfo tests, while the text put in the field above is what OnBtnOk
    // sends as the paper kind. The two have to be set together.
    m_paperIndex = index;
    if (popup != nullptr) popup->setVisible(false);
}

void CSePswControlLayer::CallQuestionSelect(int index) {
    engine::Widget* popup = m_questionPopup.get();
    if (engine::TextField* shown = m_question.get())
        shown->setString(pickedText(popup, "ListView_RegSecPwdAnswer", index));
    // As with the paper kind, the index serves the checks and the shown text is what gets sent.
    m_questionIndex = index;
    if (popup != nullptr) popup->setVisible(false);
}

// Serves the hidden fields and the edit boxes alike and tells them apart by tag. Typing is
// filtered, and gaining or losing the focus slides the panel for the fields the keyboard would
// cover.
void CSePswControlLayer::OnTxtInput(engine::TextField* field, int event) {
    const auto kind = static_cast<engine::TextFieldEvent>(event);
    engine::Widget* panel = m_panel.get();
    if (field == nullptr || panel == nullptr) return;
    // The answer field raises the panel on any screen, the paper number only when the visible
    // height is below kLowScreenHeight, and the two password fields never do.
    const bool raises =
        field->tag() == kAnswerTag ||
        (field->tag() == kPaperNoTag && engine::Director::instance().visibleSize().height < pages::kLowScreenHeight);
    const engine::Vec2 rest = m_nudge.restingPlace();
    switch (kind) {
        case engine::TextFieldEvent::Inserted:
            // The answer is free text and is left unfiltered. The other fields are written back
            // only when the filter changed something, so acceptable typing does not touch the
            // field again.
            if (field->tag() != kAnswerTag) {
                const std::string kept = m_inputLimit.InputLimitDigitAndLetter(field->string());
                if (kept != field->string()) field->setString(kept);
            }
            break;
        case engine::TextFieldEvent::Attached:
            // The target is counted from the resting place, not from where the panel is now, so
            // moving from one raised field to another does not add up two rises.
            if (raises) pages::slideTo(panel, {rest.x, rest.y + pages::kKeyboardRise});
            break;
        case engine::TextFieldEvent::Detached:
            if (raises) pages::slideTo(panel, rest);
            break;
        default: break;
    }
}

// The boxes are used all together or not at all: with one missing, OnBtnOk reads none of them and
// ClearInputData empties none.
bool CSePswControlLayer::allBoxes() const {
    for (const auto& box : m_boxes)
        if (!box) return false;
    return true;
}

void CSePswControlLayer::SetLayVisible(bool visible) {
    if (engine::Widget* panel = m_panel.get()) panel->setVisible(visible);
    if (!visible) return;
    // A list left open when the page was hidden must not greet the player on return.
    for (const auto& popup : {m_paperPopup, m_questionPopup})
        if (popup) popup->setVisible(false);
    ClearInputData();
    // The buttons are set from the account record on each showing, so the page follows a password
    // created in the meantime.
    UpdateBtnState(CIndividual::Instance()->GetMyUserData().bSecPwdSet != 0);
}

// Create and alter are shown in turn: with no second password only the create button is visible,
// with one only the alter button.
void CSePswControlLayer::UpdateBtnState(bool hasSecondPassword) {
    if (engine::Widget* create = m_createButton.get()) create->setVisible(!hasSecondPassword);
    if (engine::Widget* alter = m_alterButton.get()) alter->setVisible(hasSecondPassword);
}

void CSePswControlLayer::ClearInputData() {
    if (allBoxes())
        for (const auto& box : m_boxes)
            box->setString("");
    if (m_paperType && m_question) {
        m_paperType->setString("");
        m_question->setString("");
    }
    // Back to "nothing picked". Left at an old value, the index would let CheckRegInfo pass a form
    // whose shown choice is blank.
    m_paperIndex = -1;
    m_questionIndex = -1;
}

void CSePswControlLayer::CloseIME() {
    engine::TextField* focused = engine::TextInput::focused();
    // This test also guards the comparisons below, where a missing box or field yields null and
    // would otherwise equal an absent focus.
    if (focused == nullptr) return;
    // The focus is dropped only when it sits in this page's own inputs, so typing elsewhere is not
    // interrupted.
    for (const auto& box : m_boxes)
        if (focused == box.get()) engine::TextInput::blur();
    if (engine::Widget* panel = m_panel.get())
        for (const char* name : kHiddenFields)
            if (focused == panel->findByName(name)) engine::TextInput::blur();
}

bool CSePswControlLayer::CheckRegInfo(const CIndividual::STRegSecPwd& form) const {
    const CbRegCheck check;
    const char* failed = nullptr;
    // Only the first failure is reported, so the order decides the message: two differing
    // passwords give msgSePswComfirm even when they are also too short. The paper number is tested
    // by kind, index 0 as an identity card and index 3 as a phone number; indices 1 and 2 have no
    // number check here.
    if (!check.CheckPwdNULL(form.strPassword))
        failed = "msgSePswEmpty";
    else if (!check.CheckPwdsEqual(form.strPassword, form.strConfirm))
        failed = "msgSePswComfirm";
    else if (!check.CheckPwdLength(form.strPassword))
        failed = "msgSePswLengthError";
    else if (!check.CheckPwdOnceType(form.strPassword))
        failed = "msgSePswUncomplicated";
    else if (m_paperIndex == -1)
        failed = "msgCardTypeNotSelected";
    else if (m_paperIndex == kPaperIdentityCard && !check.CheckCardID(form.strPaperNo))
        failed = "msgCardIdError";
    else if (m_paperIndex == kPaperMobile && !check.CheckPhoneNumber(form.strPaperNo))
        failed = "msgPhineNumError";
    else if (m_questionIndex == -1)
        failed = "msgQuestionNotSelected";
    else if (!check.CheckAnswer(form.strAnswerText))
        failed = "msgAnswerEmpty";
    if (failed == nullptr) return true;
    pages::showMessage(failed);
    return false;
}

void CSePswControlLayer::OnBtnOk(engine::Widget* button) {
    if (button == nullptr) return;
    CIndividual::STRegSecPwd form;
    // Without the full set of boxes the four typed strings keep the defaults of a new form.
    if (allBoxes()) {
        form.strPassword = UTF8ToMultiByte(m_boxes[Box_Password]->string());
        form.strConfirm = UTF8ToMultiByte(m_boxes[Box_Again]->string());
        form.strPaperNo = UTF8ToMultiByte(m_boxes[Box_PaperNo]->string());
        form.strAnswerText = UTF8ToMultiByte(m_boxes[Box_Answer]->string());
    }
    form.strPaperKind = UTF8ToMultiByte(m_paperType ? m_paperType->string() : std::string());
    form.strQuestion = UTF8ToMultiByte(m_question ? m_question->string() : std::string());
    if (!CheckRegInfo(form)) {
        ClearInputData();
        return;
    }
    CIndividualControlLayer* owner = m_owner.get();
    // The busy state goes on before the request is sent and is taken off by the reply handlers in
    // onEnter.
    pages::busy(owner != nullptr ? owner->GetLayHallRoot() : nullptr, true);
    if (button->tag() == kCreateTag)
        CIndividual::Instance()->ReqCreatSePsw(form);
    else if (button->tag() == kAlterTag)
        CIndividual::Instance()->ReqAlterSePsw(form);
}

void CSePswControlLayer::onEnter() {
    engine::Layer::onEnter();
    // Both reply handlers take a copy of this lambda, because the local itself is gone once
    // onEnter returns.
    const auto busyOff = [this] {
        CIndividualControlLayer* owner = m_owner.get();
        pages::busy(owner != nullptr ? owner->GetLayHallRoot() : nullptr, false);
    };
    m_listeners.listen(EvtRegSecPwdReply, [this, busyOff](engine::CustomEvent* event) {
        busyOff();
        // An event without a value reads as -1 and therefore as a failure, never as success.
        const auto result = event->valueOr<std::int8_t>(-1);
        pages::showMessage(result == 0 ? "msgOptionSuccess" : "msgOptionFailed");
        // Swaps the buttons at once, without reading the account record again.
        if (result == 0) UpdateBtnState(true);
        ClearInputData();
    });
    m_listeners.listen(EvtAlterSecPwdReply, [this, busyOff](engine::CustomEvent* event) {
        busyOff();
        const auto result = event->valueOr<std::int8_t>(-1);
        pages::showMessage(pages::keyFor(kAlterResults, result, "msgOptionFailed"));
        ClearInputData();
        if (result == 0) UpdateBtnState(true);
    });
    // An award is a notice and not an answer to a pending request, so it leaves the busy state and
    // the form alone.
    m_listeners.listen(EvtSecPwdAward, [](engine::CustomEvent* event) {
        pages::showText(support::formatText(CGameMsgBoxString::GetContent("msgGameCurrencyAward"),
                                            event->valueOr<std::int32_t>(0)));
    });
}

void CSePswControlLayer::onExit() {
    // The handlers capture this layer, so they are dropped when it leaves the scene; onEnter
    // registers them anew.
    m_listeners.clear();
    engine::Layer::onExit();
}
