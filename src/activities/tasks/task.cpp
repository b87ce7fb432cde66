/*
 * Drives the task widgets of a scene's layout from the progress kept in CTaskData. `InitUI` has to
 * come first: it looks the widgets up by name, sets their starting state and wires the touches.
 * After that the events taken in `ListenTaskMsg` make the refresh methods read the store again. A
 * claim runs from a row's button through `CallBtnFinish`, which closes the list, puts up the
 * hold-on and sends the request, to `OnAwardResult`, which takes the hold-on down and shows a
 * toast or a message box. Widgets are held weakly and fetched again on each call, because their
 * scene can go between two events.
 */
#include "activities/tasks/task.h"

#include <fmt/format.h>

#include "activities/tasks/task_data.h"
#include "core/effects/ui_action_effect.h"
#include "core/game_app.h"
#include "core/popups/popup_box.h"
#include "core/sound/play_sound.h"
#include "core/support/text_format.h"
#include "engine/actions/actions.h"
#include "engine/render/particles.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace {

constexpr float kBlinkSeconds = 0.5f;
constexpr float kPopOutSeconds = 0.2f;
constexpr float kParticleLife = 5.0f;
constexpr float kToastFontSize = 30;
constexpr engine::Color4B kToastColour{255, 255, 0, 255};
// The braces take the burst's number, 1 to `kParticleCount`, so with a count of 6 the files
// zhixue_1 to zhixue_6 are loaded.
constexpr const char* kParticleFile = "Game/zhixue_{}.plist";
/// How far above the list panel the holder sits that is raised with its parent.
constexpr int kHolderLevels = 3;
// During a hand the strip sits small in the corner between the left seat's sets and the top wall, clear of every
// river, of the top seat's shown discard and of the bulletin strip along the top edge.
constexpr engine::Vec2 kPlayingStripPosition{306, 528};
constexpr float kPlayingStripScale = 0.5f;

void playButtonSound() {
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
}

CTaskData& data() {
    return *CTaskData::GetInst();
}

/// Ends a touch with an action: the scenes' layouts wire their buttons through this.
void onTouchEnded(engine::Widget* widget, std::function<void(engine::Widget*)> action) {
    // Clearing the old listeners first leaves one action per widget, so wiring the same widget
    // again replaces its action instead of running two on one touch. A null widget is skipped,
    // which lets a layout leave a button out.
    if (widget == nullptr) return;
    widget->setTouchEnabled(true);
    widget->clearTouchListeners();
    widget->addTouchListener([action = std::move(action)](engine::Widget* sender, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) action(sender);
    });
}

// Climbs one parent per level and stops early at the root, so a tree with fewer levels gives null
// rather than its topmost node.
engine::Node* ancestor(engine::Node* node, int levels) {
    for (int i = 0; i < levels && node != nullptr; ++i)
        node = node->parent();
    return node;
}

}  // namespace

CTask* CTask::GetInst() {
    static CTask instance;
    return &instance;
}

// The hubs may be gone by the end of the process, so the listeners are left to them.
CTask::~CTask() = default;

engine::Widget* CTask::find(const char* name) const {
    engine::Widget* layout = m_layout.get();
    return layout != nullptr ? layout->findByName(name) : nullptr;
}

// A name the layout does not have is passed over silently, so the same calls serve layouts with
// different sets of widgets.
void CTask::setShown(const char* name, bool visible) const {
    if (engine::Widget* widget = find(name)) widget->setVisible(visible);
}

// A local z order ranks a node only among its siblings. Raising the widget itself would not bring
// it over other branches of the scene, so the two holders above it are moved instead.
void CTask::raiseHolders(engine::Widget* node, int z) {
    if (node == nullptr) return;
    if (engine::Node* parent = node->parent()) parent->setLocalZOrder(z);
    if (engine::Node* holder = ancestor(node, kHolderLevels)) holder->setLocalZOrder(z);
}

// Set-up -------------------------------------------------------------------------------------------------------

