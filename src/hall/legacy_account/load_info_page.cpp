#include "hall/legacy_account/load_info_page.h"

#include <array>

#include <fmt/format.h>

#include "core/game_app.h"
#include "core/sound/play_sound.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget.h"
#include "protocol/account_records.h"

namespace {
constexpr const char* kPanel = "Panel_Xinxi";
constexpr const char* kHead = "Image_touxiangkuang";
constexpr const char* kHiddenBoxImage = "Image_shurukuang";
constexpr const char* kNickname = "TextField_nicheng";
constexpr const char* kUserId = "AtlasLabel_ID";
constexpr const char* kMale = "CheckBox_xingbienan";
constexpr const char* kFemale = "CheckBox_xingbienv";
constexpr const char* kGold = "AtlasLabel_youxidou";
constexpr const char* kIngots = "AtlasLabel_atlasGold";
constexpr const char* kRecharge = "Button_chongzhi";
constexpr const char* kRecord = "TextField_zhanji";
constexpr const char* kSave = "Button_baocunxiugai";

constexpr int kFirstHead = 1;
constexpr int kLastHead = 10;
constexpr int kFallbackHead = 0;
constexpr double kPercent = 100.0;

constexpr std::array<pages::ResultText, 3> kNicknameResults = {
    {{0, "msgOptionSuccess"}, {1, "msgNickNameExist"}, {2, "msgNickNameError"}}};

std::string headPicture(int head) {
    return fmt::format("avatar/{}.jpg", head >= kFirstHead && head <= kLastHead ? head : kFallbackHead);
}

}  // namespace

std::shared_ptr<CLoadInfoPage> CLoadInfoPage::Create(engine::Widget* layout) {
    auto page = std::make_shared<CLoadInfoPage>();
    return page->SeekChildrenFromRootLayout(layout) ? page : nullptr;
}

bool CLoadInfoPage::SeekChildrenFromRootLayout(engine::Widget* layout) {
    engine::Widget* panel = layout ? layout->findByName(kPanel) : nullptr;
    auto* nickname = panel ? panel->findByName<engine::TextField>(kNickname) : nullptr;
    if (nickname == nullptr) return false;
    panel_ = panel;
    panel->setVisible(true);
    nickname_ = nickname;
    head_ = panel->findByName<engine::ImageView>(kHead);
    // The box over the input's picture takes nothing: the nickname is typed into the field itself.
    if (engine::EditBox* box = CreateEditBox(panel->findByName<engine::ImageView>(kHiddenBoxImage))) {
        box->setInputMode(engine::InputMode::Numeric);
        box->setMaxLength(kHiddenBoxLength);
        box->setVisible(false);
        hiddenBox_ = box;
    }
    userId_ = panel->findByName<engine::AtlasText>(kUserId);
    gold_ = panel->findByName<engine::AtlasText>(kGold);
    ingots_ = panel->findByName<engine::AtlasText>(kIngots);
    if (auto* ingots = ingots_.get()) ingots->setTag(Tag_Gold);
    if (engine::Widget* recharge = panel->findByName(kRecharge)) {
        recharge->setTag(Tag_Recharge);
        recharge->setVisible(false);
    }
    record_ = panel->findByName<engine::TextField>(kRecord);
    if (auto* record = record_.get()) record->setTouchEnabled(false);

    std::weak_ptr<void> self = weak_from_this();
    auto* male = panel->findByName<engine::CheckBox>(kMale);
    auto* female = panel->findByName<engine::CheckBox>(kFemale);
    if (male && female) {
        male->setTag(Tag_Male);
        female->setTag(Tag_Female);
    }
    // The sex goes with the nickname when the player saves.
    sex_.bind(male, female, true, [](engine::CheckBox*) { return true; });
    if (engine::Widget* save = panel->findByName(kSave)) {
        save->setTouchEnabled(true);
        save->setClickCallback([self, this](engine::Widget*) {
            if (self.expired()) return;
            CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
            CallBtnChangeAttr();
        });
    }
    listeners_.listen(EvtRefreshNickname, [this](engine::CustomEvent* event) { OnNicknameReply(event); });
    UpdatePageData();
    return true;
}

void CLoadInfoPage::SetLayoutVisible(bool visible) {
    if (engine::Widget* panel = panel_.get()) panel->setVisible(visible);
}

void CLoadInfoPage::ChooseSex(int sex) {
    sex_.select(sex == 0);
}

int CLoadInfoPage::ChosenSex() const {
    return sex_.second() != nullptr && !sex_.isFirstSelected() ? 1 : 0;
}

std::string CLoadInfoPage::RecordText(int wins, int losses, int draws) {
    CGameApp& game = *CGameApp::Inst();
    const std::string win = game.GetClue("strWin");
    const std::string lose = game.GetClue("strLose");
    const std::string draw = game.GetClue("strDraw");
    if (wins <= 0) return fmt::format("0{}/{}{}/{}{} (0.0%)", win, losses, lose, draws, draw);
    if (losses <= 0 && draws <= 0) return fmt::format("{}{}/{}{}/0{} (100.0%)", wins, win, 0, lose, draw);
    const double rate = kPercent * wins / (static_cast<double>(wins) + losses + draws);
    return fmt::format("{}{}/{}{}/{}{} ({:.1f}%)", wins, win, losses, lose, draws, draw, rate);
}

void CLoadInfoPage::UpdatePageData() {
    CGameApp& game = *CGameApp::Inst();
    const Varnesk::stLobbyUser& user = game.lobbyUser;
    if (auto* head = head_.get()) head->loadPicture(headPicture(user.wHeadID));
    if (auto* nickname = nickname_.get()) nickname->setString(user.strNickName);
    if (auto* id = userId_.get()) id->setString(std::to_string(user.nUserID));
    ChooseSex(user.bySex == 0 ? 0 : 1);
    if (auto* gold = gold_.get()) gold->setString(fmt::format("{}", user.llGold));
    if (auto* ingots = ingots_.get()) ingots->setString(fmt::format("{}", game.llIngot));
    if (auto* record = record_.get()) record->setString(RecordText(game.nWinCount, game.nLoseCount, game.nDrawCount));
}

void CLoadInfoPage::CloseIME() {
    if (auto* nickname = nickname_.get()) nickname->detach();
    if (auto* box = hiddenBox_.get()) box->detach();
}

void CLoadInfoPage::CallBtnChangeAttr() {
    CGameApp& game = *CGameApp::Inst();
    if (game.getbGuest()) {
        legacy_account::showClue("strGuestForbidAlter");
        return;
    }
    const std::string typed = nickname_ ? nickname_->string() : std::string();
    if (typed.empty()) {
        legacy_account::showClue("strNickNameNotInput");
        return;
    }
    const Varnesk::stLobbyUser& user = game.lobbyUser;
    const int sex = ChosenSex();
    if (sex == (user.bySex == 0 ? 0 : 1) && typed == user.strNickName) return;
    CloseIME();
    legacy_account::busy(true);
    game.ChangeNickName(static_cast<char>(sex), static_cast<short>(user.wHeadID), typed);
}

void CLoadInfoPage::OnNicknameReply(engine::CustomEvent* event) {
    legacy_account::busy(false);
    const auto* reply = legacy_account::payloadOf<Varnesk::SC_CHANGE_NICKNAME_ACK>(event);
    if (reply == nullptr) return;
    if (const char* key = pages::keyFor(kNicknameResults, reply->byResult, nullptr)) pages::showMessage(key);
    UpdatePageData();
}
