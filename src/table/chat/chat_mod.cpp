/*
 * Runs the chat of a game table: the panel where the player writes or picks a line, and the
 * bubbles that show what the seats say. InitUI comes first, as it finds the widgets, keeps weak
 * handles to them, connects the buttons and fills the phrase and expression lists. Typed lines,
 * ready phrases and expressions all leave through SendChatMsg, which refuses or converts them and
 * hands them to CGameApp. Arriving lines enter through ShowChatMsgFrame, which takes the sender
 * from CGameApp, finds his seat on the screen and shows the line in that seat's bubble, adding
 * text lines to the history page.
 */
#include "table/chat/chat_mod.h"

#include <cctype>
#include <functional>
#include <string_view>

#include <fmt/format.h>

#include "core/effects/ui_action_effect.h"
#include "core/game_app.h"
#include "core/popups/popup_box.h"
#include "core/sound/play_sound.h"
#include "core/texts/game_msg_box_string.h"
#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/base/log.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/widget.h"
#include "platform/host_bridge.h"
#include "platform/text_convert.h"
#include "table/chat/chat_schedule.h"
#include "table/model/table_vocabulary.h"

namespace {

// The layout names of one seat's three widgets, and the key of the text that stands for that seat
// in the chat history.
struct SeatNames {
    const char* bubble;
    const char* label;
    const char* express;
    const char* clue;
};
// Indexed by the seat as seen on this player's screen, starting with his own at 0, then right,
// opposite and left. S2CChair delivers the index, so the rows must keep the order of its results.
constexpr SeatNames kSeatNames[CChatMod::kSeats] = {
    {"Image_liaotiankuang_xia", "TextField_Chat_xia", "Image_express_xia", "strSelf"},
    {"Image_liaotiankuang_you", "TextField_Chat_you", "Image_express_you", "strRight"},
    {"Image_liaotiankuang_shang", "TextField_Chat_shang", "Image_express_shang", "strOpposite"},
    {"Image_liaotiankuang_zuo", "TextField_Chat_zuo", "Image_express_zuo", "strLeft"},
};

// An expression goes out with one mark and is recognised on arrival by the other: the player sends
// "$07", and "!07" is what gets drawn as a picture. An arriving line that starts with '$' is
// treated as ordinary text.
constexpr char kExpressionSent = '$';
constexpr char kExpressionShown = '!';
// The mark and exactly two digits, which is why frame numbers below 10 carry a leading zero.
constexpr std::size_t kExpressionLineBytes = 3;
// Marks the timer that hides a bubble, so it can be stopped without touching other actions on the
// same widget.
constexpr int kBubbleActionTag = 0xC4A7;
constexpr float kPopupWidth = 0;  // the one-button box sizes itself
constexpr float kPopupHeight = 0;

void playClick() {
    CPlaySound::PlaySoundEffect(CPlaySound::SoundType_ClickBtn);
}

void show(engine::Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

// Handles labels and input fields alike. A null widget or one of another type fails both casts and
// is left alone, so callers can pass the result of a failed lookup.
void setText(engine::Widget* widget, std::string_view text) {
    if (auto* label = dynamic_cast<engine::Text*>(widget)) label->setString(text);
    if (auto* field = dynamic_cast<engine::TextField*>(widget)) field->setString(text);
}

std::string textOf(const engine::Widget* widget) {
    if (auto* label = dynamic_cast<const engine::Text*>(widget)) return label->string();
    if (auto* field = dynamic_cast<const engine::TextField*>(widget)) return field->string();
    return {};
}

/// The frame an expression line names: "!07" names "e07.png"; nothing for any other line.
std::string expressionFrame(const std::string& line) {
    // Only the shape is checked, not whether such a picture exists: "!99" gives "e99.png", and the
    // caller looks the frame up before loading it. "!7" is too short and counts as text.
    if (line.size() != kExpressionLineBytes || line[0] != kExpressionShown) return {};
    // The casts are needed because isdigit is undefined for negative values, and bytes of
    // non-ASCII text can be negative as plain char.
    if (!std::isdigit(static_cast<unsigned char>(line[1])) || !std::isdigit(static_cast<unsigned char>(line[2])))
        return {};
    return "e" + line.substr(1) + ".png";
}

}  // namespace

// A bubble belongs to the layout and may outlive this object, so timers still waiting are
// cancelled here. Handles whose widget is already gone give null and are skipped.
CChatMod::~CChatMod() {
    for (const SeatWidgets& seat : m_seats)
        if (engine::Widget* bubble = seat.bubble.get()) bubble->stopActionByTag(kBubbleActionTag);
}

void CChatMod::InitUI(engine::Widget* layout) {
    if (!layout) return;
    m_layout = layout;
    engine::Widget* panel = layout->findByName("Panel_Chat");
    m_panel = panel;
    m_window = layout->findByName("Image_Chat");
    // The callbacks below are stored in widgets and capture `this`, which may be destroyed before
    // they are. Each one tests this weak handle first and does nothing once the object held by
    // m_alive is gone. A new callback that uses `this` needs the same test.
    engine::Weak<engine::Object> alive(m_alive.get());
    auto guarded = [this, alive](auto member) {
        return [this, alive, member](engine::Widget* sender) {
            if (alive) (this->*member)(sender);
        };
    };
    if (engine::Widget* window = m_window.get()) window->setCascadeOpacity(true);
    if (panel) {
        panel->setLocalZOrder(kPanelZOrder);
        panel->setCascadeOpacity(true);
        panel->setVisible(false);
        // A touch on the cover round the window closes the chat.
        panel->setTouchEnabled(true);
        panel->setClickCallback([this, alive](engine::Widget*) {
            if (alive) CallLayChatUI();
        });
        m_input = panel->findByName("TextField_shuruneirong");
        if (engine::Widget* send = panel->findByName("Button_fasong")) {
            send->setTouchEnabled(true);
            send->setClickCallback([this, alive](engine::Widget*) {
                if (alive) CallBtnSendChat();
            });
        }
        m_phrases = panel->findByName("Panel_changyongyu");
        m_expressions = panel->findByName("Panel_express");
        m_history = panel->findByName("Panel_liaotianjilu");
        // Opens on the expressions page with the other two hidden, so one page shows at a time.
        // CallSwitchBtn keeps it that way.
        show(m_phrases.get(), false);
        show(m_expressions.get(), true);
        show(m_history.get(), false);
        m_phrasesButton = panel->findByName("Button_changyongyu");
        m_expressionsButton = panel->findByName("Button_biaoqing");
        m_historyButton = panel->findByName("Button_liaotianjilu");
        for (const auto& button : {m_phrasesButton, m_expressionsButton, m_historyButton}) {
            if (engine::Widget* widget = button.get()) {
                widget->setTouchEnabled(true);
                widget->setClickCallback(guarded(&CChatMod::CallSwitchBtn));
            }
        }
    }
    LoadChatMsgUI();
    InitChatCommlagList();
    InitChatExpressList();
}

// Needs m_layout to be set, which InitUI does before the call. A widget missing from the layout
// leaves an empty handle, which the later code checks for.
void CChatMod::LoadChatMsgUI() {
    engine::Widget* layout = m_layout.get();
    for (int seat = 0; seat < kSeats; ++seat) {
        const SeatNames& names = kSeatNames[seat];
        SeatWidgets& widgets = m_seats[static_cast<std::size_t>(seat)];
        widgets.bubble = layout->findByName(names.bubble);
        widgets.label = layout->findByName(names.label);
        widgets.express = layout->findByName(names.express);
        show(widgets.bubble.get(), false);
        show(widgets.label.get(), false);
        show(widgets.express.get(), false);
    }
}

void CChatMod::InitChatCommlagList() {
    CGameApp& app = *CGameApp::Inst();
    app.GetCommLag("lag0");  // the first lookup loads the phrase file and with it the count
    const int count = app.GetCommLagCount();
    engine::Widget* panel = m_panel.get();
    auto* list = panel ? panel->findByName<engine::ListView>("ListView_CommLag") : nullptr;
    engine::Widget* item = panel ? panel->findByName("Panel_CommLagItem") : nullptr;
    if (!list || !item) return;
    engine::Weak<engine::Object> alive(m_alive.get());
    for (int i = 0; i < count; ++i) {
        // The item in the layout serves as a template. Copies are made visible one by one, and the
        // template itself is hidden at the end so that it does not appear as an extra row.
        engine::Widget* phrase = item->clone();
        phrase->setVisible(true);
        setText(phrase->findByName("Label_CommLagTxt"), app.GetCommLag(fmt::format("lag{}", i)));
        show(phrase->findByName("Image_CommLagBg"), false);
        phrase->setTag(i);
        phrase->setTouchEnabled(true);
        // A touch listener instead of a click callback, because the row's highlight has to follow
        // the press, the release and a cancelled touch.
        phrase->addTouchListener([this, alive](engine::Widget* sender, engine::TouchPhase phase) {
            if (alive) CallSelectCommLag(sender, phase);
        });
        list->insertItem(phrase, i);
    }
    item->setVisible(false);
}

void CChatMod::InitChatExpressList() {
    engine::Widget* panel = m_panel.get();
    auto* list = panel ? panel->findByName<engine::ListView>("ListView_express") : nullptr;
    engine::Widget* row = panel ? panel->findByName("Panel_expressItem") : nullptr;
    if (!list || !row) return;
    engine::Weak<engine::Object> alive(m_alive.get());
    // Counts across rows and advances only when a button was found, so a gap in the tags of a row
    // skips no picture.
    int number = 0;
    for (int r = 0; r < kExpressionRows; ++r) {
        engine::Widget* copy = row->clone();
        copy->setVisible(true);
        list->insertItem(copy, r);
        for (int tag = 1; tag <= kExpressionsPerRow; ++tag) {
            auto* button = dynamic_cast<engine::Button*>(copy->childByTag(tag));
            if (!button) continue;
            // The last row can have more buttons than there are pictures left; the surplus ones
            // are hidden.
            if (number >= kExpressions) {
                button->setVisible(false);
                continue;
            }
            const std::string frame = number < 10 ? fmt::format("e0{}.png", number) : fmt::format("e{}.png", number);
            // The frame name doubles as the button's name, and CallSelectExpress reads the
            // expression number back out of it. Another naming scheme would change what is sent.
            button->setName(frame);
            button->loadPictures(frame, frame, {}, engine::PictureSource::Frame);
            button->setVisible(true);
            button->setTouchEnabled(true);
            button->setClickCallback([this, alive](engine::Widget* sender) {
                if (!alive) return;
                CUIActionEffect::PlayPressBtnAction(sender, false);
                CallSelectExpress(sender);
            });
            ++number;
        }
    }
    row->setVisible(false);
}

// Moves both the panel and the layout's parent in the drawing order, as the panel's own order
// counts only among its siblings. When hiding, the window plays its closing effect while the panel
// stays visible for kHideDelay, so GetUIIsVisible still returns true during that time.
void CChatMod::SetUIVisible(bool visible) {
    engine::Widget* panel = m_panel.get();
    if (!panel) return;
    engine::Widget* window = m_window.get();
    engine::Node* holder = m_layout ? m_layout->parent() : nullptr;
    if (visible) {
        if (holder) holder->setLocalZOrder(kShownZOrder);
        panel->setLocalZOrder(kShownZOrder);
        panel->setVisible(true);
        if (window) CUIActionEffect::PlayPopupAction(CUIActionEffect::PopState_Show, window, m_origin);
        return;
    }
    if (holder) holder->setLocalZOrder(kHiddenZOrder);
    panel->setLocalZOrder(kHiddenZOrder);
    if (window) CUIActionEffect::PlayPopupAction(CUIActionEffect::PopState_Hide, window, m_origin);
    // Sending a typed line asks for hiding twice, once in SendChatMsg and once in CallBtnSendChat.
    // Dropping the earlier action leaves a single pending hide.
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create({engine::DelayTime::create(kHideDelay), engine::Hide::create()}));
}