void CTask::InitUI(engine::Widget* layout) {
    if (layout == nullptr) return;
    m_layout = layout;
    m_layFunc = layout->findByName("Panel_layFunc");
    // The bias is added to the position the bar already has, so the layout must be fresh: with a
    // bias of 40, a bar at x 100 goes to 140, and a second `InitUI` on the same layout would take
    // it to 180.
    if (engine::Widget* func = m_layFunc.get())
        func->setPosition(func->position() +
                          engine::Vec2{static_cast<float>(CGameApp::Inst()->gethorizontalBias()), 0});

    for (const char* name : {"Button_taskBox_on", "Button_taskBox_off"}) {
        auto* box = layout->findByName<engine::Button>(name);
        if (box == nullptr) continue;
        box->setPressedZoom(true);
        // The list is shown before it is filled; `UpdateTaskList` rebuilds the rows from the store
        // at each opening, so progress that came in while it was closed is included.
        onTouchEnded(box, [this](engine::Widget*) {
            playButtonSound();
            SetUIVisible(true);
            UpdateTaskList();
            if (engine::Widget* root = m_layout.get()) root->setVisible(true);
        });
    }

    m_taskMsg = layout->findByName("Image_taskMsg");
    engine::Widget* strip = m_taskMsg.get();
    // The strip's place is chosen only here, from the state at this moment. A scene must therefore
    // set `userState` before it calls `InitUI`; a later change to Gaming does not move or shrink
    // the strip.
    if (strip != nullptr && userState == UserState_Gaming) {
        strip->setPosition(kPlayingStripPosition);
        strip->setScale(kPlayingStripScale);
    }
    m_labelAward = strip != nullptr ? strip->findByName<engine::Text>("Label_labelAward") : nullptr;
    m_labelTask = strip != nullptr ? strip->findByName<engine::Text>("Label_labelTask") : nullptr;
    m_light = layout->findByName("Image_taskLight");
    for (const char* name : {"Image_taskLight", "Image_taskFinishHint", "Image_taskItem"})
        setShown(name, false);

    m_hintPanel = layout->findByName("Panel_taskFinsishHint");
    if (engine::Widget* hint = m_hintPanel.get()) {
        hint->setVisible(false);
        // A tap on the toast's panel plays the hide effect and puts the holders back to the low z
        // order, undoing what `ShowFinsihTaskToast` raised.
        onTouchEnded(hint, [this](engine::Widget* panel) {
            CUIActionEffect::PlayFinsihTask(CUIActionEffect::PopState_Hide, find("Image_taskFinishHint"));
            raiseHolders(panel, kHiddenZOrder);
        });
    }

    m_layTask = layout->findByName("Panel_layTask");
    // These may still point into the previous layout. The frame is found again just below, the
    // list and the row template only at the next `UpdateTaskList`.
    m_listFrame = nullptr;
    m_list = nullptr;
    m_template = nullptr;
    if (engine::Widget* lay = m_layTask.get()) {
        lay->setVisible(false);
        if (engine::Node* parent = lay->parent()) parent->setLocalZOrder(kHiddenZOrder);
        lay->setCascadeOpacity(true);
        m_listFrame = lay->findByName("Image_taskList");
        if (engine::Widget* frame = m_listFrame.get()) frame->setCascadeOpacity(true);
        // The whole panel is the close button: a touch that ends on it hides the list.
        onTouchEnded(lay, [this](engine::Widget*) { SetUIVisible(false); });
    }

    engine::Widget* func = m_layFunc.get();
    engine::Widget* task = func != nullptr ? func->findByName("Button_btnTask") : nullptr;
    engine::Widget* finished = func != nullptr ? func->findByName("Button_btnFinished") : nullptr;
    // The two buttons work as a pair that swaps by task state, so they are wired only when both
    // exist. `UpdateTaskUI` makes the same test before it lets them stand in for the box.
    if (task != nullptr && finished != nullptr) {
        for (engine::Widget* button : {task, finished}) {
            button->setVisible(false);
            onTouchEnded(button, [this](engine::Widget*) {
                playButtonSound();
                SetUIVisible(true);
                UpdateTaskList();
            });
        }
    }
}

// The box, the light and the strip -----------------------------------------------------------------------------

