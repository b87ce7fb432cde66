#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/game_app.h"
#include "engine/io/files.h"
#include "hall/input/reg_check.h"
#include "hall/input/sec_pwd_form_check.h"
#include "hall/legacy_account/load_info_page.h"
#include "hall/legacy_account/load_sec_pwd_page.h"

namespace {

TEST(SecPwdFormCheckTest, TheFirstFailingCheckIsTheAnswer) {
    const SecPwdForm good{"abc12345", "abc12345", 1, "A-1", 0, "answer"};
    struct Case {
        const char* what;
        SecPwdForm form;
        SecPwdFault fault;
    };
    auto with = [&good](auto change) {
        SecPwdForm form = good;
        change(form);
        return form;
    };
    const Case cases[] = {
        {"all given", good, SecPwdFault::None},
        // An empty password outweighs every later fault.
        {"no password", with([](SecPwdForm& f) {
             f.password = f.confirm = "";
             f.paperIndex = -1;
         }),
         SecPwdFault::PasswordEmpty},
        {"typed differently", with([](SecPwdForm& f) { f.confirm = "abc12346"; }), SecPwdFault::NotConfirmed},
        {"too short", with([](SecPwdForm& f) { f.password = f.confirm = "abc1234"; }), SecPwdFault::BadLength},
        {"too long", with([](SecPwdForm& f) { f.password = f.confirm = "abc1234567890abcd"; }), SecPwdFault::BadLength},
        {"digits only", with([](SecPwdForm& f) { f.password = f.confirm = "12345678"; }), SecPwdFault::TooSimple},
        {"letters only", with([](SecPwdForm& f) { f.password = f.confirm = "abcdefgh"; }), SecPwdFault::TooSimple},
        {"no paper", with([](SecPwdForm& f) { f.paperIndex = -1; }), SecPwdFault::NoPaperKind},
        {"bad identity number", with([](SecPwdForm& f) { f.paperIndex = 0; }), SecPwdFault::BadIdentityNumber},
        {"good identity number", with([](SecPwdForm& f) {
             f.paperIndex = 0;
             f.paperNo = "11010519491231002X";
         }),
         SecPwdFault::None},
        {"bad mobile number", with([](SecPwdForm& f) {
             f.paperIndex = 3;
             f.paperNo = "12012345678";
         }),
         SecPwdFault::BadMobileNumber},
        {"good mobile number", with([](SecPwdForm& f) {
             f.paperIndex = 3;
             f.paperNo = "13812345678";
         }),
         SecPwdFault::None},
        {"no question", with([](SecPwdForm& f) {
             f.questionIndex = -1;
             f.answer = "";
         }),
         SecPwdFault::NoQuestion},
        {"no answer", with([](SecPwdForm& f) { f.answer = ""; }), SecPwdFault::NoAnswer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSecPwdForm(c.form, CbRegCheck::Instance()), c.fault) << c.what;
}

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Files::setSearchPath({MAHJONG_SOURCE_ASSETS}); }
};

TEST_F(TextsTest, EveryFaultHasAClueOfItsOwnInTheClueTable) {
    const SecPwdFault faults[] = {
        SecPwdFault::PasswordEmpty,   SecPwdFault::NotConfirmed, SecPwdFault::BadLength,
        SecPwdFault::TooSimple,       SecPwdFault::NoPaperKind,  SecPwdFault::BadIdentityNumber,
        SecPwdFault::BadMobileNumber, SecPwdFault::NoQuestion,   SecPwdFault::NoAnswer};
    std::set<std::string> texts;
    for (SecPwdFault fault : faults) {
        const char* clue = CLoadSecPwdPage::ClueOf(fault);
        ASSERT_NE(clue, nullptr);
        const std::string text = CGameApp::Inst()->GetClue(clue);
        EXPECT_FALSE(text.empty()) << clue;
        EXPECT_EQ(text.find("unknow"), std::string::npos) << clue;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), std::size(faults));
    EXPECT_EQ(CLoadSecPwdPage::ClueOf(SecPwdFault::None), nullptr);
}

TEST_F(TextsTest, TheRecordHasAFormForNoWinsAndOneForNothingButWins) {
    EXPECT_EQ(CLoadInfoPage::RecordText(3, 1, 0), "3胜/1负/0平 (75.0%)");
    EXPECT_EQ(CLoadInfoPage::RecordText(1, 1, 1), "1胜/1负/1平 (33.3%)");
    EXPECT_EQ(CLoadInfoPage::RecordText(5, 0, 0), "5胜/0负/0平 (100.0%)");
    EXPECT_EQ(CLoadInfoPage::RecordText(0, 2, 7), "0胜/2负/7平 (0.0%)");
    EXPECT_EQ(CLoadInfoPage::RecordText(0, 0, 0), "0胜/0负/0平 (0.0%)");
}

}  // namespace
