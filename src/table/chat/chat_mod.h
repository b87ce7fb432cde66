/// The table chat: a panel where the player types a line, picks one of the common phrases or one of the 51
/// expressions, and reads the lines of this table so far; and the bubbles at the four seats, where every line
/// that reaches the table shows for five seconds (a text, or the expression's picture).
///
/// Lines go to the game server in GBK, at most one every five seconds and at most 60 bytes; a refused line
/// shows why in a popup. An expression goes out as "$" and its two digits and comes back as "!" and the same
/// digits. A line from someone who is not among the room's users shows nothing. Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "table/chat/extra_inter.h"

namespace engine {
class ImageView;
class Widget;
enum class TouchPhase;
}  // namespace engine

class CChatMod : public CExtraInter {
public:
    static constexpr int kSeats = 4;
    static constexpr int kShownZOrder = 2002;
    static constexpr int kHiddenZOrder = 190;
    static constexpr int kPanelZOrder = 198;
    static constexpr std::size_t kMaxLineBytes = 60;
    static constexpr float kBubbleSeconds = 5.0f;
    static constexpr float kHideDelay = 0.2f;
    static constexpr int kExpressions = 51;
    static constexpr int kExpressionRows = 8;
    static constexpr int kExpressionsPerRow = 7;

    CChatMod() = default;
    ~CChatMod() override;

    void InitUI(engine::Widget* layout) override;
    void SetUIVisible(bool visible) override;
    bool GetUIIsVisible() override;
    void ShowChatMsgFrame(const std::string& text) override;
    engine::Vec2 getvec2Ori() override { return m_origin; }
    void setvec2Ori(engine::Vec2 origin) override { m_origin = origin; }

    void SetLayZorder(int z);
    /// Sends a typed or chosen line (UTF-8), or shows why it cannot go.
    void SendChatMsg(const std::string& text);
    /// The seat's word from the clue texts ("" for no seat).
    std::string GetUserNameByChair(int seat) const;
    engine::Widget* GetChatMsgFrameByChair(int seat) const;
    engine::Widget* GetChatLabelPosByChair(int seat) const;
    engine::Widget* GetChatExpressPosByChair(int seat) const;
    void SetChallengeChatForbid(bool forbid) { m_challenge = forbid; }

    void CallLayChatUI();
    void CallSwitchBtn(engine::Widget* button);
    void CallBtnSendChat();
    void CallSelectCommLag(engine::Widget* item, engine::TouchPhase phase);
    void CallSelectExpress(engine::Widget* button);

private:
    struct SeatWidgets {
        engine::Weak<engine::Widget> bubble;
        engine::Weak<engine::Widget> label;
        engine::Weak<engine::Widget> express;
    };

    void LoadChatMsgUI();
    void InitChatCommlagList();
    void InitChatExpressList();
    void UpdateChatHistory(const std::vector<std::string>& pieces);
    void refuse(const char* clue) const;

    engine::Ref<engine::Widget> m_layout;
    engine::Weak<engine::Widget> m_panel;
    engine::Weak<engine::Widget> m_window;
    engine::Weak<engine::Widget> m_input;
    engine::Weak<engine::Widget> m_phrases;
    engine::Weak<engine::Widget> m_expressions;
    engine::Weak<engine::Widget> m_history;
    engine::Weak<engine::Widget> m_phrasesButton;
    engine::Weak<engine::Widget> m_expressionsButton;
    engine::Weak<engine::Widget> m_historyButton;
    std::array<SeatWidgets, kSeats> m_seats;
    engine::Vec2 m_origin;
    std::vector<std::string> m_pieces;
    bool m_challenge = false;
    /// Lets callbacks kept by widgets find out that this panel is gone.
    engine::Ref<engine::Object> m_alive = engine::make<engine::Object>();
};
