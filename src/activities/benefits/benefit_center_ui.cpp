/*
 * Builds and runs the panel of benefits a player can earn. Benefit data and progress live in the
 * shared CTaskData store; the panel clones one hidden template item per benefit, fills it, and
 * rebuilds the whole list whenever it is opened, a new config is downloaded or progress is
 * reported. Taps lead to sharing, inviting, the lobby or phone binding, and claims go out through
 * CTaskData, with their results coming back as CMsgRegister events. Those events are heard only
 * between onEnter and onExit. Callbacks that outlive a call hold weak references, because the
 * layer or a list item may be gone by the time they run.
 */
#include "activities/benefits/benefit_center_ui.h"

#include <deque>
#include <tuple>

#include <fmt/format.h>

#include "activities/tasks/task_data.h"
#include "core/game_app.h"
#include "core/msg_register.h"
#include "core/popups/popup_box.h"
#include "core/scenes/switch_scene.h"
#include "core/sound/audio_play.h"
#include "core/support/text_format.h"
#include "core/texts/game_content_string.h"
#include "core/texts/game_msg_box_string.h"
#include "core/texts/xml_utils.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "hall/account/individual.h"
#include "hall/account/phone_logic.h"
#include "hall/home/control_hall_lay_mediator.h"
#include "platform/host_bridge.h"
#include "protocol/task_records.h"

namespace {

constexpr const char* kWebIni = "WebIni.xml";
/// What the text tables answer for a key they lack.
constexpr const char* kMissingText = "unknown string";
// Filled in this order: web base, user id, app name. A base of "B", user 42 and app "x" give
// "B/m/Common/WechatInvite?inviteUserId=42&appName=x".
constexpr const char* kInviteLink = "{}/m/Common/WechatInvite?inviteUserId={}&appName={}";
constexpr const char* kHomeLink = "{}/m/home";
// First argument of ShareToWeChat: this value sends to a chat, the next one posts to the timeline.
constexpr int kFriendShare = 0;
constexpr int kTimelineShare = 1;
constexpr float kListRefreshDelay = 0.2f;
constexpr float kLockHintSeconds = 2.0f;
constexpr float kShareResultDelay = 0.5f;
constexpr float kBorderIn = 0.5f;
constexpr float kBorderOut = 1.0f;
// This currency type is also the position of its text in kAwardTexts, so the two have to change
// together.
constexpr std::uint16_t kPhoneCredit = 3;
/// A phone-credit award from this amount on is worth sharing.
constexpr std::int64_t kShareableCredit = 2;

// The word is a key into the content table, not the text itself; GetTaskTypeByTitle looks the text
// up on every call.
struct KindWord {
    CBenefitCenterUI::taskType kind;
    const char* word;
    const char* icon;
};
// Tried in this order, so a title that names both sharing and inviting is a share.
constexpr KindWord kKindsByTitle[] = {
    {CBenefitCenterUI::taskType_Share, "txtShareTask", "icon_timeline.png"},
    {CBenefitCenterUI::taskType_Invite, "txtInviteTask", "icon_shareToWeChat.png"},
    {CBenefitCenterUI::taskType_Newer, "txtNewerTask", "icon_libao.png"},
    {CBenefitCenterUI::taskType_Versus, "txtVersus", "icon_duiju.png"},
};
// Indexed by the numeric value of taskType in FillDataToTaskItem, so the order follows that enum
// and a new kind needs an entry at its own position.
constexpr const char* kIcons[] = {"icon_shareToWeChat.png", "icon_timeline.png",      "icon_libao.png",
                                  "icon_duiju.png",         "icon_shareToWeChat.png", "icon_libao.png"};

// Indexed by currencyType. GetAwardStringByType checks the range first, so a type of 4 or more
// yields an empty text.
constexpr const char* kAwardTexts[] = {"txtAwardYouXiDou", "txtAwardZorVaneBi", "txtAwardYuanBao", "txtAwardHuaFei"};

void playButtonSound() {
    CAudioPlay::PlayEffect(CAudioPlay::EffectType_ClickBtn);
}

std::string content(const char* key) {
    return CGameContentString::GetContent(key);
}

// A different table from the one content() reads: the keys beginning with msg are looked up here,
// the others there.
std::string message(const char* key) {
    return CGameMsgBoxString::GetContent(key);
}

// An empty word matches nothing. Without that check find("") would succeed at position 0, and an
// empty table text would match every title.
bool contains(const std::string& text, const std::string& word) {
    return !word.empty() && text.find(word) != std::string::npos;
}

// Replaces the widget's listeners rather than adding one, so wiring the same widget again does not
// run the action twice. A null widget is accepted, which lets callers pass a findByName result
// directly.
void onTouchEnded(engine::Widget* widget, std::function<void()> action) {
    if (widget == nullptr) return;
    widget->setTouchEnabled(true);
    widget->clearTouchListeners();
    widget->addTouchListener([action = std::move(action)](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) action();
    });
}

