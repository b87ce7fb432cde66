/// The hall's benefit centre: a panel that lists the benefits the lobby server has reported (share, invite,
/// newcomer and playing benefits) with their progress and award, followed by those still locked behind an open
/// benefit of their chain. Each item offers "go" (share, invite, play) or "claim"; invitation items expand to show
/// their details and lead to the inviting record. The list comes from "benefit.json", fetched again on every
/// creation; until the fetch ends the copy of the last run is used.
///
/// The layer lives in the hall mediator's layout; its hub listeners exist while it is in the running scene.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "core/support/down_loader.h"
#include "engine/base/object.h"
#include "engine/scene/scene.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class CControlHallLayMediator;

class CBenefitCenterUI : public engine::Layer {
public:
    enum taskAnimType { taskAnim_FromHall = 0, taskAnim_ShareTask = 1, taskAnim_InCenter = 2 };
    enum taskType {
        taskType_Invite = 0,
        taskType_Share = 1,
        taskType_Newer = 2,
        taskType_Versus = 3,
        taskType_NewerInvite = 4,
        taskType_Other = 5,
    };

    static constexpr const char* kLayoutName = "Hall/BenefitCenter";
    /// Where the mediator puts the root layout.
    static constexpr int kRootZOrder = 10;

    /// The three parts of a benefit's text.
    struct BenefitText {
        std::string title;
        std::string description;
        std::string detail;
    };
    /// Splits "title_description_detail"; the detail keeps any further "_". Without "_" every part is the text.
    static BenefitText SplitBenefitText(const std::string& text);

    /// Null when a needed widget is missing.
    static CBenefitCenterUI* CreatControlLayer(CControlHallLayMediator* mediator);

    bool Init();
    void ReadConfigFile();
    void DownloadBenefitConfig();
    engine::Widget* GetRootLayout() const { return m_root.get(); }

    void ShowBenefitTask(bool show, taskAnimType anim);
    /// Toggles the panel, as an opening from within the centre.
    void ShowBenefitTask();
    /// Hides a shown panel and answers true; false when there was nothing to hide.
    bool OnKeyEscape();
    void InitTaskList();
    void FillDataToTaskItem(int index, int benefitId, engine::Widget* item, engine::ListView* list, bool locked);
    static taskType GetTaskTypeByTitle(const std::string& title, const std::string& description);
    static std::string GetAwardStringByType(std::uint16_t currencyType);
    void GoToFinishTask(taskType kind);
    void ShareToTimeLine(const std::string& title, const std::string& description);
    void UpdateInvitTaskStatus();
    void ShowInfoCompletingUI(bool show, int number);
    void ListenEvent();
    void RemoveListenEvent();

    taskAnimType GetAnimType() const { return m_animType; }

    void onEnter() override;
    void onExit() override;

private:
    void OnAwardResult(const void* payload);
    void OfferPhoneBinding();
    /// A one-button box with that message on the running scene.
    static void ShowMessage(const std::string& text);

    engine::Weak<CControlHallLayMediator> m_mediator;
    engine::Ref<engine::Widget> m_root;
    engine::Weak<engine::Widget> m_taskList;
    engine::Weak<engine::Widget> m_taskListFrame;
    engine::Weak<engine::Widget> m_itemTemplate;
    engine::Weak<engine::Widget> m_awardItem;
    engine::Weak<engine::Widget> m_getAward;
    std::set<std::uint64_t> m_handles;
    std::string m_webBase;
    std::string m_appName;
    std::string m_configUrl;
    engine::Ref<CDownLoader> m_downloader;
    taskAnimType m_animType = taskAnim_InCenter;
};