void CTask::UpdateTaskUI() {
    // Works in three passes: the room hides everything, the other states choose box, light and
    // strip from the store, and the last block overrides the box where the function bar has its
    // own buttons.
    if (!m_layout) return;
    engine::Widget* func = m_layFunc.get();
    engine::Widget* btnTask = func != nullptr ? func->findByName("Button_btnTask") : nullptr;
    engine::Widget* btnFinished = func != nullptr ? func->findByName("Button_btnFinished") : nullptr;
    const auto show = [](engine::Widget* widget, bool visible) {
        if (widget != nullptr) widget->setVisible(visible);
    };

    if (userState == UserState_InRoom) {
        setShown("Button_taskBox_on", false);
        setShown("Button_taskBox_off", false);
        show(m_taskMsg.get(), false);
        show(m_light.get(), false);
        PlayLightBlink(false);
        show(btnTask, false);
        show(btnFinished, false);
    } else {
        const std::map<int, CTaskData::STProcess>& tasks = data().TaskProgress();
        if (!tasks.empty()) {
            setShown("Button_taskBox_off", true);
            setShown("Button_taskBox_on", false);
            show(m_light.get(), false);
            PlayLightBlink(false);
            show(btnTask, true);
            show(btnFinished, false);
            // The lines above assume that nothing is finished; the first finished task flips them
            // all, and further ones would change nothing. With task 3 open and task 7 done, the
            // box turns on, the light blinks and the finished button replaces the task button.
            for (const auto& [id, progress] : tasks) {
                if (!progress.done) continue;
                setShown("Button_taskBox_on", true);
                show(m_light.get(), true);
                setShown("Button_taskBox_off", false);
                PlayLightBlink(true);
                show(btnTask, false);
                show(btnFinished, true);
                break;
            }
        } else {
            setShown("Button_taskBox_on", false);
            setShown("Button_taskBox_off", false);
            show(m_light.get(), false);
            show(btnTask, false);
            show(btnFinished, false);
        }
        // The strip belongs to a hand in play: it stays hidden at the table before that, and
        // during a hand it also needs a gaming task id other than 0.
        if (userState == UserState_AtTable) {
            show(m_taskMsg.get(), false);
        } else if (data().getgamingTaskId() != 0) {
            show(m_taskMsg.get(), true);
            UpdateGameTask();
        } else {
            show(m_taskMsg.get(), false);
        }
    }

    // This has to stay last, since it undoes the box and light set above. With both function bar
    // buttons present, the box would show the same state a second time.
    if (btnTask != nullptr && btnFinished != nullptr) {
        setShown("Button_taskBox_on", false);
        setShown("Button_taskBox_off", false);
        show(m_light.get(), false);
        PlayLightBlink(false);
    }
}

void CTask::PlayLightBlink(bool on) {
    engine::Widget* light = m_light.get();
    if (light == nullptr) return;
    // Earlier actions are stopped even when turning on, because this runs at every refresh and the
    // endless blinks would otherwise pile up on the light.
    light->stopAllActions();
    if (on) light->runAction(engine::RepeatForever::create(engine::Blink::create(kBlinkSeconds, 1)));
}

void CTask::UpdateGameTask() {
    engine::Text* task = m_labelTask.get();
    engine::Text* award = m_labelAward.get();
    if (task == nullptr || award == nullptr) return;
    const CTaskData::STTaskInfo* info = data().FindTask(data().getgamingTaskId());
    // An id that the task list does not know leaves the old texts and the strip's visibility as
    // they are.
    if (info == nullptr) return;
    task->setString(info->taskText);
    award->setString(support::formatText(data().GetTaskPrompt("strTaskGamingAwardGold"), info->currencyNum));
    // The strip is shown here as well, because the game task event calls this method directly and
    // not through `UpdateTaskUI`.
    if (engine::Widget* strip = m_taskMsg.get()) strip->setVisible(true);
}

void CTask::ReUpdateGoldTask() {
    UpdateGameTask();
}

// The list -----------------------------------------------------------------------------------------------------

void CTask::UpdateTaskList() {
    engine::Widget* lay = m_layTask.get();
    if (lay == nullptr) return;
    // The list and the template are looked up at each rebuild, since `InitUI` only clears them.
    // The old rows go first, so a repeated update does not double them.
    m_list = lay->findByName<engine::ListView>("ListView_taskList");
    m_template = lay->findByName("Image_taskItem");
    if (engine::ListView* list = m_list.get()) list->removeAllItems();
    int index = 0;
    // The progress map is ordered by id, so the rows appear in ascending task id, whatever order
    // the reports came in.
    for (const auto& [id, progress] : data().TaskProgress())
        InitTaskListUI(id, progress.progress, progress.done, index++);
    UpdateTaskUI();
    // The template is only a model for cloning; each clone is made visible on its own, so hiding
    // the model does not hide the rows.
    if (engine::Widget* model = m_template.get()) model->setVisible(false);
}