bool CChatMod::GetUIIsVisible() {
    engine::Widget* panel = m_panel.get();
    return panel && panel->isVisible();
}

void CChatMod::SetLayZorder(int z) {
    if (engine::Widget* panel = m_panel.get()) panel->setLocalZOrder(z);
}

void CChatMod::CallLayChatUI() {
    SetUIVisible(false);
}

void CChatMod::CallSwitchBtn(engine::Widget* button) {
    playClick();
    engine::Widget* shown = nullptr;
    if (button == m_phrasesButton.get()) shown = m_phrases.get();
    if (button == m_expressionsButton.get()) shown = m_expressions.get();
    if (button == m_historyButton.get()) shown = m_history.get();
    // A sender that is none of the three page buttons, or whose page is missing, leaves the
    // current page as it is.
    if (!shown) return;
    for (engine::Widget* page : {m_phrases.get(), m_expressions.get(), m_history.get()})
        show(page, page == shown);
}

void CChatMod::CallBtnSendChat() {
    playClick();
    engine::Widget* input = m_input.get();
    SendChatMsg(textOf(input));
    SetUIVisible(false);
    setText(input, "");
}

// Pressing lights the row, and releasing it sends the phrase. A cancelled touch just removes the
// light. The text comes from the row's label and takes the same path as a typed line, so the pause
// and the length limit apply to it too.
void CChatMod::CallSelectCommLag(engine::Widget* item, engine::TouchPhase phase) {
    if (!item) return;
    engine::Widget* back = item->findByName("Image_CommLagBg");
    switch (phase) {
        case engine::TouchPhase::Began: show(back, true); break;
        case engine::TouchPhase::Ended:
            playClick();
            show(back, false);
            SendChatMsg(textOf(item->findByName("Label_CommLagTxt")));
            break;
        case engine::TouchPhase::Cancelled: show(back, false); break;
        case engine::TouchPhase::Moved: break;
    }
}

