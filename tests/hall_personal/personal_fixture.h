/// The personal centre of a logged-in player, against a development server in this process: logs in through
/// the login screen, opens the personal tab by its real tab box, and offers the pages' widgets by path, typing
/// into their edit boxes, the validation codes the server hands out, and a second password made on the way.
#pragma once

#include <mutex>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "core/texts/game_msg_box_string.h"
#include "engine/ui/text_input.h"
#include "hall/account/coffer.h"
#include "hall/account/individual.h"
#include "hall/home/control_hall_lay_mediator.h"
#include "hall/home/hall_game_list_scene.h"
#include "hall/personal/individual_control_layer.h"
#include "login_fixture.h"
#include "server_log.h"

namespace personaltest {

inline constexpr const char* kPlayer = "player01";
inline constexpr const char* kPassword = "abc123";
inline constexpr const char* kSecondPassword = "safe1234";

class PersonalTest : public logintest::LoginFlowTest {
protected:
    void SetUp() override {
        LoginFlowTest::SetUp();
        devserver::setLogSink([this](const std::string& line) {
            static const std::regex kCode(R"(lobby: validation code for \d+: (\d+))");
            std::smatch match;
            std::lock_guard lock(codeMutex);
            if (std::regex_search(line, match, kCode)) lastCode = match[1];
        });
    }

    void TearDown() override {
        LoginFlowTest::TearDown();
        devserver::setLogSink({});
    }

    /// Logged in, on the hall's personal tab.
    void enterPersonalCentre() {
        addAccount(kPlayer, kPassword);
        startServer();
        openLoginScreen();
        type("Image_imgAccInputBg", kPlayer);
        type("Image_imgPwdInputBg", kPassword);
        tap("Button_btnLogin");
        ASSERT_TRUE(waitFor([] { return RunningSceneTag() == SceneTag_HallGameList; }));
        ASSERT_TRUE(waitFor([] { return CIndividual::Instance()->GetMyUserData().nUserID != 0; }));
        advance(0.5f);
        tap("CheckBox_geren");
        ASSERT_NE(centre(), nullptr);
        ASSERT_TRUE(waitFor([this] { return centre()->container()->isVisible(); }));
    }

    CIndividualControlLayer* centre() const {
        auto* hall = dynamic_cast<CHallGameListScene*>(running());
        CControlHallLayMediator* mediator = hall != nullptr ? hall->mediator() : nullptr;
        return mediator != nullptr ? mediator->individualPage() : nullptr;
    }

    /// The widget at the end of a path of names ("Panel_Coffer/Button_OK"), each the shallowest visible match.
    engine::Widget* at(const std::string& path) const {
        engine::Widget* node = nullptr;
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string step = path.substr(start, end - start);
            node = node == nullptr ? find(step) : shallowest(node, step);
            if (node == nullptr) return nullptr;
            start = end + 1;
        }
        return node;
    }

    void tapAt(const std::string& path) {
        engine::Widget* widget = at(path);
        ASSERT_NE(widget, nullptr) << path;
        tap(widget);
    }

    /// Types the text (UTF-8, whole) into the edit box that the image at the path holds.
    void typeAt(const std::string& path, const std::string& text) {
        engine::Widget* holder = at(path);
        ASSERT_NE(holder, nullptr) << path;
        engine::EditBox* box = nullptr;
        for (engine::Node* child : holder->parent()->children())
            if (auto* found = dynamic_cast<engine::EditBox*>(child);
                found != nullptr && found->position() == holder->position())
                box = found;
        ASSERT_NE(box, nullptr) << path;
        tap(box);
        ASSERT_EQ(engine::TextInput::focused(), box) << path;
        box->setString("");
        engine::TextInput::insert(text);
        engine::TextInput::blur();
    }

    /// Waits for a message box with the text of that key, and closes it.
    ::testing::AssertionResult answered(const char* key) { return answeredText(CGameMsgBoxString::GetContent(key)); }

    ::testing::AssertionResult answeredText(const std::string& want) {
        const char* key = want.c_str();
        if (!waitFor([&] { return !boxText().empty(); }))
            return ::testing::AssertionFailure() << "no message, wanted " << key;
        const std::string shown = boxText();
        closeBox();
        advance(0.1f);
        if (shown != want) return ::testing::AssertionFailure() << "shown '" << shown << "', wanted " << key;
        return ::testing::AssertionSuccess();
    }

    /// The award the server pays once for opening the strong box.
    static std::string openingAward() {
        return support::formatText(CGameMsgBoxString::GetContent("msgGameCurrencyAward"), 1000);
    }

    /// A second password made straight through the account logic.
    void makeSecondPassword() {
        CIndividual::STRegSecPwd form;
        form.strPassword = form.strConfirm = kSecondPassword;
        form.strPaperKind = "passport";
        form.strPaperNo = "E1234567";
        form.strQuestion = "q";
        form.strAnswerText = "a";
        CIndividual::Instance()->ReqCreatSePsw(form);
        ASSERT_TRUE(waitFor([] { return CIndividual::Instance()->GetMyUserData().bSecPwdSet != 0; }));
        advance(0.1f);
        if (!boxText().empty()) closeBox();
    }

    std::string code() {
        std::lock_guard lock(codeMutex);
        return lastCode;
    }

    bool overlayGone() const {
        for (engine::Node* child : running()->children())
            if (dynamic_cast<CWaittingLayer*>(child) != nullptr && child->isVisible()) return false;
        return true;
    }

private:
    static engine::Widget* shallowest(engine::Widget* root, const std::string& name) {
        std::deque<engine::Node*> queue(root->children().begin(), root->children().end());
        while (!queue.empty()) {
            engine::Node* node = queue.front();
            queue.pop_front();
            if (!node->isVisible()) continue;
            auto* widget = dynamic_cast<engine::Widget*>(node);
            if (widget != nullptr && widget->name() == name) return widget;
            queue.insert(queue.end(), node->children().begin(), node->children().end());
        }
        return nullptr;
    }

    std::mutex codeMutex;
    std::string lastCode;
};

}  // namespace personaltest
