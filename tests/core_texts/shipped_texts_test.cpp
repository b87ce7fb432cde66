// The text files as shipped: every key that the client looks up is there with Chinese wording, and the texts that
// serve as formats take exactly the arguments their callers pass.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/support/text_format.h"
#include "core/texts/game_content_string.h"
#include "core/texts/game_msg_box_string.h"
#include "core/texts/read_clues_xml.h"
#include "core/texts/read_comm_xml.h"
#include "core/texts/xml_utils.h"
#include "engine/io/files.h"

namespace {

using support::ArgKind;

/// Keys whose texts are plain, separated by white space.
constexpr std::string_view kMsgBoxPlain = R"(
    msgAccEmpty msgAccFreeze msgAccInv msgAccLanded msgAccountAllNumber_not msgAnswerEmpty msgAnswerError
    msgAuthError msgAwardShare msgBind msgBindFailed msgCardIdError msgCardTypeError msgCardTypeNotSelected
    msgCofferLess msgCofferOutOfDate msgCofferStateError msgDayBinded msgDayBindOnePhone msgDisValidate
    msgDownLoadGame msgDynPwdError msgExitApp msgFailConnect msgForbidEnter msgGameCurrencyInputError
    msgGameCurrencyLack msgGaming msgGetAwardFailed msgGoldCurrencyLack msgGoldCurrencyNull msgGuestForbid
    msgGuestForbidAlter msgInputValideCode msgMoneyTansf_Busy msgMoneyTansf_LessGold
    msgMoneyTansf_LessMoney msgMoneyTansf_MoneyLock msgMoneyTansf_OK msgMoneyTansf_WrongPasswd
    msgNickNameEmpty msgNickNameError msgNickNameExist msgNickNameInv msgNickNameLengthError msgNoSePsw
    msgNoUser msgOnlyAccount msgOptionFailed msgOptionSuccess msgOutBindLimit msgPhineNumError msgPhoneInv
    msgPhoneNotBind msgPhoneNumberBinded msgPhoneNumberRegistered msgPhoneNumberUsed msgPhoneNumInv
    msgPhoneNumSame msgPhoneReged msgPrivateWarning msgPwdEmpty msgPwdError msgPwdInv msgPwdTypeError
    msgQuestionError msgQuestionNotSelected msgSePswComfirm msgSePswEmpty msgSePswError msgSePswLengthError
    msgSePswNeeded msgSePswUncomplicated msgSystemBusy msgTitle msgUnbindSuccess msgUnbindTimeLimit
    msgUnknownError msgVaildCodeOK msgVailFull msgVailQuick msgValiBusy msgValiFail msgValiLose
    msgViolateUserRules msgWeChatNotInstalledInvite msgWeChatNotInstalledShare msgWeChatTimeLineDisable
    strChallengeChatForbid strCheckNetWorking strConnectBeak)";

// Each name here goes to CGameContentString. Its text must hold no placeholder, so a text that
// gains one has to move to kContentFormats or the plain check fails.
constexpr std::string_view kContentPlain = R"(
    cofferDisable cofferOutOfDate editBox_Holder_Account editBox_Holder_Answer editBox_Holder_CardID
    editBox_Holder_GameBean editBox_Holder_GameGold editBox_Holder_LoadPwd editBox_Holder_NickName
    editBox_Holder_PhoneNumber editBox_Holder_SecPwd editBox_Holder_SecPwd_Again editBox_Holder_Vaild
    neededCurrency phoneNotBinded sePswDisable sePswEnabled strNewerPrasent1 strQirpodAccount
    textGetValidCode txtCompleted txtInviteTask txtNewerTask txtProcessing txtShareTask txtShareToSession
    txtVersus txtWaitConnect txtWaitLoading txtWaitLogin txtZorvaneGameCenter vipDisable vipOutOfDate
    vididi)";

// strConnectBeak also stands in the message box list. The tables are read through different
// readers, so the shared key is checked once in each.
constexpr std::string_view kCluesPlain = R"(
    steRegNickExsit strAccLanded strAnswer strBackGame strBeanInputError strBeanLess strChallengeMatch
    strChatForbid strChatIllMsg strChatNotInput strChatPrestigeLess strChatTooLong strChatTooQuick
    strConnectBeak strDisValidate strDraw strEnterTable_ForbidMaxDelay strEnterTable_ForbidMaxDisc
    strEnterTable_ForbidMinScore strEnterTable_ForbidMinWin strEnterTable_GainOver strEnterTable_GameFix
    strEnterTable_Gaming strEnterTable_ScoreLimit strEnterTable_Wait strEnterTable_WatchNumLimit
    strEnterTable_WrongPasswd strFailConnect strFinishAllTasts strForbidEnter strForbidLeave strForbidStore
    strFreeField strGameNotBegan strGuestForbidAlter strGuestForbidEnter strGuestForbidSafer
    strHighScoreField strHintSaferNotOpen strIllLoad strIPEqual strKicktouGame strLeft strLose
    strMasterField strNickNameNotInput strNoCheatField strNotFastJoinGame strNotSecPwd strNotSelectAnswer
    strNotSelectPaperType strOpposite strPaperIDError strPaperType strPhoneNumberError strPrivacy
    strPwdNotInput strQuestionNotInput strRegAccExsit strRegBusy strRegPhoneExsit strRegTimeLimit
    strRegVailInv strRepeatField strRepeatLoad strReSend strRight strRoomFull strSaferOverdue strScoreField
    strSecPwdForbidDigit strSecPwdLengthError strSecPwdNotInput strSecPwdTwoNotEqual strSelf strSystemBusy
    strSystemRepair strTitle strTryAgain strVaildCodeError strVaildCodeOtherError strWeekMatch strWin)";

