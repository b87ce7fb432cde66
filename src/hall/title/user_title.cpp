/*
 * Drives the title bar of the hall and room screens: head picture, name, gold, and the back,
 * details, settings and task buttons. InitUI keeps the layout weakly, fills in the user's data and
 * sets the taps; ListenEvent then has the data filled in again at each currency update. What a
 * button does depends in part on m_mode, since leaving a room takes an extra step before the next
 * screen. The listener handles are kept in m_handles until RemoveListener or the destructor gives
 * them back.
 */
#include "hall/title/user_title.h"

#include <fmt/format.h>

#include "activities/tasks/task.h"
#include "activities/tasks/task_data.h"
#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/settings_panel/set_mod.h"
#include "core/sound/play_sound.h"
#include "engine/render/clipping_node.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "hall/account/individual.h"
#include "hall/home/hall_game_list_scene.h"
#include "platform/text_convert.h"

namespace {

constexpr float kHeadAlphaThreshold = 0.05f;
constexpr float kStencilScale = 0.93f;
constexpr const char* kStencil = "avatar/stencil.png";

void playButtonSound() {
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
}

constexpr float kHallFadeSeconds = 0.2f;

/// The hall, opened on its personal tab, where the player's details are.
void openPersonalTab() {
    CHallGameListScene* hall = CHallGameListScene::Create();
    // Without a hall the running scene, the message flag and the popup direction stay as they are.
    if (hall == nullptr) return;
    hall->OpenPersonalTab();
    engine::Director::instance().replaceScene(hall, {kHallFadeSeconds, engine::Color3B::black()});
    CGameApp::Inst()->setMsgProcReady(false);
    CPopupBox::GetInst().eDirection = CPopupBox::Direction_Ver;
}

}  // namespace

// The listener's callback holds a plain pointer to this object, so it must be gone before the
// object is.
CUserTitle::~CUserTitle() {
    RemoveListener();
}

// Without a layout or its settings panel nothing is wired; any other missing widget is just
// skipped.
void CUserTitle::InitUI(engine::Widget* layout) {
    if (layout == nullptr) return;
    m_layout = layout;
    engine::Widget* holder = layout->findByName("Panel_Set");
    if (holder == nullptr) return;
    // Set before FillDataToUI, which returns at once while either the layout or this holder is
    // missing.
    m_settingsHolder = holder;
    holder->setLocalZOrder(kSettingsZOrder);

    if (engine::Widget* back = layout->findByName("Button_btnBack"))
        back->setClickCallback([this](engine::Widget*) { OnBack(); });
    FillDataToUI();
    if (engine::Widget* info = layout->findByName("Button_userAttr"))
        info->setClickCallback([this](engine::Widget*) { OnUserAttr(); });
    if (engine::Widget* settings = layout->findByName("Button_Set"))
        settings->setClickCallback([](engine::Widget*) {
            playButtonSound();
            CSetMod& panel = CSetMod::GetInst();
            panel.SetUIVisible(!panel.GetUIIsVisible());
        });
    if (engine::Widget* task = layout->findByName("Button_task")) {
        // Starts hidden in the lobby; SetBtnTaskVisible can change that later.
        task->setVisible(m_mode != Mode_Lobby);
        task->setClickCallback([](engine::Widget*) { OnTaskButton(); });
    }
}

// A tap closes an open panel, opens it when there is task progress to show, and otherwise brings
// up a notice with one button.
void CUserTitle::OnTaskButton() {
    playButtonSound();
    CTask* panel = CTask::GetInst();
    if (panel->GetUIIsVisible()) {
        panel->SetUIVisible(false);
        return;
    }
    if (!CTaskData::GetInst()->TaskProgress().empty()) {
        panel->SetUIVisible(true);
        panel->UpdateTaskList();
        return;
    }
    CGameApp* app = CGameApp::Inst();
    PopupLayer::CreatePopupLayerOneBtn(engine::Director::instance().runningScene(), app->GetClueTitle(),
                                       app->GetClue("strFinishAllTasts"), 0, 0);
}