// The root must not be null, but a child missing from the layout is skipped silently. setText
// below behaves the same way.
void setShown(engine::Widget* root, const char* name, bool visible) {
    if (engine::Widget* widget = root->findByName(name)) widget->setVisible(visible);
}

void setText(engine::Widget* root, const char* name, const std::string& text) {
    if (auto* label = root->findByName<engine::Text>(name)) label->setString(text);
}

bool isInviteKind(CBenefitCenterUI::taskType kind) {
    return kind == CBenefitCenterUI::taskType_Invite || kind == CBenefitCenterUI::taskType_NewerInvite;
}

// Falls back to the item's current size when the named child is missing, so the answer depends on
// whether the item has been resized already.
engine::Size sizeOf(engine::Widget* item, const char* name) {
    engine::Widget* widget = item->findByName(name);
    return widget != nullptr ? widget->contentSize() : item->contentSize();
}

}  // namespace

// Splits at the first two underscores only. "A_B_C" gives title A, description B and detail C;
// "A_B" uses B for both description and detail; "A" fills all three parts; "A_B_C_D" leaves "C_D"
// as the detail.
CBenefitCenterUI::BenefitText CBenefitCenterUI::SplitBenefitText(const std::string& text) {
    const std::size_t first = text.find('_');
    if (first == std::string::npos) return {text, text, text};
    BenefitText parts;
    parts.title = text.substr(0, first);
    const std::size_t second = text.find('_', first + 1);
    if (second == std::string::npos) {
        parts.description = text.substr(first + 1);
        parts.detail = parts.description;
    } else {
        parts.description = text.substr(first + 1, second - first - 1);
        parts.detail = text.substr(second + 1);
    }
    return parts;
}

// Returns null when Init finds no layout or when one of the widgets it requires is missing, so the
// caller has to check the result.
CBenefitCenterUI* CBenefitCenterUI::CreatControlLayer(CControlHallLayMediator* mediator) {
    auto* layer = engine::make<CBenefitCenterUI>();
    layer->m_mediator = mediator;
    return layer->Init() ? layer : nullptr;
}

// ReadConfigFile comes first because it supplies the address DownloadBenefitConfig uses. The list
// already stored is read straight away, so there is something to show before the download ends or
// if it fails.
bool CBenefitCenterUI::Init() {
    ReadConfigFile();
    DownloadBenefitConfig();
    CTaskData::GetInst()->ReadBenefitList();

    m_root = engine::LayoutLoader::load(kLayoutName);
    engine::Widget* root = m_root.get();
    if (root == nullptr) return false;
    engine::Widget* panel = root->findByName("Panel_taskList");
    engine::Widget* frame = root->findByName("Image_taskList");
    engine::Widget* model = root->findByName("Panel_taskItem");
    engine::Widget* awardItem = root->findByName("Image_awardItem");
    if (panel == nullptr || frame == nullptr || model == nullptr || awardItem == nullptr) {
        engine::logError("layout '{}' lacks its task panel, list frame, item or award item", kLayoutName);
        return false;
    }
    m_taskList = panel;
    m_taskListFrame = frame;
    m_itemTemplate = model;
    m_awardItem = awardItem;
    panel->setVisible(false);
    // A tap that reaches the panel itself closes it. The raw pointer is held by a listener on that
    // same panel, so it is not used after the panel is gone.
    onTouchEnded(panel, [panel] { panel->setVisible(false); });
    frame->setVisible(true);
    // The template stays hidden for good. InitTaskList clones it, and FillDataToTaskItem makes
    // each clone visible once it is filled.
    model->setVisible(false);
    awardItem->setVisible(false);
    // This panel is optional: without it Init still succeeds, and ShowInfoCompletingUI does
    // nothing.
    if (engine::Widget* info = root->findByName("Panel_GetAward")) {
        m_getAward = info;
        onTouchEnded(info, [info] {
            playButtonSound();
            info->setVisible(false);
        });
    }
    return true;
}

