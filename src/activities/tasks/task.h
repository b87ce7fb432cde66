/// The in-game task widgets of the room and of both table scenes: the task box with its light that blinks while a
/// task is finished, the strip with the task of the current hand, the pop-up list of tasks with a claim button
/// for each finished one, and the finished-task toast with its burst of particles.
///
/// One controller serves whichever scene shows the widgets: each scene loads "shouyouStart/LayoutTask" and hands
/// it to `InitUI`. The controller lives for the process and keeps listening to the task events between scenes,
/// but holds every widget weakly: once the scene that gave them is gone, an event that arrives in the lobby or the
/// hall finds no widget and changes nothing on screen. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/support/property.h"
#include "engine/base/object.h"

namespace engine {
class Button;
class ListView;
class Text;
class Widget;
enum class TouchPhase;
}  // namespace engine

class CTask {
public:
    enum UserState { UserState_InRoom = 0, UserState_AtTable = 1, UserState_Gaming = 2 };

    static constexpr const char* kLayoutName = "shouyouStart/LayoutTask";
    /// Where the scenes put the layout.
    static constexpr int kTableZOrder = 2000;
    static constexpr int kMainGameZOrder = 500;
    static constexpr int kRoomZOrder = 2000;
    /// The z orders of the list's and the toast's holders, shown and put away.
    static constexpr int kShownZOrder = 2002;
    static constexpr int kHiddenZOrder = 190;
    static constexpr int kParticleCount = 6;
    static constexpr int kParticleZOrder = 1000000;

    static CTask* GetInst();
    virtual ~CTask();

    MAHJONG_PROPERTY(UserState, userState, UserState_InRoom)

public:
    /// Takes the scene's freshly loaded layout; a null layout does nothing.
    void InitUI(engine::Widget* layout);
    void UpdateTaskUI();
    void UpdateTaskList();
    void InitTaskListUI(int taskId, int progress, bool done, int index);
    void UpdateGameTask();
    /// The same as `UpdateGameTask`; the main table scene calls it once its entry has finished.
    void ReUpdateGoldTask();
    void ShowFinsihTaskToast();
    void PlayGoldAnimation();
    void PlayLightBlink(bool on);
    void SetUIVisible(bool visible);
    bool GetUIIsVisible() const;
    void SetLayZorder(int z);
    void SetImgGoalTaskZorder(int z);
    /// Nothing to close beside the list: the title bar's buttons call it before their own work.
    void CloseLay() {}
    /// Replaces the hub-A listeners it holds, so calling it again never doubles them.
    void ListenTaskMsg();
    void removeListenTaskMsg();
    void CallBtnFinish(engine::Widget* sender, engine::TouchPhase phase);

    /// The layout of the last `InitUI`, while its scene keeps it.
    engine::Widget* GetLayout() const { return m_layout.get(); }

    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

private:
    CTask() = default;
    void OnAwardResult(std::int32_t result);
    /// The widget of that name below the layout, while the layout lives.
    engine::Widget* find(const char* name) const;
    void setShown(const char* name, bool visible) const;
    /// The z order of a node's parent and of the node three levels above it.
    static void raiseHolders(engine::Widget* node, int z);

    std::vector<std::uint64_t> m_handles;
    engine::Weak<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_layFunc;
    engine::Weak<engine::Widget> m_taskMsg;
    engine::Weak<engine::Text> m_labelAward;
    engine::Weak<engine::Text> m_labelTask;
    engine::Weak<engine::Widget> m_light;
    engine::Weak<engine::Widget> m_hintPanel;
    engine::Weak<engine::Widget> m_layTask;
    engine::Weak<engine::Widget> m_listFrame;
    engine::Weak<engine::ListView> m_list;
    engine::Weak<engine::Widget> m_template;
};