void CTask::InitTaskListUI(int taskId, int progress, bool done, int index) {
    engine::ListView* list = m_list.get();
    engine::Widget* model = m_template.get();
    if (!m_layTask || list == nullptr || model == nullptr) return;
    engine::Widget* item = model->clone();
    item->setVisible(true);
    const CTaskData::STTaskInfo* info = data().FindTask(taskId);
    if (info == nullptr) return;
    if (auto* goal = item->findByName<engine::Text>("Label_taskGoalDay")) goal->setString(info->taskText);
    if (engine::Widget* bean = item->findByName("Image_currencyBeanGold")) bean->setVisible(true);
    if (auto* amount = item->findByName<engine::AtlasText>("AtlasLabel_atlasAwardNum"))
        amount->setString(fmt::format("{}", info->currencyNum));
    if (auto* claim = item->findByName<engine::Button>("Button_btnTask")) {
        // The tag is how the row's task id reaches `CallBtnFinish`, which serves the buttons of
        // all rows.
        claim->setTag(taskId);
        claim->setEnabled(false);
        // An unfinished task shows its count on a disabled button, for example "3/10" for progress
        // 3 and a `taskNumber` of 10. A finished one gets the prompt text instead and can be
        // pressed.
        claim->setTitleText(fmt::format("{}/{}", progress, info->taskNumber));
        claim->clearTouchListeners();
        claim->addTouchListener(
            [this](engine::Widget* sender, engine::TouchPhase phase) { CallBtnFinish(sender, phase); });
        if (done) {
            claim->setTitleText(data().GetTaskPrompt("strTaskFinish"));
            claim->setEnabled(true);
        }
    }
    list->insertItem(item, index);
}

void CTask::CallBtnFinish(engine::Widget* sender, engine::TouchPhase phase) {
    if (sender == nullptr || phase != engine::TouchPhase::Ended) return;
    playButtonSound();
    const int taskId = sender->tag();
    SetUIVisible(false);
    // The hold-on goes up before the request is sent and comes down in `OnAwardResult`, so it
    // stays until an award event arrives.
    CGameApp::Inst()->ShowHoldOn(m_layout.get(), true);
    data().SendGetTaskAwardReq(taskId);
}

void CTask::SetUIVisible(bool visible) {
    engine::Widget* lay = m_layTask.get();
    if (lay == nullptr) return;
    engine::Widget* frame = m_listFrame.get();
    if (visible) {
        // Showing raises the holders before the panel becomes visible, so it does not first appear
        // underneath other widgets.
        raiseHolders(lay, kShownZOrder);
        lay->setVisible(true);
        CUIActionEffect::PlayPopupAction(CUIActionEffect::PopState_Show, frame, {});
        return;
    }
    raiseHolders(lay, kHiddenZOrder);
    CUIActionEffect::PlayPopupAction(CUIActionEffect::PopState_Hide, frame, {});
    // The panel must stay visible while its frame plays the hide effect, so it is hidden only
    // after 0.2 seconds. The callback holds it weakly and does nothing if the panel has gone by
    // then.
    engine::Weak<engine::Widget> weak(lay);
    lay->stopAllActions();
    lay->runAction(
        engine::Sequence::create({engine::DelayTime::create(kPopOutSeconds), engine::CallFunc::create([weak] {
                                      if (engine::Widget* panel = weak.get()) panel->setVisible(false);
                                  })}));
}

// Stays true for the 0.2 seconds after a close, until the delayed callback has hidden the panel.
bool CTask::GetUIIsVisible() const {
    const engine::Widget* lay = m_layTask.get();
    return lay != nullptr && lay->isVisible();
}

// Moves only the panel's direct parent, whereas `raiseHolders` also moves the node three levels
// up.
void CTask::SetLayZorder(int z) {
    if (engine::Widget* lay = m_layTask.get())
        if (engine::Node* parent = lay->parent()) parent->setLocalZOrder(z);
}