void CChatMod::CallSelectExpress(engine::Widget* button) {
    playClick();
    if (!button) return;
    // Builds the line from the digits in the button's name: "e07.png" becomes "$07".
    std::string line(1, kExpressionSent);
    for (const char c : button->name())
        if (std::isdigit(static_cast<unsigned char>(c))) line += c;
    SendChatMsg(line);
}

void CChatMod::refuse(const char* clue) const {
    CGameApp& app = *CGameApp::Inst();
    PopupLayer::CreatePopupLayerOneBtn(engine::Director::instance().runningScene(), app.GetClueTitle(),
                                       app.GetClue(clue), kPopupWidth, kPopupHeight);
}

// The checks run in a fixed order and the first that fails decides the message: challenge, pause
// since the last line, empty text, length. The length is counted in bytes before conversion, so in
// UTF-8 a common Chinese character uses three of them. A line of exactly kMaxLineBytes still
// passes.
void CChatMod::SendChatMsg(const std::string& text) {
    if (m_challenge) {
        CPopupBox::GetInst().ShowPopupBox(engine::Director::instance().runningScene(),
                                          CGameMsgBoxString::GetContent("strChallengeChatForbid"), nullptr);
        return;
    }
    if (CSchedule::GetInst()->ChatCounter() < CSchedule::kChatPause) {
        refuse("strChatTooQuick");
    } else if (text.empty()) {
        refuse("strChatNotInput");
    } else if (text.size() > kMaxLineBytes) {
        refuse("strChatTooLong");
    } else {
        // The pause starts only for a line that passed the checks, so a refused attempt does not
        // make the player wait longer.
        CSchedule::GetInst()->StartChatInTime();
        CGameApp::Inst()->SendChatMsg(androidUtf8ToMultiByte(text.c_str()));
        SetUIVisible(false);
    }
}