/// A text used as a format, with what its caller passes: 'i' a whole number, 's' a text.
struct FormatKey {
    const char* key;
    // One letter per placeholder, in the order of the arguments. The kinds are compared as a
    // sequence, so "si" and "is" would be different demands.
    const char* takes;
};
constexpr FormatKey kMsgBoxFormats[] = {
    {"msgAwardCongraduation", "s"},  // the award text
    {"msgGameCurrencyAward", "i"},
    {"msgGetPhoneBindAwardSuccess", "i"},
    {"msgPhoneBillAward", "s"},  // the bound phone number
};
// textBaseLivingInfo takes two whole numbers: a text with a single %d would fail against "ii", as
// would one with three.
constexpr FormatKey kContentFormats[] = {
    {"gameCurrency", "i"},      {"textBaseLivingInfo", "ii"}, {"txtAwardHuaFei", "i"},
    {"txtAwardShar", "s"},      {"txtAwardYouXiDou", "i"},    {"txtAwardYuanBao", "i"},
    {"txtAwardZorVaneBi", "i"}, {"txtBenifitLocked", "s"},    {"txtShareToTimeLine", "s"},
};
// The two rows with a countdown are also measured for length in ClueTableHasEveryKey.
constexpr FormatKey kCluesFormats[] = {
    {"strBackGameWithSec", "i"},  // the countdown
    {"strKickByUser", "s"},       // the kicker's nickname
    {"strReSendWithSec", "i"},
};

// Cuts a list into its names. Only blanks and newlines separate, so a tab in a list would become
// part of a key and make its lookup fail.
std::vector<std::string> splitKeys(std::string_view list) {
    std::vector<std::string> keys;
    std::size_t at = 0;
    // Skips the line break and indentation that the raw strings carry. After the last key `at` may
    // be npos; the search then finds nothing and the loop ends.
    while ((at = list.find_first_not_of(" \n", at)) != std::string_view::npos) {
        // The lists close right after their last name, so `end` is npos there. The length passed
        // to substr is then far too large, and substr shortens it to what is left.
        const std::size_t end = list.find_first_of(" \n", at);
        keys.emplace_back(list.substr(at, end - at));
        at = end;
    }
    return keys;
}

// Turns the letters of FormatKey::takes into the form that placeholderKinds returns: "ii" becomes
// {Integer, Integer}. Every letter other than 'i' counts as a text, so a mistyped letter is not
// noticed here.
std::vector<ArgKind> kindsOf(std::string_view takes) {
    std::vector<ArgKind> kinds;
    for (char c : takes)
        kinds.push_back(c == 'i' ? ArgKind::Integer : ArgKind::Text);
    return kinds;
}

/// Holds a character of the CJK block, so that a text is Chinese wording and not a left-over key or English.
bool hasChinese(std::string_view text) {
    // Adding to `i` instead of subtracting from size() matters: for a text shorter than two bytes
    // the unsigned subtraction would wrap round and the loop would read past the end.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        // Plain char may be signed; without the cast a byte such as 0xE4 would be negative and
        // never reach the range below.
        const auto lead = static_cast<unsigned char>(text[i]);
        // In UTF-8 the lead bytes E4 to E9 begin the three-byte characters U+4000 to U+9FFF. 中 is
        // E4 B8 AD and matches at once, while the full stop 。 starts with E3 and does not count,
        // so punctuation alone is not taken for wording.
        if (lead >= 0xE4 && lead <= 0xE9 && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) return true;
    }
    return false;
}

