#include <string>

#include <gtest/gtest.h>

#include "platform/app_mgr_for_notification.h"
#include "platform/url_config.h"
#include "platform/url_parser.h"

namespace {

UrlConfigArg fullRecord() {
    UrlConfigArg record;
    record.strScheme = "mjgame";
    record.strUser = "player7";
    record.strPassword = "0cc175b9c0f1b6a831c399e269772661";
    record.bIsLogin = true;
    record.strArg1 = "hall";
    record.strArg2 = "玥";
    record.nArg3 = 42;
    record.nArg4 = -3;
    return record;
}

void expectSameRecord(const UrlConfigArg& actual, const UrlConfigArg& expected) {
    EXPECT_EQ(actual.getScheme(), expected.getScheme());
    EXPECT_EQ(actual.getUser(), expected.getUser());
    EXPECT_EQ(actual.getPassword(), expected.getPassword());
    EXPECT_EQ(actual.getIsLogin(), expected.getIsLogin());
    EXPECT_EQ(actual.getArg1(), expected.getArg1());
    EXPECT_EQ(actual.getArg2(), expected.getArg2());
    EXPECT_EQ(actual.getArg3(), expected.getArg3());
    EXPECT_EQ(actual.getArg4(), expected.getArg4());
}

TEST(LaunchUrl, FullRecordIsWrittenAndReadBack) {
    const UrlConfigArg record = fullRecord();
    const std::string url = UrlToConfig::getUrlStrFromUrlConfigArg(record);
    EXPECT_EQ(url, "mjgame://player7:0cc175b9c0f1b6a831c399e269772661@login?arg1=hall&arg2=玥&arg3=42&arg4=-3");
    expectSameRecord(UrlToConfig::urlStrToUrlConfigArg(url), record);
    EXPECT_TRUE(UrlToConfig::urlStrToUrlConfigArg(url).hasAccount());
}

TEST(LaunchUrl, RecordWithoutUserReadsBackWithApostropheAndNoAccount) {
    UrlConfigArg record = fullRecord();
    record.strUser.clear();
    const std::string url = UrlToConfig::getUrlStrFromUrlConfigArg(record);
    EXPECT_EQ(url, "mjgame://login?arg1=hall&arg2=玥&arg3=42&arg4=-3");

    const UrlConfigArg read = UrlToConfig::urlStrToUrlConfigArg(url);
    EXPECT_EQ(read.getUser(), "");
    EXPECT_EQ(read.getPassword(), "'");
    EXPECT_TRUE(read.getIsLogin());
    // The apostrophe must never be taken for a password to save.
    EXPECT_FALSE(read.hasAccount());
}

TEST(LaunchUrl, WriterLeavesOutWhatIsEmpty) {
    UrlConfigArg record;
    EXPECT_EQ(UrlToConfig::getUrlStrFromUrlConfigBase(record), "");
    record.strScheme = "mjgame";
    record.strUser = "p";
    EXPECT_EQ(UrlToConfig::getUrlStrFromUrlConfigBase(record), "mjgame://p@");
    EXPECT_EQ(UrlToConfig::getUrlStrFromUrlConfigArg(record), "mjgame://p@?arg1=&arg2=&arg3=0&arg4=0");

    UrlConfigDict dict;
    dict.strScheme = "mjgame";
    dict.bIsLogin = true;
    dict.mapArgs = {{"z", "1"}, {"a", "2"}};
    EXPECT_EQ(UrlToConfig::getUrlStrFromUrlConfigDict(dict), "mjgame://login?a=2&z=1");
}

TEST(LaunchUrl, SchemeOutsideLettersAndPunctuationParsesNothing) {
    for (const char* url : {"mj2game://u:p@login?arg1=x", "mj_game://u@login", "no colon here"}) {
        const UrlData data = UrlParser::getUrlDataFromUrlString(url);
        EXPECT_EQ(data.getUsername(), "") << url;
        EXPECT_EQ(data.getHost(), "") << url;
        EXPECT_EQ(data.getQuery(), "") << url;
        EXPECT_EQ(data.getPassword(), "'") << url;
    }
    EXPECT_EQ(UrlParser::getUrlDataFromUrlString("mj2game://login").getScheme(), "");
    EXPECT_EQ(UrlParser::getUrlDataFromUrlString(nullptr).getPassword(), "'");
}

TEST(LaunchUrl, ArgumentsAreTakenByPositionAndValuesAreNotEscaped) {
    const UrlConfigArg byPosition = UrlToConfig::urlStrToUrlConfigArg("mj://login?b=first&a=second&c=7x&d=&e=9");
    EXPECT_EQ(byPosition.getArg1(), "first");
    EXPECT_EQ(byPosition.getArg2(), "second");
    EXPECT_EQ(byPosition.getArg3(), 7);
    EXPECT_EQ(byPosition.getArg4(), 0);

    UrlConfigArg record = fullRecord();
    record.strArg1 = "a&b=c";
    const UrlConfigArg read = UrlToConfig::urlStrToUrlConfigArg(UrlToConfig::getUrlStrFromUrlConfigArg(record));
    EXPECT_EQ(read.getArg1(), "a");
    EXPECT_EQ(read.getArg2(), "c");  // the piece "b=c" took the second place
    EXPECT_EQ(read.getArg3(), 0);    // "arg2=玥" is third now
}

TEST(LaunchUrl, NumbersReadAsCDoesAndSaturate) {
    struct Case {
        const char* value;
        std::int32_t number;
    };
    for (const auto& [value, number] : {Case{"12", 12}, Case{" -5z", -5}, Case{"+3", 3}, Case{"x1", 0},
                                        Case{"99999999999", 2147483647}, Case{"-99999999999", -2147483647 - 1}}) {
        const auto read = UrlToConfig::urlStrToUrlConfigArg(std::string("mj://h?a=&b=&c=") + value);
        EXPECT_EQ(read.getArg3(), number) << value;
    }
}

TEST(UrlParser, SplitsEveryPart) {
    const UrlData data = UrlParser::getUrlDataFromUrlString("HTTP://ann:pw@host.example:8080/a/b;v=1?q=2&r#frag");
    EXPECT_EQ(data.getScheme(), "http");
    EXPECT_EQ(data.getUsername(), "ann");
    EXPECT_EQ(data.getPassword(), "pw");
    EXPECT_EQ(data.getHost(), "host.example");
    EXPECT_EQ(data.getPort(), "8080");
    EXPECT_EQ(data.getPath(), "/a/b");
    EXPECT_EQ(data.getParameter(), "v=1");
    EXPECT_EQ(data.getQuery(), "q=2&r");
    EXPECT_EQ(data.getFragment(), "frag");

    const UrlData bare = UrlParser::getUrlDataFromUrlString("mj://bob@room#x");
    EXPECT_EQ(bare.getUsername(), "bob");
    EXPECT_EQ(bare.getPassword(), "'");
    EXPECT_EQ(bare.getHost(), "room");
    EXPECT_EQ(bare.getFragment(), "x");

    // Without "//" only the scheme is read.
    const UrlData opaque = UrlParser::getUrlDataFromUrlString("mailto:someone@example.org");
    EXPECT_EQ(opaque.getScheme(), "mailto");
    EXPECT_EQ(opaque.getHost(), "");
    EXPECT_EQ(opaque.getUsername(), "");
}

TEST(UrlParser, QuerySplitsAtAmpersandsAndFirstEquals) {
    using Arg = UrlQueryParser::ArgInUrlQuery;
    EXPECT_EQ(UrlQueryParser::parseArgsFromUrlQuery("&a=1&&b&c=x=y&"),
              (std::vector<Arg>{{"a", "1"}, {"b", ""}, {"c", "x=y"}}));
    EXPECT_TRUE(UrlQueryParser::parseArgsFromUrlQuery("").empty());

    const UrlConfigDict dict = UrlToConfig::urlStrToUrlConfigDict("mj://u:p@login?k=1&j=2&k=3");
    EXPECT_EQ(dict.mapArgs, (std::map<std::string, std::string>{{"j", "2"}, {"k", "1"}}));
    EXPECT_TRUE(dict.getIsLogin());
    EXPECT_EQ(dict.getPassword(), "p");
}

TEST(LaunchRecordKeeper, KeepsItsOwnCopyUntilCleared) {
    auto& keeper = AppMgrForNotification::instance();
    EXPECT_EQ(AppMgrForNotification::pInstance, &keeper);
    EXPECT_EQ(keeper.getUrlConfig(), nullptr);
    {
        UrlConfigArg record = fullRecord();
        keeper.newUrlConfigArg(record);
        record.strUser = "changed";
    }
    const auto* held = dynamic_cast<const UrlConfigArg*>(keeper.getUrlConfig());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getUser(), "player7");
    EXPECT_EQ(held->getArg3(), 42);

    keeper.newUrlConfigBase(UrlToConfig::urlStrToUrlConfigBase("mj://login"));
    EXPECT_EQ(dynamic_cast<const UrlConfigArg*>(keeper.getUrlConfig()), nullptr);
    EXPECT_TRUE(keeper.getUrlConfig()->getIsLogin());
    keeper.clearUrlConfig();
    EXPECT_EQ(keeper.getUrlConfig(), nullptr);
}

}  // namespace