// The text arrives without its sender, so CGameApp::nChatUserID must already hold the id of the
// user who wrote this line. Lines from someone who is not in the room are dropped.
void CChatMod::ShowChatMsgFrame(const std::string& text) {
    CGameApp& app = *CGameApp::Inst();
    const int sender = app.nChatUserID;
    if (app.GetUserTableByID(sender) == CGameApp::kNotInRoom) return;
    // Turns the sender's chair at the server into a seat relative to this player's own chair. The
    // result selects both the widgets and the name used in the history.
    const int seat =
        S2CChair(static_cast<std::int8_t>(app.GetUserChairByID(sender)), static_cast<std::int8_t>(app.nChairID));
    std::string line;
    if (string_util::char2utf8(text, line) < 0 || line.empty()) {
        engine::logWarning("chat line from {} is no GBK text", sender);
        return;
    }
    const SeatWidgets& widgets = m_seats[static_cast<std::size_t>(seat)];
    engine::Widget* bubble = widgets.bubble.get();
    engine::Widget* label = widgets.label.get();
    auto* express = dynamic_cast<engine::ImageView*>(widgets.express.get());

    // One line at a time in a bubble: the newest replaces what it showed.
    if (bubble) bubble->stopActionByTag(kBubbleActionTag);
    show(label, false);
    show(express, false);
    engine::Widget* shown = nullptr;
    const std::string frame = expressionFrame(line);
    if (!frame.empty()) {
        if (express) {
            express->setVisible(true);
            if (engine::Director::instance().spriteFrames().find(frame))
                express->loadPicture(frame, engine::PictureSource::Frame);
        }
        shown = express;
    } else {
        // Only text goes into the history, as one entry made of the seat's name, a colon and the
        // line; expressions appear in the bubble alone.
        m_pieces.clear();
        m_pieces = {GetUserNameByChair(seat), ":", line, "\n"};
        UpdateChatHistory(m_pieces);
        if (label) {
            setText(label, line);
            label->setVisible(true);
        }
        shown = label;
    }
    if (!bubble) return;
    bubble->setVisible(true);
    // The timer holds weak handles to the two widgets and not `this`, so it does no harm if the
    // layout is torn down before it fires.
    engine::Weak<engine::Widget> content(shown);
    engine::Weak<engine::Widget> self(bubble);
    engine::Action* hide =
        engine::Sequence::create({engine::DelayTime::create(kBubbleSeconds), engine::CallFunc::create([content, self] {
                                      show(content.get(), false);
                                      show(self.get(), false);
                                  })});
    // Without the tag, the timer of an earlier line could not be stopped and would hide a newer
    // one too soon: a line shown one second before the old timer ends would vanish after that
    // second.
    hide->setTag(kBubbleActionTag);
    bubble->runAction(hide);
}

