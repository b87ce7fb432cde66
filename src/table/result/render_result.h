/// The settlement panel of a finished hand: the title (won, lost, no winner), the own score with its unit, the
/// winner's icon, and one row per player with name, score, fan count and the plates of the scoring features the
/// game server reported. Everything comes from the result stored in the table state; the winner's own fan
/// count is handed to the application object for the best-hand comparison.
///
/// A renderer without a layout, or a layout without the settlement panel, shows nothing. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/object.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class CRenderResult {
public:
    static constexpr const char* kPanelName = "Panel_Jiesuan";
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr const char* kLayoutName = "shouyouStart/GameResult";
    static constexpr const char* kSheet = "Game/Start/ResultPoints.plist";

    /// The result layout with its sheet loaded first, or null (logged) when either is missing.
    static engine::Widget* LoadLayout();

    CRenderResult() = default;
    explicit CRenderResult(engine::Widget* layout);
    CRenderResult(const CRenderResult&) = delete;
    CRenderResult& operator=(const CRenderResult&) = delete;
    virtual ~CRenderResult() = default;

    /// Server chair to nickname (as the game server sent it), filled by the table scene before drawing.
    std::map<int, std::string>& NicknameMap() { return m_nicknames; }

    void RenderGameResult();
    /// The chair's nickname in UTF-8, or "" when the map lacks it.
    std::string GetUserNameByChair(int chair) const;
    /// The row that shows the line of client seat `seat` when the winner sits at client seat `winnerSeat`; the
    /// row is made visible. Null for a seat above 3 or a row the layout lacks.
    engine::ListView* GetListView(int seat, int winnerSeat) const;

private:
    void ShowResultTitle(int winner, int own) const;
    void ShowResultCharacter(int winner, int own) const;
    void ShowResultHuIcon(int winner, int own) const;
    void ShowResultSituation(int winner, int own) const;

    engine::Ref<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_panel;
    std::map<int, std::string> m_nicknames;
};