// A file that yields no entries leaves the three settings as they were, while a single missing key
// sets its own setting to an empty string.
void CBenefitCenterUI::ReadConfigFile() {
    const KeyTexts config = CXMLUtils::ReadStringFromXML(kWebIni);
    if (config.empty()) return;
    const auto take = [&config](const char* key) {
        const auto found = config.find(key);
        return found != config.end() ? found->second : std::string();
    };
    m_webBase = take("strHomePageReleaseURL");
    m_configUrl = take("strBenefitConfigReleaseURL");
    m_appName = take("strAppName");
}

void CBenefitCenterUI::DownloadBenefitConfig() {
    m_downloader = CDownLoader::create();
    // The layer can be destroyed while the download is running, so the callback checks the weak
    // reference before it touches anything.
    engine::Weak<CBenefitCenterUI> self(this);
    m_downloader->DownLoadFileByURL(
        CDownLoader::kPlainName, m_configUrl,
        [self](bool ok) {
            CBenefitCenterUI* centre = self.get();
            if (!ok || centre == nullptr) return;
            // The store has to reread its file before the list is rebuilt, or the items would
            // still show the old benefits. After a failed download neither happens and the earlier
            // list stays.
            CTaskData::GetInst()->ReadBenefitList();
            centre->InitTaskList();
        },
        true);
}

// Showing ------------------------------------------------------------------------------------------------------

void CBenefitCenterUI::ShowBenefitTask(bool show, taskAnimType anim) {
    // m_animType is set before InitTaskList because FillDataToTaskItem reads it to decide which
    // item gets the blinking border. Stopping the panel's actions also cancels a delayed rebuild
    // queued by a progress event; nothing is lost when showing, since the list is rebuilt here at
    // once.
    engine::Widget* panel = m_taskList.get();
    if (panel == nullptr) return;
    if (show) UpdateInvitTaskStatus();
    panel->stopAllActions();
    m_animType = anim;
    panel->setVisible(show);
    if (show) InitTaskList();
}

// Toggles the panel: an open one closes, a closed one opens without highlighting an item.
void CBenefitCenterUI::ShowBenefitTask() {
    engine::Widget* panel = m_taskList.get();
    if (panel == nullptr) return;
    ShowBenefitTask(!panel->isVisible(), taskAnim_InCenter);
}

// Returns true only when it closed the panel, so the caller can tell whether the key was used
// here.
bool CBenefitCenterUI::OnKeyEscape() {
    engine::Widget* panel = m_taskList.get();
    if (panel == nullptr || !panel->isVisible()) return false;
    panel->setVisible(false);
    return true;
}

// The list -----------------------------------------------------------------------------------------------------

