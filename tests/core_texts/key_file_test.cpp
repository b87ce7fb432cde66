#include "core/texts/key_file.h"

#include <string>

#include <gtest/gtest.h>

#include "core/texts/game_content_string.h"
#include "core/texts/game_msg_box_string.h"
#include "core/texts/read_clues_xml.h"
#include "core/texts/read_comm_xml.h"
#include "core/texts/xml_parser.h"
#include "core/texts/xml_utils.h"
#include "engine/io/files.h"
#include "engine_io/log_capture.h"
#include "engine_io/scratch_folder.h"

namespace {

using testing_io::LogCapture;
using testing_io::ScratchFolder;

/// Each text file is looked up through the asset search path, here a scratch folder.
class KeyFileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Files::setSearchPath({scratch.path()}); }
    void TearDown() override { engine::Files::setSearchPath({}); }
    ScratchFolder scratch;
};

TEST_F(KeyFileTest, ReadsTheFirstAttributeOfEachEntryOfTheRoot) {
    scratch.write("texts.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a comment before the root -->
<Texts note="the root's own attributes are no entry">
    <plain text="提示"/>
    <anyName str="first" second="not read"/>
    <body>the text body is never read</body>
    <bare/>
    <twice text="earlier"/>
    <!-- a comment between entries -->
    <entities text="a &amp; b &lt;c&gt; &#x4E2D;"/>
    <spaces text="  two  spaces  "/>
    <nested text="outer"><inner text="not an entry of the root"/></nested>
    <twice text="later"/>
</Texts>
<AfterRoot text="not read"/>)");
    const KeyTexts expected = {
        {"plain", "提示"},
        {"anyName", "first"},
        {"body", ""},
        {"bare", ""},
        {"twice", "later"},
        {"entities", "a & b <c> 中"},
        {"spaces", "  two  spaces  "},
        {"nested", "outer"},
    };
    EXPECT_EQ(CXMLUtils::ReadStringFromXML("texts.xml"), expected);

    KeyTexts counted;
    EXPECT_EQ(readKeyFile("texts.xml", counted), 9u) << "every entry counts, the duplicate too";
}

TEST_F(KeyFileTest, MissingOrMalformedFilesGiveNothingAndAreLoggedOnce) {
    scratch.write("broken.xml", "<Texts><open text=\"x\"></Texts>");
    scratch.write("empty.xml", "");
    LogCapture log;
    for (int attempt = 0; attempt < 3; ++attempt) {
        for (const char* name : {"missing.xml", "broken.xml", "empty.xml"}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(CXMLUtils::ReadStringFromXML(name).empty());
        }
    }
    EXPECT_EQ(log.count("missing.xml"), 1u);
    EXPECT_EQ(log.count("broken.xml"), 1u);
    EXPECT_EQ(log.count("empty.xml"), 1u);
}

TEST_F(KeyFileTest, AParserAccumulatesAndKeepsItsMapWhenAFileFails) {
    scratch.write("first.xml", R"(<T><a text="1"/><b text="2"/></T>)");
    scratch.write("second.xml", R"(<T><b text="two"/><c text="3"/></T>)");
    scratch.write("broken.xml", R"(<T><d text="4"/>)");
    CXMLParser parser;
    EXPECT_EQ(parser.AnalyXMLFromFile("first.xml"), (KeyTexts{{"a", "1"}, {"b", "2"}}));
    const KeyTexts both = {{"a", "1"}, {"b", "two"}, {"c", "3"}};
    EXPECT_EQ(parser.AnalyXMLFromFile("second.xml"), both);
    EXPECT_EQ(parser.AnalyXMLFromFile("broken.xml"), both);
    EXPECT_EQ(parser.AnalyXMLFromFile("missing.xml"), both);
}

// The two tables are process-wide; each test runs in a process of its own, so each starts empty.
TEST_F(KeyFileTest, MessageBoxTableAnswersUnknownUntilItsFileAppears) {
    EXPECT_EQ(CGameMsgBoxString::GetContent("msgTitle"), "unknown string");
    scratch.write("HallRes/MsgBox.xml", R"(<MsgBox><msgTitle text="提示"/></MsgBox>)");
    EXPECT_EQ(CGameMsgBoxString::GetContent("msgTitle"), "提示");
    EXPECT_EQ(CGameMsgBoxString::GetContent("msgNoSuchKey"), "unknown string");

    // Once loaded, the table keeps what it read.
    scratch.write("HallRes/MsgBox.xml", R"(<MsgBox><msgTitle text="changed"/></MsgBox>)");
    EXPECT_EQ(CGameMsgBoxString::GetContent("msgTitle"), "提示");
}

TEST_F(KeyFileTest, ContentTableReloadsWhileItHoldsNothing) {
    scratch.write("HallRes/TxtContent.xml", "<TxtContent/>");
    EXPECT_EQ(CGameContentString::GetContent("txtWaitLogin"), "unknown string");
    scratch.write("HallRes/TxtContent.xml", R"(<TxtContent><txtWaitLogin text="正在登录…"/></TxtContent>)");
    EXPECT_EQ(CGameContentString::GetContent("txtWaitLogin"), "正在登录…");
    EXPECT_EQ(CGameMsgBoxString::GetContent("txtWaitLogin"), "unknown string") << "the tables are separate";
}

TEST_F(KeyFileTest, ClueReaderAnswersEmptyUntilItsFileLoads) {
    CReadCluesXml clues;
    scratch.write("CluesConfig.xml", "<CluesConfig><strTitle text=\"提示\"/>");  // not closed
    EXPECT_EQ(clues.ReadXml("strTitle"), "");
    scratch.write("CluesConfig.xml", R"(<CluesConfig><strTitle text="提示"/><strEmpty/></CluesConfig>)");
    EXPECT_EQ(clues.ReadXml("strTitle"), "提示");
    EXPECT_EQ(clues.ReadXml("strEmpty"), "");
    EXPECT_EQ(clues.ReadXml("strMissing"), "unknown string");
}

TEST_F(KeyFileTest, PhraseCountIsZeroUntilTheFirstLookupThenCountsEveryEntry) {
    CReadCommXml phrases;
    EXPECT_EQ(phrases.ReadXml("lag"), "") << "no file yet";
    EXPECT_EQ(phrases.GetCount(), 0);

    scratch.write("ChatCommLag.xml",
                  R"(<ChatCommLag><lag0 text="你好"/><lag1 text="快点"/><lag0 text="大家好"/></ChatCommLag>)");
    EXPECT_EQ(phrases.GetCount(), 0) << "the count waits for a lookup";
    EXPECT_EQ(phrases.ReadXml("lag"), "unknown string");
    EXPECT_EQ(phrases.GetCount(), 3);
    EXPECT_EQ(phrases.ReadXml("lag0"), "大家好");
    EXPECT_EQ(phrases.ReadXml("lag1"), "快点");
}

}  // namespace