// Also runs from the currency event, possibly after the layout is gone, hence the check of both
// weak references.
void CUserTitle::FillDataToUI() {
    engine::Widget* layout = m_layout.get();
    if (layout == nullptr || !m_settingsHolder) return;
    const Varnesk::stLobbyUser me = CIndividual::Instance()->GetMyUserData();
    // The id is narrowed to a signed short, so 65535 becomes -1 and GetHeadIconID answers with the
    // default picture.
    if (auto* head = layout->findByName<engine::Button>("Button_touxiang"))
        ClipHead(head, GetHeadIconID(static_cast<short>(me.wHeadID)));
    if (auto* name = layout->findByName<engine::TextField>("TextField_Name")) name->setString(ToUTF8(me.strNickName));
    if (auto* gold = layout->findByName<engine::AtlasText>("AtlasLabel_Youxidou"))
        gold->setString(fmt::format("{}", me.llGold));
}

void CUserTitle::SetBtnTaskVisible(bool visible) {
    if (engine::Widget* layout = m_layout.get())
        if (engine::Widget* task = layout->findByName("Button_task")) task->setVisible(visible);
}

// Each call adds one more listener, so a second call without RemoveListener would refill the bar
// twice per event.
void CUserTitle::ListenEvent() {
    m_handles.push_back(
        CMsgRegister::GetInst()->ListenEvent(EvtCurrencyUpdated, [this](engine::CustomEvent*) { FillDataToUI(); }));
}

void CUserTitle::RemoveListener() {
    for (const std::uint64_t handle : m_handles)
        CMsgRegister::GetInst()->RemoveListen(handle);
    // Emptied so that the destructor, running after an earlier call, does not remove the same
    // handles again.
    m_handles.clear();
}

// Ids outside the known range fall back to picture 0, so the name built below always carries an id
// within it.
std::string CUserTitle::GetHeadIconID(short id) {
    if (id < kFirstHeadId || id > kLastHeadId) return "avatar/0.jpg";
    return fmt::format("avatar/{}.jpg", id);
}

// Lays a copy of the button, showing the head picture, over the original and cuts it to the
// stencil's shape.
void CUserTitle::ClipHead(engine::Button* button, const std::string& file) {
    if (button == nullptr) return;
    auto* head = static_cast<engine::Button*>(button->clone());
    head->loadPictures(file, file, {});
    head->setPosition(0, 0);
    head->setTouchEnabled(false);  // the touch belongs to the button underneath
    auto* stencil = engine::Sprite::create(kStencil);
    if (stencil != nullptr) stencil->setScale(kStencilScale);
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(kHeadAlphaThreshold);
    const engine::Size size = button->contentSize();
    // Centres the clip on the button: a size of 100 by 80 puts it at 50, 40. The copy sits at 0, 0
    // inside the clip and the stencil shares that origin.
    clip->setPosition(size.width / 2, size.height / 2);
    clip->addChild(head);
    button->addChild(clip, 0);
}

// The hold layer goes up first, as the change of screen follows. From a room the way leads to the
// lobby, and from the lobby to the hall's game list.
void CUserTitle::OnBack() {
    playButtonSound();
    CGameApp* app = CGameApp::Inst();
    app->ShowHoldOn(m_layout.get(), true);
    if (m_mode != Mode_Lobby) {
        // The room is left before the lobby is entered.
        app->QuitRoom();
        app->EnterLobby();
        return;
    }
    app->EnterHallGameListUI();
}

void CUserTitle::OnUserAttr() {
    playButtonSound();
    // The player's details live on the hall's personal tab: leave the room first so that no game connection is
    // left open behind the hall.
    CGameApp* app = CGameApp::Inst();
    app->ShowHoldOn(m_layout.get(), true);
    if (m_mode == Mode_Room) app->QuitRoom();
    openPersonalTab();
}
