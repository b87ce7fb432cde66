/*
 * Runs the profile form: head picture, nickname, gender and two balances. Each edit follows one
 * path: a handler sends a request holding gender, head and nickname together, with the unedited
 * ones taken from the current user record, and puts up the busy overlay. OnReply takes the overlay
 * down, shows the result and, on success, refills the form from that record. Text is UTF-8 in the
 * widgets and GBK in the requests, and nickname limits count GBK bytes. Replies are heard only
 * between onEnter and onExit.
 */
#include "hall/personal/attribute_control_layer.h"

#include <fmt/format.h>

#include "engine/render/sprite.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_input.h"
#include "hall/account/individual.h"
#include "hall/login/reg_control_layer.h"
#include "hall/personal/individual_control_layer.h"
#include "platform/text_convert.h"
#include "protocol/account_records.h"

namespace {

// A result missing from this table gets no message, since OnReply looks it up with a null
// fallback.
constexpr pages::ResultText kProfileResults[] = {
    {0, "msgOptionSuccess"}, {1, "msgNickNameExist"}, {2, "msgNickNameError"}};

/// The nickname as the servers store it; a text that does not convert goes as it is.
std::string toGbk(const std::string& utf8) {
    std::string gbk = UTF8ToMultiByte(utf8);
    // An empty text takes the same branch and stays empty, so a length check sees 0 bytes.
    return gbk.empty() ? utf8 : gbk;
}

/// The longest start of a UTF-8 text whose GBK form has at most `limit` bytes.
std::string cutToGbkBytes(const std::string& utf8, std::size_t limit) {
    std::string kept;
    std::size_t at = 0;
    while (at < utf8.size()) {
        // The lead byte tells how many bytes the character takes, so the cut falls between
        // characters and never inside one.
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        const std::string next = kept + utf8.substr(at, length);
        // A Chinese character usually takes 3 bytes in UTF-8 but 2 in GBK. With a limit of 4, a
        // Latin letter and two such characters measure 1, 3 and then 5, so the last one is
        // dropped. A start that does not convert is measured by its UTF-8 bytes, as toGbk returns
        // it unchanged.
        if (toGbk(next).size() > limit) break;
        kept = next;
        // May step past the end when the last character is incomplete; substr has already
        // shortened that piece, and the loop ends.
        at += length;
    }
    return kept;
}

}  // namespace

CAttributeControlLayer* CAttributeControlLayer::CreateControlMediator(engine::Widget* layout,
                                                                      CIndividualControlLayer* owner) {
    auto* layer = engine::make<CAttributeControlLayer>();
    return layer->init(layout, owner) ? layer : nullptr;
}

bool CAttributeControlLayer::init(engine::Widget* layout, CIndividualControlLayer* owner) {
    engine::Widget* panel = layout != nullptr ? layout->findByName("Panel_Attribute") : nullptr;
    if (panel == nullptr) return false;
    m_owner = owner;
    m_layout = layout;
    m_panel = panel;
    // Uses m_panel without a test, so it has to follow the assignment above. From here on a
    // missing widget no longer makes init fail.
    if (!InitChooser()) return false;

    if (auto* frame = panel->findByName<engine::ImageView>("Image_Touxiangkuang")) {
        m_headFrame = frame;
        pages::onTap(panel, "Image_Touxiangkuang", [this] { OpenChooser(); });
    }
    m_nudge.setPanel(panel);
    if (auto* hidden = panel->findByName<engine::TextField>("TextField_nicheng")) {
        hidden->setVisible(false);
        m_nudge.watch(hidden, false, [](const std::string& text) { return cutToGbkBytes(text, kNicknameMaxBytes); });
    }
    CUIWidgetFactory::FormBox form;
    form.placeholderKey = "editBox_Holder_NickName";
    if (engine::EditBox* box = pages::formBoxOver(panel, "Image_shurukuang", form)) {
        m_nickname = box;
        // Trims the text as it is typed; OnSaveNickname still checks both limits before sending.
        m_nudge.watch(box, false, [](const std::string& text) { return cutToGbkBytes(text, kNicknameMaxBytes); });
    }
    // The starting choice is a placeholder until FillDataToUI selects the user's own gender.
    m_gender.bind(panel->findByName<engine::CheckBox>("CheckBox_xingbienan"),
                  panel->findByName<engine::CheckBox>("CheckBox_xingbienv"), true,
                  [this](engine::CheckBox*) { return OnGenderChanged(); });
    pages::onTap(panel, "Button_back", [this] {
        if (CIndividualControlLayer* each = m_owner.get()) each->ReturnToRoot();
    });
    pages::onTap(panel, "Button_baocunxiugai", [this] { OnSaveNickname(); });
    return true;
}