void CTask::SetImgGoalTaskZorder(int z) {
    if (engine::Widget* strip = m_taskMsg.get()) strip->setLocalZOrder(z);
}

// Awards -------------------------------------------------------------------------------------------------------

void CTask::OnAwardResult(std::int32_t result) {
    // Comes before the switch so that a refusal or an unknown result also frees the screen.
    CGameApp::Inst()->ShowHoldOn(m_layout.get(), false);
    switch (result) {
        case Varnesk::kAwardGranted:
            ShowFinsihTaskToast();
            UpdateTaskList();
            break;
        case Varnesk::kAwardIngotLimit:
            PopupLayer::CreatePopupLayerOneBtn(
                engine::Director::instance().runningScene(), data().GetTaskPrompt("strTitle"),
                data().GetTaskPrompt("strTask_Operator_GetAwardResult_YuanBaoLimit"), 0, 0);
            break;
        default:
            PopupLayer::CreatePopupLayerOneBtn(engine::Director::instance().runningScene(),
                                               data().GetTaskPrompt("strTitle"),
                                               data().GetTaskPrompt("strTaskAwardGetFail"), 0, 0);
            break;
    }
}

void CTask::ShowFinsihTaskToast() {
    engine::Widget* hintPanel = m_hintPanel.get();
    if (hintPanel == nullptr) return;
    if (auto* amount = hintPanel->findByName<engine::Text>("Label_taskGoldNum")) {
        // The amount comes from the store's `finishTaskId`, which has to be set before the award
        // event is raised. An id missing from the task list gives 0.
        amount->setString(support::formatText(data().GetTaskPrompt("strTaskGoldNum"),
                                              data().GetGoldByTaskId(data().getfinishTaskId())));
        amount->setTextColor(kToastColour);
        amount->setFontSize(kToastFontSize);
    }
    CUIActionEffect::PlayFinsihTask(CUIActionEffect::PopState_Show, hintPanel->findByName("Image_taskFinishHint"));
    PlayGoldAnimation();
    raiseHolders(hintPanel, kShownZOrder);
}

void CTask::PlayGoldAnimation() {
    engine::Widget* layout = m_layout.get();
    if (layout == nullptr) return;
    // The corner the bursts fly from is the top right of what the player sees, which the landscape screens lay
    // out turned: the layout's own size is that corner on every screen.
    const engine::Size window = layout->contentSize();
    // A burst whose file gives no particle system is skipped and the rest still play. Each one
    // removes itself after five seconds; without that, every award would leave its nodes on the
    // layout.
    for (int i = 1; i <= kParticleCount; ++i) {
        engine::ParticleSystem* burst = engine::ParticleSystem::create(fmt::format(kParticleFile, i));
        if (burst == nullptr) continue;
        burst->setPosition(window.width, window.height);
        layout->addChild(burst, kParticleZOrder);
        burst->runAction(
            engine::Sequence::create({engine::DelayTime::create(kParticleLife), engine::RemoveSelf::create()}));
    }
}

// Listening ----------------------------------------------------------------------------------------------------

void CTask::ListenTaskMsg() {
    removeListenTaskMsg();
    CGameApp* app = CGameApp::Inst();
    // The callbacks capture a plain `this`, which holds because the controller is a static that
    // outlives the scenes. The returned handles are kept because removal needs them.
    m_handles.push_back(app->ListenEvent(llEvt_OnUpdateTaskList, [this](engine::CustomEvent*) { UpdateTaskList(); }));
    m_handles.push_back(app->ListenEvent(
        llEvt_OnTaskGetAward, [this](engine::CustomEvent* event) { OnAwardResult(event->valueOr<std::int32_t>(0)); }));
    m_handles.push_back(app->ListenEvent(llEvt_OnUpdateGameTask, [this](engine::CustomEvent*) { UpdateGameTask(); }));
    m_handles.push_back(app->ListenEvent(llEvt_OnUpdateTaskOfClient, [this](engine::CustomEvent*) { UpdateTaskUI(); }));
}

void CTask::removeListenTaskMsg() {
    CGameApp* app = CGameApp::Inst();
    // The handles are forgotten even without an app to remove them from, so a second call finds
    // nothing to do.
    for (const std::uint64_t handle : m_handles)
        if (app != nullptr) app->RemoveListen(handle);
    m_handles.clear();
}