void CBenefitCenterUI::InitTaskList() {
    // Safe to call before the layout is loaded, for instance from an early download reply: it then
    // returns without doing anything. Otherwise it empties the list and builds it again, so calls
    // can be repeated freely.
    if (!m_taskListFrame || !m_root) return;
    auto* list = m_root->findByName<engine::ListView>("ListView_tasks");
    engine::Widget* model = m_itemTemplate.get();
    if (list == nullptr || model == nullptr) return;
    list->removeAllItems();

    CTaskData& data = *CTaskData::GetInst();
    // Shares go to the front and the rest keep their order behind them. Walking benefits 1
    // (share), 2 (versus), 3 (share) gives 3, 1, 2, so several shares end up in reverse order.
    std::deque<CTaskData::STProcess> ordered;
    for (const auto& [id, progress] : data.BenefitProgress()) {
        const BenefitText text = SplitBenefitText(data.GetBenefitDataByID(id).taskText);
        const CTaskData::STProcess entry{progress.progress, progress.done, id};
        if (GetTaskTypeByTitle(text.title, text.description) == taskType_Share)
            ordered.push_front(entry);
        else
            ordered.push_back(entry);
    }

    int index = 0;
    const auto add = [&](int id, bool locked) {
        const CTaskData::STTaskInfo info = data.GetBenefitDataByID(id);
        // Skips benefits whose currency is claimed automatically, as well as entries without a
        // valid task id. The index does not advance for them, so it stays equal to the item's
        // position in the list, and the expanding items rely on that.
        if (info.currencyType == CTaskData::kAutoClaimCurrency || info.taskId == 0) return;
        engine::Widget* item = model->clone();
        // Named by the benefit, so that each entry can be found on its own.
        item->setName(fmt::format("{}_{}", model->name(), id));
        FillDataToTaskItem(index, id, item, list, locked);
        list->insertItem(item, index);
        ++index;
    };
    for (const CTaskData::STProcess& entry : ordered)
        add(entry.id, false);
    // Locked benefits follow all the open ones and are filled with the lock shown.
    for (const auto& [id, unused] : data.GetLockedBenefitSet())
        add(id, true);
}

// The title alone picks the kind. The description matters only for a newcomer title: if it also
// contains the invite word, the result is taskType_NewerInvite instead of taskType_Newer.
CBenefitCenterUI::taskType CBenefitCenterUI::GetTaskTypeByTitle(const std::string& title,
                                                                const std::string& description) {
    for (const KindWord& kind : kKindsByTitle) {
        if (!contains(title, content(kind.word))) continue;
        if (kind.kind == taskType_Newer && contains(description, content("txtInviteTask"))) return taskType_NewerInvite;
        return kind.kind;
    }
    return taskType_Other;
}

std::string CBenefitCenterUI::GetAwardStringByType(std::uint16_t currencyType) {
    if (currencyType >= std::size(kAwardTexts)) return {};
    return content(kAwardTexts[currencyType]);
}

namespace {

// An empty format, meaning an unknown currency type, is returned as it is, so the award label
// stays blank instead of showing a bare number.
std::string awardText(const CTaskData::STTaskInfo& info) {
    const std::string format = CBenefitCenterUI::GetAwardStringByType(info.currencyType);
    return format.empty() ? format : support::formatText(format, info.currencyNum);
}

}  // namespace