bool CAttributeControlLayer::InitChooser() {
    engine::Widget* panel = m_panel.get();
    engine::Widget* chooser = panel->findByName("Panel_SelectAvatar");
    // A layout without a chooser is accepted, but a chooser that lacks its mark or its accept
    // button makes init fail.
    if (chooser == nullptr) return true;
    m_chooser = chooser;
    chooser->setVisible(false);
    chooser->setTouchEnabled(true);
    // A tap on the chooser itself closes it and sends nothing; the picked head is dropped at the
    // next opening.
    chooser->setClickCallback([this](engine::Widget*) {
        if (engine::Widget* each = m_chooser.get()) each->setVisible(false);
    });
    auto* list = chooser->findByName<engine::ListView>("ListView_Avatar");
    engine::Widget* mark = chooser->findByName("Image_AvatarSelected");
    if (mark == nullptr || chooser->findByName("Button_Accept") == nullptr) return false;
    mark->setVisible(false);
    if (list != nullptr) {
        for (int n = 1; n <= kHeadCount; ++n) {
            const std::string picture = CIndividualControlLayer::GetHeadIcon(static_cast<short>(n));
            engine::ImageView* head = engine::ImageView::create(picture);
            if (head == nullptr) continue;
            // The head and its mark carry the same number on two tag bases. OnHeadPicked gets from
            // one to the other by adding kMarkTagOffset, so that constant must equal the distance
            // between the bases.
            head->setTag(kHeadTagBase + n);
            head->setTouchEnabled(true);
            // Each head gets its own hidden copy of the mark, so showing a choice only switches
            // visibility. The original stays hidden as the template.
            engine::Widget* copy = mark->clone();
            copy->setName(picture);
            copy->setVisible(false);
            copy->setTag(kMarkTagBase + n);
            head->addChild(copy, kMarkZOrder);
            // Head n goes to index n - 1, which is why OnHeadPicked adds 1 to the index.
            list->insertItem(head, n - 1);
        }
        list->setSelectCallback([this](engine::ListView*, int index) {
            pages::playClick();
            OnHeadPicked(index);
        });
    }
    pages::onTap(chooser, "Button_Accept", [this] { OnAccept(); });
    return true;
}

void CAttributeControlLayer::OpenChooser() {
    if (engine::Widget* mark = m_shownMark.get()) mark->setVisible(false);
    m_shownMark = nullptr;
    // Starts from the user's present head, so accepting without a pick sends the same head again.
    // No mark is shown until a head is picked.
    m_chosenHead = static_cast<short>(CIndividual::Instance()->GetMyUserData().wHeadID);
    if (engine::Widget* chooser = m_chooser.get()) chooser->setVisible(true);
}

void CAttributeControlLayer::OnHeadPicked(int index) {
    engine::Widget* chooser = m_chooser.get();
    auto* list = chooser != nullptr ? chooser->findByName<engine::ListView>("ListView_Avatar") : nullptr;
    engine::Widget* item = list != nullptr ? list->item(index) : nullptr;
    if (item == nullptr) return;
    m_chosenHead = static_cast<short>(index + 1);
    auto* mark = dynamic_cast<engine::Widget*>(item->childByTag(item->tag() + kMarkTagOffset));
    // The old mark is hidden before the new one is shown. When the same head is picked twice they
    // are one widget, and the reverse order would leave it hidden.
    if (engine::Widget* previous = m_shownMark.get()) previous->setVisible(false);
    m_shownMark = mark;
    if (mark != nullptr) {
        mark->setPosition(item->contentSize().width / 2, kMarkDrop);
        mark->setVisible(true);
    }
}

void CAttributeControlLayer::OnAccept() {
    CIndividual* me = CIndividual::Instance();
    if (me->IsGuest()) {
        pages::showMessage("msgGuestForbidAlter");
        // Puts the form back to the user's data, which also resets m_chosenHead to the present
        // head.
        Refill();
        return;
    }
    const Varnesk::stLobbyUser user = me->GetMyUserData();
    pages::busy(m_owner ? m_owner->GetLayHallRoot() : nullptr, true);
    // The stored nickname goes through UTF-8 and back to GBK, so that it is sent in the same form
    // as a newly typed one.
    me->ReqModifyUserInfo(static_cast<char>(user.bySex), m_chosenHead, toGbk(ToUTF8(user.strNickName)));
    if (engine::Widget* chooser = m_chooser.get()) chooser->setVisible(false);
}