void CChatMod::UpdateChatHistory(const std::vector<std::string>& pieces) {
    engine::Widget* panel = m_panel.get();
    auto* list = panel ? panel->findByName<engine::ListView>("ListView_chatHistory") : nullptr;
    engine::Widget* templ = panel ? panel->findByName("Label_liaotianjilu") : nullptr;
    if (!list || !templ) return;
    templ->setVisible(false);
    engine::Widget* entry = templ->clone();
    std::string joined;
    for (const std::string& piece : pieces)
        joined += piece;
    setText(entry, joined);
    entry->setVisible(true);
    // Inserting at the current size appends the entry, so the history reads from oldest to newest.
    list->insertItem(entry, static_cast<int>(list->items().size()));
}

// Gives the seat's position text, such as the one stored under "strRight", not the player's
// nickname. A seat outside 0 to kSeats - 1 gives an empty string.
std::string CChatMod::GetUserNameByChair(int seat) const {
    if (seat < 0 || seat >= kSeats) return {};
    return CGameApp::Inst()->GetClue(kSeatNames[seat].clue);
}

// Null has two meanings here and in the two getters below: the seat is out of range, or the widget
// was not found or no longer exists. Callers must check before use.
engine::Widget* CChatMod::GetChatMsgFrameByChair(int seat) const {
    return seat >= 0 && seat < kSeats ? m_seats[static_cast<std::size_t>(seat)].bubble.get() : nullptr;
}

engine::Widget* CChatMod::GetChatLabelPosByChair(int seat) const {
    return seat >= 0 && seat < kSeats ? m_seats[static_cast<std::size_t>(seat)].label.get() : nullptr;
}

engine::Widget* CChatMod::GetChatExpressPosByChair(int seat) const {
    return seat >= 0 && seat < kSeats ? m_seats[static_cast<std::size_t>(seat)].express.get() : nullptr;
}
