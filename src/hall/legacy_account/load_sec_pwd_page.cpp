#include "hall/legacy_account/load_sec_pwd_page.h"

#include <utility>

#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget.h"
#include "hall/input/reg_check.h"
#include "hall/login/reg_control_layer.h"
#include "hall/personal/create_lv_widget.h"

namespace {
constexpr const char* kPanel = "Panel_Erjimima";
struct BoxPlace {
    const char* image;
    const char* field;
};
constexpr std::array<BoxPlace, 4> kBoxes = {{{"Image_shurukuang1", "TextField_secondPwd"},
                                             {"Image_shurukuang2", "TextField_secondPwdAgain"},
                                             {"Image_shurukuang4", "TextField_paperID"},
                                             {"Image_shurukuang6", "TextField_answer"}}};
constexpr const char* kPaperLabel = "Label_paperType";
constexpr const char* kQuestionLabel = "Label_question";
constexpr const char* kCreateButton = "Button_RefSecondPwd";
constexpr const char* kAlterButton = "Button_alter";

/// Where each pick list lives: its popup panel, the list and its item template.
struct Picker {
    const char* label;
    const char* popup;
    const char* list;
    const char* itemTemplate;
    const char* file;
    const char* resetClue;
};
constexpr Picker kPaperPicker = {kPaperLabel,           "Panel_paperTypeList",           "ListView_paperType",
                                 "Label_paperTypeItem", CLoadSecPwdPage::kPaperListFile, "strPaperType"};
constexpr Picker kQuestionPicker = {
    kQuestionLabel, "Panel_questionList", "ListView_question", "Label_questionItem", CLoadSecPwdPage::kQuestionListFile,
    "strAnswer"};

constexpr std::pair<SecPwdFault, const char*> kFaultClues[] = {
    {SecPwdFault::PasswordEmpty, "strSecPwdNotInput"},     {SecPwdFault::NotConfirmed, "strSecPwdTwoNotEqual"},
    {SecPwdFault::BadLength, "strSecPwdLengthError"},      {SecPwdFault::TooSimple, "strSecPwdForbidDigit"},
    {SecPwdFault::NoPaperKind, "strNotSelectPaperType"},   {SecPwdFault::BadIdentityNumber, "strPaperIDError"},
    {SecPwdFault::BadMobileNumber, "strPhoneNumberError"}, {SecPwdFault::NoQuestion, "strNotSelectAnswer"},
    {SecPwdFault::NoAnswer, "strQuestionNotInput"},
};

constexpr pages::ResultText kAlterResults[] = {{0, "msgOptionSuccess"},
                                               {2, "msgCardTypeError"},
                                               {3, "msgCardIdError"},
                                               {4, "msgQuestionError"},
                                               {5, "msgAnswerError"}};

std::string gbkOrSame(const std::string& utf8) {
    const std::string gbk = UTF8ToMultiByte(utf8);
    return gbk.empty() ? utf8 : gbk;
}

bool hasSecondPassword() {
    const CGameApp& game = *CGameApp::Inst();
    return game.lobbyUser.bSecPwdSet != 0 || game.bankData.bSecPwdSet != 0;
}
}  // namespace

std::shared_ptr<CLoadSecPwdPage> CLoadSecPwdPage::Create(engine::Widget* layout) {
    auto page = std::make_shared<CLoadSecPwdPage>();
    return page->SeekChildrenFromRootLayout(layout) ? page : nullptr;
}

bool CLoadSecPwdPage::SeekChildrenFromRootLayout(engine::Widget* layout) {
    engine::Widget* panel = layout ? layout->findByName(kPanel) : nullptr;
    if (panel == nullptr) return false;
    panel_ = panel;
    panel->setVisible(false);
    std::weak_ptr<void> self = weak_from_this();

    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        if (auto* field = panel->findByName<engine::TextField>(kBoxes[i].field)) field->setVisible(false);
        engine::EditBox* box = CreateEditBox(panel->findByName<engine::ImageView>(kBoxes[i].image));
        if (box == nullptr) continue;
        boxes_[i] = box;
        if (i == Box_Answer) continue;
        if (i != Box_PaperNo) box->setInputFlag(engine::InputFlag::Password);
        legacy_account::limitTyping(box, inputLimit_);
    }
    InitPicker(panel, true);
    InitPicker(panel, false);

    createButton_ = legacy_account::onTap(panel, kCreateButton, self, [this] { CallBtnSubmit(kCreateTag); });
    alterButton_ = legacy_account::onTap(panel, kAlterButton, self, [this] { CallBtnSubmit(kAlterTag); });
    if (engine::Widget* button = createButton_.get()) button->setTag(kCreateTag);
    if (engine::Widget* button = alterButton_.get()) button->setTag(kAlterTag);

    listeners_.listen(EvtRegSecPwdReply, [this](engine::CustomEvent* event) { OnCreateReply(event); });
    listeners_.listen(EvtAlterSecPwdReply, [this](engine::CustomEvent* event) { OnAlterReply(event); });
    ClearPageInputData();
    UpdatePageData();
    return true;
}