// Points the file lookup at the shipped assets for the length of one test and gives all three
// tables the same check.
class ShippedTextsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Files::setSearchPath({MAHJONG_ASSETS}); }
    // The path is set through a static function and would outlive the fixture, so it is emptied
    // for whatever test runs next in the process.
    void TearDown() override { engine::Files::setSearchPath({}); }

    /// Looks every key up through the table's own reader and checks its text.
    template <class Lookup, std::size_t N>
    void checkTable(std::string_view plainKeys, const FormatKey (&formats)[N], Lookup lookup) {
        for (const std::string& key : splitKeys(plainKeys)) {
            // Names the key in each failure message. As the checks below are EXPECTs, one run
            // reports every faulty key and not just the first.
            SCOPED_TRACE(key);
            const std::string text = lookup(key);
            // The answer that stands for a missing key. It would fail the Chinese check too, but
            // this line tells a missing key from an untranslated one.
            EXPECT_NE(text, "unknown string");
            EXPECT_TRUE(hasChinese(text)) << text;
            // placeholderKinds gives nullopt for a faulty placeholder, which is unequal to an
            // empty list. A plain text with a stray '%' therefore fails here just like one with a
            // real %d; a literal percent sign must be written %%.
            EXPECT_EQ(support::placeholderKinds(text), std::vector<ArgKind>{}) << "a plain text has no placeholder";
        }
        // No separate test for "unknown string" is needed: it holds no Chinese character and no
        // placeholder, so both checks below refuse it.
        for (const FormatKey& format : formats) {
            SCOPED_TRACE(format.key);
            const std::string text = lookup(format.key);
            EXPECT_TRUE(hasChinese(text)) << text;
            EXPECT_EQ(support::placeholderKinds(text), kindsOf(format.takes)) << text;
        }
    }
};

TEST_F(ShippedTextsTest, MessageBoxTableHasEveryKey) {
    checkTable(kMsgBoxPlain, kMsgBoxFormats, [](const std::string& key) { return CGameMsgBoxString::GetContent(key); });
}

TEST_F(ShippedTextsTest, ContentTableHasEveryKey) {
    checkTable(kContentPlain, kContentFormats,
               [](const std::string& key) { return CGameContentString::GetContent(key); });
}

TEST_F(ShippedTextsTest, ClueTableHasEveryKey) {
    // This reader is an object, unlike the two static ones above, so the lambda borrows it by
    // reference and all lookups go through the same instance.
    CReadCluesXml clues;
    checkTable(kCluesPlain, kCluesFormats, [&](const std::string& key) { return clues.ReadXml(key); });

    // Button titles are formatted into 30 bytes with the countdown at its longest.
    for (const char* key : {"strBackGameWithSec", "strReSendWithSec"}) {
        SCOPED_TRACE(key);
        // Below 30 leaves one byte for the terminating zero. Chinese characters take three bytes
        // each: eight of them with "(60)" make 28 and fit, nine make 31 and do not.
        EXPECT_LT(support::formatText(clues.ReadXml(key), 60).size(), 30u);
    }
}

TEST_F(ShippedTextsTest, EveryCountedChatPhraseIsThere) {
    CReadCommXml phrases;
    // Made for its effect on the reader and not for its result, which is dropped: the count is
    // asked for only after this first lookup.
    phrases.ReadXml("lag");
    // An ASSERT, because with a count of zero the loop below would run no round and the test would
    // pass without checking a phrase.
    ASSERT_GE(phrases.GetCount(), 10);
    for (int i = 0; i < phrases.GetCount(); ++i) {
        // Numbering starts at 0 and may have no gap: with a count of 10 the keys lag0 to lag9 must
        // all exist.
        const std::string key = "lag" + std::to_string(i);
        SCOPED_TRACE(key);
        const std::string text = phrases.ReadXml(key);
        EXPECT_NE(text, "unknown string");
        EXPECT_TRUE(hasChinese(text)) << text;
    }
}

TEST_F(ShippedTextsTest, ConfigurationPointsAtTheDevelopmentServer) {
    const KeyTexts config = CXMLUtils::ReadStringFromXML("WebIni.xml");
    // The closing slash belongs to the prefix, so an address whose port merely begins with the
    // same digits does not pass.
    constexpr std::string_view kWebPaths = "http://127.0.0.1:18080/";
    // The same address without its final slash. The home page entry must equal it exactly, or
    // appended paths would get a double slash.
    constexpr std::string_view kWebBase = kWebPaths.substr(0, kWebPaths.size() - 1);
    for (const char* key : {"strAndroidReleaseURL", "strAndroidDebugURL", "strIosDebugURL", "strIosReleaseURL",
                            "strGameListJsonURL_Android_Release", "strBenefitConfigReleaseURL"}) {
        SCOPED_TRACE(key);
        // Stops the test at an absent key, since the at() below needs one that is there.
        ASSERT_TRUE(config.contains(key));
        EXPECT_TRUE(config.at(key).starts_with(kWebPaths)) << config.at(key);
    }
    // Links are made by appending a path to the web base.
    EXPECT_EQ(config.at("strHomePageReleaseURL"), kWebBase);
    EXPECT_EQ(config.at("strAppName"), "四人麻将");
    const std::string gameId = config.at("strGameID");
    // Needed beside the digit check: find_first_not_of returns npos for an empty text as well, so
    // an empty id would pass as all digits.
    EXPECT_FALSE(gameId.empty());
    EXPECT_EQ(gameId.find_first_not_of("0123456789"), std::string::npos) << gameId;
    for (const char* key : {"strLoginIP", "strLoginPort", "strLoginAcc", "strLoginPwd"}) {
        SCOPED_TRACE(key);
        // Only presence is demanded, so these values can change without touching the test.
        EXPECT_FALSE(config.at(key).empty());
    }
}

}  // namespace