// Fills one cloned item before it goes into the list. The index is its future position there,
// while the benefit id is what the claim button sends.
void CBenefitCenterUI::FillDataToTaskItem(int index, int benefitId, engine::Widget* item, engine::ListView* list,
                                          bool locked) {
    if (item == nullptr || list == nullptr) return;
    CTaskData& data = *CTaskData::GetInst();
    CTaskData::STProcess progress;
    // A locked benefit may have no progress entry, in which case the default-constructed progress
    // is used.
    if (const auto found = data.BenefitProgress().find(benefitId); found != data.BenefitProgress().end())
        progress = found->second;
    const CTaskData::STTaskInfo info = data.GetBenefitDataByID(benefitId);
    const BenefitText text = SplitBenefitText(info.taskText);
    const taskType kind = GetTaskTypeByTitle(text.title, text.description);
    const bool invite = isInviteKind(kind);

    if (auto* thumb = item->findByName<engine::ImageView>("Image_thumb")) {
        thumb->loadPicture(kIcons[kind], engine::PictureSource::Frame);
        setShown(thumb, "Image_hot", kind == taskType_Invite || kind == taskType_Share);
        setShown(thumb, "Image_new_player", kind == taskType_Newer || kind == taskType_NewerInvite);
    }

    setShown(item, "Image_selectedBK_small", false);
    setShown(item, "Image_selectedBK_big", false);
    // Both sizes are measured before the item is resized. If the big background were missing and
    // the item already shrunk, its fallback would be the small size.
    const engine::Size small = sizeOf(item, "Image_selectedBK_small");
    const engine::Size big = sizeOf(item, "Image_selectedBK_big");
    item->setContentSize(small);
    setShown(item, "Button_expand", false);
    setShown(item, "Button_retract", false);

    setText(item, "Label_title", text.title);
    setText(item, "Label_describe", text.description);
    setText(item, "Label_award", awardText(info));
    // Plain invites show a word for done or in progress; every other kind shows a count, so
    // progress 3 of a required 10 reads "3/10".
    if (kind == taskType_Invite)
        setText(item, "Label_progress", content(progress.done ? "txtCompleted" : "txtProcessing"));
    else
        setText(item, "Label_progress", fmt::format("{}/{}", progress.progress, info.taskNumber));

    engine::Widget* go = item->findByName("Button_goto");
    // The go and claim buttons exclude each other: an unfinished benefit offers the first, a
    // finished one the second.
    if (go != nullptr) go->setVisible(!progress.done);
    if (engine::Widget* claim = item->findByName("Button_getAward")) {
        claim->setVisible(progress.done);
        if (progress.done)
            onTouchEnded(claim, [benefitId] {
                playButtonSound();
                CTaskData::GetInst()->ReqGetBenefitAward(benefitId);
            });
    }
    setShown(item, "Image_awardReceived", false);

    engine::Widget* lock = item->findByName("Image_lock");
    engine::Widget* lockHint = lock != nullptr ? lock->findByName("Image_taskLocked") : nullptr;
    if (lock != nullptr) lock->setVisible(locked);
    if (lockHint != nullptr) lockHint->setVisible(false);
    engine::Weak<CBenefitCenterUI> self(this);
    if (!locked) {
        onTouchEnded(go, [self, kind] {
            playButtonSound();
            if (CBenefitCenterUI* centre = self.get()) centre->GoToFinishTask(kind);
        });
    } else {
        // GetLastBenefitID gives the benefit that precedes this one in its chain, and its title
        // goes into the hint so the player sees what to finish first.
        const BenefitText previous =
            SplitBenefitText(data.GetBenefitDataByID(data.GetLastBenefitID(benefitId)).taskText);
        if (lockHint != nullptr)
            setText(lockHint, "Label_needUnlock", support::formatText(content("txtBenifitLocked"), previous.title));
        engine::Weak<engine::Widget> hint(lockHint);
        const auto showHint = [hint] {
            playButtonSound();
            engine::Widget* shown = hint.get();
            if (shown == nullptr) return;
            // Restarts the countdown on every tap. With taps at 0 and 1.5 seconds the hint hides
            // at 3.5; without the stop, the first tap's action would hide it at 2.
            shown->stopAllActions();
            shown->setVisible(true);
            shown->runAction(
                engine::Sequence::create({engine::DelayTime::create(kLockHintSeconds), engine::Hide::create()}));
        };
        onTouchEnded(lock, showHint);
        onTouchEnded(go, showHint);
    }

    if (auto* detail = item->findByName<engine::Text>("Label_detail")) {
        detail->setString(text.detail);
        detail->setVisible(false);
    }
    if (engine::Widget* record = item->findByName("Button_InvitingRecord")) {
        record->setVisible(invite);
        if (invite)
            onTouchEnded(record, [self] {
                playButtonSound();
                CBenefitCenterUI* centre = self.get();
                if (centre == nullptr) return;
                // The list is closed before the mediator switches to the invitation records, so it
                // does not stay open over them.
                if (engine::Widget* panel = centre->m_taskList.get()) panel->setVisible(false);
                if (CControlHallLayMediator* mediator = centre->m_mediator.get())
                    mediator->JumpToUI(CControlHallLayMediator::LayerToJump_InvitingRecord);
            });
    }
    setShown(item, "ListView_awardList", !invite);

    if (invite) {
        setShown(item, "Button_expand", true);
        // The tag remembers the list position. The tap handler below takes the item out and uses
        // the tag to put it back in the same place.
        item->setTag(index);
        engine::Weak<engine::Widget> weakItem(item);
        engine::Weak<engine::ListView> weakList(list);
        onTouchEnded(item, [weakItem, weakList, small, big] {
            engine::Widget* cell = weakItem.get();
            engine::ListView* view = weakList.get();
            if (cell == nullptr || view == nullptr) return;
            playButtonSound();
            setShown(cell, "Image_taskLocked", false);
            // Removing the item drops the list's hold on it, so this reference keeps it alive
            // until it is inserted again. The removal and insertion make the list take up the
            // item's new size.
            const engine::Ref<engine::Widget> keep(cell);
            const int at = view->indexOf(cell);
            if (at >= 0) view->removeItem(at);
            engine::Widget* expand = cell->findByName("Button_expand");
            engine::Widget* retract = cell->findByName("Button_retract");
            // This is the state after the tap: a hidden retract button means the item is closed
            // now and is about to open. Without a retract button the item stays closed.
            const bool expanded = retract != nullptr && !retract->isVisible();
            if (expand != nullptr) expand->setVisible(!expanded);
            if (retract != nullptr) retract->setVisible(expanded);
            setShown(cell, "Image_selectedBK_big", expanded);
            setShown(cell, "Label_detail", expanded);
            cell->setContentSize(expanded ? big : small);
            // The info panel shifts by the height the item gains: with 200 open and 120 closed its
            // y becomes 80, and closing sets it back to 0.
            if (engine::Widget* infoPanel = cell->findByName("Panel_taskInfo"))
                infoPanel->setPosition(infoPanel->position().x, expanded ? big.height - small.height : 0);
            view->insertItem(cell, cell->tag());
            view->refreshView();
        });
    }

    if (engine::Widget* border = item->findByName("Image_border")) {
        border->setVisible(false);
        // At most one reason applies per opening: coming from the hall marks the newcomer present,
        // searched for in the whole task text, and the share event marks every share.
        const bool fromHall = m_animType == taskAnim_FromHall && contains(info.taskText, content("strNewerPrasent1"));
        const bool share = m_animType == taskAnim_ShareTask && kind == taskType_Share;
        if (fromHall || share) {
            border->setVisible(true);
            // One blink takes 1.5 seconds, 0.5 to full opacity and 1.0 back to none, and repeats
            // for as long as the border exists.
            border->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::FadeTo::create(kBorderIn, 255), engine::FadeTo::create(kBorderOut, 0)})));
        }
    }
    item->setVisible(true);
}