void CLoadSecPwdPage::InitPicker(engine::Widget* panel, bool paper) {
    const Picker& picker = paper ? kPaperPicker : kQuestionPicker;
    (paper ? paperLabel_ : questionLabel_) = panel->findByName<engine::Text>(picker.label);
    engine::Widget* popup = panel->findByName(picker.popup);
    if (popup == nullptr) return;
    (paper ? paperList_ : questionList_) = popup;
    popup->setVisible(false);
    // A tap beside the list closes it.
    popup->setTouchEnabled(true);
    engine::Weak<engine::Widget> held(popup);
    popup->setClickCallback([held](engine::Widget*) {
        if (held) held->setVisible(false);
    });
    legacy_account::onTap(panel, picker.label, weak_from_this(), [held] {
        if (held) held->setVisible(true);
    });
    auto* list = popup->findByName<engine::ListView>(picker.list);
    if (list == nullptr) return;
    CCreateLVWidget().CreateLVWidgetFromXMLByLaeblItem(list, popup->findByName<engine::Text>(picker.itemTemplate),
                                                       picker.file);
    std::weak_ptr<void> self = weak_from_this();
    list->setSelectCallback([self, this, paper](engine::ListView*, int index) {
        if (self.expired()) return;
        pages::playClick();
        if (paper)
            PickPaper(index);
        else
            PickQuestion(index);
    });
}

namespace {
std::string itemText(const engine::Weak<engine::Widget>& popup, const char* listName, int index) {
    auto* list = popup ? popup->findByName<engine::ListView>(listName) : nullptr;
    auto* item = list ? dynamic_cast<engine::Text*>(list->item(index)) : nullptr;
    return item ? item->string() : std::string();
}
}  // namespace

void CLoadSecPwdPage::PickPaper(int index) {
    const std::string text = itemText(paperList_, kPaperPicker.list, index);
    if (text.empty()) return;
    paperIndex_ = index;
    if (auto* label = paperLabel_.get()) label->setString(text);
    if (engine::Widget* popup = paperList_.get()) popup->setVisible(false);
}

void CLoadSecPwdPage::PickQuestion(int index) {
    const std::string text = itemText(questionList_, kQuestionPicker.list, index);
    if (text.empty()) return;
    questionIndex_ = index;
    if (auto* label = questionLabel_.get()) label->setString(text);
    if (engine::Widget* popup = questionList_.get()) popup->setVisible(false);
}

void CLoadSecPwdPage::SetLayoutVisible(bool visible) {
    if (engine::Widget* panel = panel_.get()) panel->setVisible(visible);
}

void CLoadSecPwdPage::UpdatePageData() {
    const bool has = hasSecondPassword();
    if (engine::Widget* button = createButton_.get()) button->setVisible(!has);
    if (engine::Widget* button = alterButton_.get()) button->setVisible(has);
}

void CLoadSecPwdPage::ClearPageInputData() {
    for (const auto& box : boxes_)
        if (engine::EditBox* each = box.get()) each->setString("");
    paperIndex_ = questionIndex_ = SecPwdForm::kNotPicked;
    CGameApp& game = *CGameApp::Inst();
    if (auto* label = paperLabel_.get()) label->setString(game.GetClue(kPaperPicker.resetClue));
    if (auto* label = questionLabel_.get()) label->setString(game.GetClue(kQuestionPicker.resetClue));
}

void CLoadSecPwdPage::CloseIME() {
    for (const auto& box : boxes_)
        if (engine::EditBox* each = box.get()) each->detach();
}

std::string CLoadSecPwdPage::TextOf(Box box) const {
    const engine::EditBox* each = boxes_[box].get();
    return each ? each->string() : std::string();
}

CGameApp::STRegSecPwd CLoadSecPwdPage::Form() const {
    CGameApp::STRegSecPwd form;
    form.strPassword = gbkOrSame(TextOf(Box_Password));
    form.strConfirm = gbkOrSame(TextOf(Box_Again));
    if (paperIndex_ != SecPwdForm::kNotPicked && paperLabel_) form.strPaperKind = gbkOrSame(paperLabel_->string());
    form.strPaperNo = gbkOrSame(TextOf(Box_PaperNo));
    if (questionIndex_ != SecPwdForm::kNotPicked && questionLabel_)
        form.strQuestion = gbkOrSame(questionLabel_->string());
    form.strAnswerText = gbkOrSame(TextOf(Box_Answer));
    return form;
}

const char* CLoadSecPwdPage::ClueOf(SecPwdFault fault) {
    for (const auto& [each, clue] : kFaultClues)
        if (each == fault) return clue;
    return nullptr;
}

void CLoadSecPwdPage::CallBtnSubmit(int tag) {
    const CGameApp::STRegSecPwd form = Form();
    const SecPwdForm checked{form.strPassword, form.strConfirm, paperIndex_,
                             form.strPaperNo,  questionIndex_,  form.strAnswerText};
    if (const char* clue = ClueOf(CheckSecPwdForm(checked, CbRegCheck::Instance()))) {
        legacy_account::showClue(clue);
        return;
    }
    CloseIME();
    legacy_account::busy(true);
    if (tag == kCreateTag)
        CGameApp::Inst()->SendRegSecPwdReq(form);
    else
        CGameApp::Inst()->SendAlterSecPwdReq(form);
}

void CLoadSecPwdPage::OnCreateReply(engine::CustomEvent* event) {
    legacy_account::busy(false);
    const auto* result = legacy_account::payloadOf<std::int8_t>(event);
    if (result == nullptr) return;
    pages::showMessage(*result == 0 ? "msgOptionSuccess" : "msgOptionFailed");
    ClearPageInputData();
    UpdatePageData();
}

void CLoadSecPwdPage::OnAlterReply(engine::CustomEvent* event) {
    legacy_account::busy(false);
    const auto* result = legacy_account::payloadOf<std::int8_t>(event);
    if (result == nullptr) return;
    pages::showMessage(pages::keyFor(kAlterResults, *result, "msgOptionFailed"));
    ClearPageInputData();
    UpdatePageData();
}