bool CAttributeControlLayer::OnGenderChanged() {
    CIndividual* me = CIndividual::Instance();
    const Varnesk::stLobbyUser user = me->GetMyUserData();
    // The first box stands for 0 and the second for 1, matching the test against 0 in
    // FillDataToUI.
    const std::uint8_t gender = m_gender.isFirstSelected() ? 0 : 1;
    if (gender != user.bySex) {
        pages::busy(m_owner ? m_owner->GetLayHallRoot() : nullptr, true);
        me->ReqModifyUserInfo(static_cast<char>(gender), static_cast<short>(user.wHeadID),
                              toGbk(ToUTF8(user.strNickName)));
    }
    // Returning true keeps the new choice on screen while the request is under way; the pair would
    // undo it on false.
    return true;
}

void CAttributeControlLayer::OnSaveNickname() {
    CIndividual* me = CIndividual::Instance();
    if (me->IsGuest()) {
        pages::showMessage("msgGuestForbidAlter");
        Refill();
        return;
    }
    const std::string typed = pages::textOf(m_nickname);
    const std::string gbk = toGbk(typed);
    // Both limits are inclusive and count GBK bytes: three Chinese characters usually count as 6,
    // not the 9 they take in UTF-8.
    if (gbk.size() < kNicknameMinBytes || gbk.size() > kNicknameMaxBytes) {
        pages::showMessage("msgNickNameLengthError");
        return;
    }
    const Varnesk::stLobbyUser user = me->GetMyUserData();
    // An unchanged name ends here without a request, a message or the overlay.
    if (typed == ToUTF8(user.strNickName)) return;
    pages::busy(m_owner ? m_owner->GetLayHallRoot() : nullptr, true);
    me->ReqModifyUserInfo(static_cast<char>(user.bySex), static_cast<short>(user.wHeadID), gbk);
}

void CAttributeControlLayer::OnReply(const void* payload) {
    // Done before the payload is looked at, so even an empty or unknown reply frees the screen.
    pages::busy(m_owner ? m_owner->GetLayHallRoot() : nullptr, false);
    if (payload == nullptr) return;
    const auto& reply = *static_cast<const Varnesk::SC_CHANGE_NICKNAME_ACK*>(payload);
    const char* key = pages::keyFor(kProfileResults, reply.byResult, nullptr);
    if (key == nullptr) return;
    pages::showMessage(key);
    // After a refusal the typed nickname stays in the box, so the player can correct it.
    if (reply.byResult == 0) Refill();
}

void CAttributeControlLayer::Refill() {
    FillDataToUI(CIndividual::Instance()->GetMyUserData());
}

void CAttributeControlLayer::FillDataToUI(const Varnesk::stLobbyUser& user) {
    engine::Widget* panel = m_panel.get();
    if (panel == nullptr) return;
    m_chosenHead = static_cast<short>(user.wHeadID);
    pages::showHead(m_headFrame.get(), CIndividualControlLayer::GetHeadIcon(static_cast<short>(user.wHeadID)),
                    CIndividualControlLayer::kHeadScale);
    if (engine::EditBox* box = m_nickname.get()) box->setString(ToUTF8(user.strNickName));
    // select reports to nobody, so filling the form does not run OnGenderChanged and sends no
    // request.
    m_gender.select(user.bySex == 0);
    if (auto* gold = panel->findByName<engine::AtlasText>("AtlasLabel_youxidou"))
        gold->setString(fmt::format("{}", user.llGold));
    if (auto* ingot = panel->findByName<engine::AtlasText>("AtlasLabel_Yuanbao"))
        ingot->setString(fmt::format("{}", CIndividual::Instance()->GetMyIngot()));
}

void CAttributeControlLayer::SetLayVisible(bool visible) {
    if (engine::Widget* panel = m_panel.get()) panel->setVisible(true);
    // A chooser left open by the back key does not greet the next visit.
    if (engine::Widget* chooser = m_chooser.get()) chooser->setVisible(false);
    // Each showing reloads the fields, so a nickname typed earlier but not saved is replaced by
    // the stored one.
    if (visible) Refill();
}

void CAttributeControlLayer::CloseIME() {
    engine::TextField* focused = engine::TextInput::focused();
    // Only this form's own box gives up the focus; typing in another field goes on. The null test
    // matters, because with no focus and no box the two pointers would compare equal.
    if (focused != nullptr && focused == m_nickname.get()) engine::TextInput::blur();
}

void CAttributeControlLayer::onEnter() {
    engine::Layer::onEnter();
    m_listeners.listen(EvtRefreshNickname, [this](engine::CustomEvent* event) { OnReply(event->data()); });
}

void CAttributeControlLayer::onExit() {
    // Ends the listener whose callback captures this; onEnter registers it anew.
    m_listeners.clear();
    engine::Layer::onExit();
}