// Going to do a benefit ----------------------------------------------------------------------------------------

void CBenefitCenterUI::ShowMessage(const std::string& text) {
    CPopupBox::GetInst().ShowPopupBox(engine::Director::instance().runningScene(), text, nullptr);
}

// Used whenever an action needs a bound phone. The popup callback asks the mediator for the
// binding page and then closes the benefit list; if the layer has gone in the meantime, it does
// nothing.
void CBenefitCenterUI::OfferPhoneBinding() {
    engine::Weak<CBenefitCenterUI> self(this);
    CPopupBox::GetInst().ShowPopBoxTwoBtn(engine::Director::instance().runningScene(), message("msgPhoneNotBind"),
                                          [self](engine::Widget*) {
                                              CBenefitCenterUI* centre = self.get();
                                              if (centre == nullptr) return;
                                              if (CControlHallLayMediator* mediator = centre->m_mediator.get())
                                                  mediator->SwitchToPhoneBind();
                                              centre->ShowBenefitTask(false, taskAnim_InCenter);
                                          });
}

// Sharing and inviting both require a bound phone and turn into the binding offer without one.
// Newcomer and versus benefits are earned by playing, so both lead to the lobby.
void CBenefitCenterUI::GoToFinishTask(taskType kind) {
    switch (kind) {
        case taskType_Share: {
            if (!CPhoneLogic::Instance()->IsBindPhone()) {
                OfferPhoneBinding();
                return;
            }
            std::string name = content(CGameApp::GetGameAppName());
            // When the table has no name for this app, the placeholder text is dropped so that it
            // does not end up in the shared message.
            if (name == kMissingText) name.clear();
            ShareToTimeLine(support::formatText(content("txtShareToTimeLine"), name), content("txtZorvaneGameCenter"));
            return;
        }
        case taskType_Newer:
        case taskType_Versus: CSwitchScene::GetInst().EnterLobbyScene(); return;
        case taskType_Invite:
        case taskType_NewerInvite: {
            if (!CPhoneLogic::Instance()->IsBindPhone()) {
                OfferPhoneBinding();
                return;
            }
            const std::string link =
                fmt::format(kInviteLink, m_webBase, CIndividual::Instance()->GetMyUserData().nUserID, m_appName);
            if (IsWeChatInstalled())
                ShareToWeChat(kFriendShare, content("txtZorvaneGameCenter").c_str(),
                              content("txtShareToSession").c_str(), link.c_str());
            else
                ShowMessage(message("msgWeChatNotInstalledInvite"));
            return;
        }
        case taskType_Other: return;
    }
}

// Posting to the timeline needs WeChat installed and also able to post there. The installation is
// checked first, so each case gets its own message. Invitations go to a chat and need only the
// first check.
void CBenefitCenterUI::ShareToTimeLine(const std::string& title, const std::string& description) {
    const std::string link = fmt::format(kHomeLink, m_webBase);
    if (!IsWeChatInstalled()) {
        ShowMessage(message("msgWeChatNotInstalledShare"));
    } else if (!IsWeChatTimeLineSupported()) {
        ShowMessage(message("msgWeChatTimeLineDisable"));
    } else {
        ShareToWeChat(kTimelineShare, title.c_str(), description.c_str(), link.c_str());
    }
}

// Searches the whole task text rather than the title, so newcomer benefits that name the
// invitation only in their description are included too. No request is sent when none match.
void CBenefitCenterUI::UpdateInvitTaskStatus() {
    CTaskData& data = *CTaskData::GetInst();
    const std::string word = content("txtInviteTask");
    std::vector<int> ids;
    for (const auto& [id, progress] : data.BenefitProgress())
        if (contains(data.GetBenefitDataByID(id).taskText, word)) ids.push_back(id);
    if (!ids.empty()) data.ReqGetInvitingProgress(ids);
}

void CBenefitCenterUI::ShowInfoCompletingUI(bool show, int number) {
    engine::Widget* panel = m_getAward.get();
    if (panel == nullptr) return;
    panel->setVisible(show);
    setText(panel, "Label_Tips", fmt::format("{}", number));
    // Both fields are emptied on every call, also when hiding, so nothing typed earlier shows up
    // the next time.
    for (const char* name : {"TextField_name", "TextField_phone"})
        if (auto* field = panel->findByName<engine::TextField>(name)) field->setString("");
    engine::Weak<engine::Widget> weak(panel);
    onTouchEnded(panel->findByName("Button_GetAward"), [weak] {
        if (engine::Widget* shown = weak.get()) shown->setVisible(false);
    });
}

// Awards and events --------------------------------------------------------------------------------------------

void CBenefitCenterUI::OnAwardResult(const void* payload) {
    // The payload is cast without a type check, so whoever posts EvtBenefitAwardRlt must attach a
    // GC_TASK_GETAWARD. An event without data is ignored.
    if (payload == nullptr) return;
    const auto& award = *static_cast<const Varnesk::GC_TASK_GETAWARD*>(payload);
    switch (award.nResult) {
        case Varnesk::kAwardGranted: {
            const CTaskData::STTaskInfo info = CTaskData::GetInst()->GetBenefitDataByID(award.nTaskID);
            // Automatically claimed awards are also left out of the list, so they produce no
            // message, and the invitation progress is not requested again either.
            if (info.currencyType == CTaskData::kAutoClaimCurrency) return;
            const std::string prize = awardText(info);
            const std::string shareText = support::formatText(content("txtAwardShar"), prize);
            std::string text = support::formatText(message("msgAwardCongraduation"), prize);
            // Phone credit splits by amount: 2 or more offers to share the win, while 1 only adds
            // a line naming the bound phone number. Other currencies get the plain congratulation.
            if (info.currencyType == kPhoneCredit && info.currencyNum >= kShareableCredit) {
                text += message("msgAwardShare");
                engine::Weak<CBenefitCenterUI> self(this);
                CPopupBox::GetInst().ShowPopBoxTwoBtn(engine::Director::instance().runningScene(), text,
                                                      [self, shareText](engine::Widget*) {
                                                          if (CBenefitCenterUI* centre = self.get())
                                                              centre->ShareToTimeLine(shareText, shareText);
                                                      });
            } else if (info.currencyType == kPhoneCredit) {
                text +=
                    support::formatText(message("msgPhoneBillAward"), CPhoneLogic::Instance()->GetBindingPhoneNum());
                ShowMessage(text);
            } else {
                ShowMessage(text);
            }
            // An award can change what the invitation benefits should show, so their progress is
            // requested again after each announced award.
            UpdateInvitTaskStatus();
            return;
        }
        case Varnesk::kAwardNoPhone: OfferPhoneBinding(); return;
        // This result is deliberately quiet, unlike the unknown codes below, which are reported as
        // a failed claim.
        case Varnesk::kAwardNone: return;
        default: ShowMessage(message("msgGetAwardFailed")); return;
    }
}

// Every handle is kept in m_handles, because RemoveListenEvent can only unregister what was stored
// there.
void CBenefitCenterUI::ListenEvent() {
    CMsgRegister* hub = CMsgRegister::GetInst();
    engine::Weak<CBenefitCenterUI> self(this);
    m_handles.insert(hub->ListenEvent(EvtBenefitProgress, [self](engine::CustomEvent*) {
        CBenefitCenterUI* centre = self.get();
        engine::Widget* panel = centre != nullptr ? centre->m_taskList.get() : nullptr;
        if (panel == nullptr) return;
        // Each progress event queues its own rebuild 0.2 seconds later. The action belongs to the
        // panel, so it goes away with the panel, and the layer is checked again when it fires.
        panel->runAction(
            engine::Sequence::create({engine::DelayTime::create(kListRefreshDelay), engine::CallFunc::create([self] {
                                          if (CBenefitCenterUI* later = self.get()) later->InitTaskList();
                                      })}));
    }));
    m_handles.insert(hub->ListenEvent(EvtBenefitAwardRlt, [self](engine::CustomEvent* event) {
        if (CBenefitCenterUI* centre = self.get()) centre->OnAwardResult(event->data());
    }));
    // Captures no layer, since showing a message does not need one. An event without a bool value
    // counts as a failed share.
    m_handles.insert(hub->ListenEvent(EvtWeChatShareRlt, [](engine::CustomEvent* event) {
        const bool succeeded = event->valueOr<bool>(false);
        const std::string text = message(succeeded ? "msgOptionSuccess" : "msgOptionFailed");
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (scene == nullptr) return;
        // Drops a result message still waiting from an earlier share, so only the latest appears.
        // It also stops any other action run on the scene node itself.
        scene->stopAllActions();
        scene->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kShareResultDelay), engine::CallFunc::create([text] { ShowMessage(text); })}));
    }));
    m_handles.insert(hub->ListenEvent(EvtBenefitShareTask, [self](engine::CustomEvent*) {
        if (CBenefitCenterUI* centre = self.get()) centre->ShowBenefitTask(true, taskAnim_ShareTask);
    }));
}

// Clearing the handles makes a second call harmless and lets the next onEnter start with an empty
// set.
void CBenefitCenterUI::RemoveListenEvent() {
    for (const std::uint64_t handle : m_handles)
        CMsgRegister::GetInst()->RemoveListen(handle);
    m_handles.clear();
}

void CBenefitCenterUI::onEnter() {
    engine::Layer::onEnter();
    ListenEvent();
}

// Mirrors onEnter: listening stops before the base class leaves the scene, so entering again
// registers each event once.
void CBenefitCenterUI::onExit() {
    RemoveListenEvent();
    engine::Layer::onExit();
}
