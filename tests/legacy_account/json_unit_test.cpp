#include "hall/legacy_account/json_unit.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/object.h"
#include "engine/io/files.h"

namespace {

namespace fs = std::filesystem;

class JsonUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("json_unit_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Files::setWritableDirectory(dir);
    }
    void TearDown() override {
        engine::FramePool::drain();
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / CJsonUnit::kFileName; }
    void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    std::string readFile() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

const std::string kDigestA = "0123456789abcdef0123456789abcdef";
const std::string kDigestB = "fedcba9876543210fedcba9876543210";

TEST_F(JsonUnitTest, AListSurvivesTheRoundTripInNameOrderAndOnlyItsOwnerMayReadIt) {
    engine::Ref<CJsonUnit> unit = CJsonUnit::create();
    unit->AddAccountInfo("zoe", kDigestA);
    unit->AddAccountInfo("adam", kDigestB);
    EXPECT_FALSE(fs::exists(file())) << "adding alone writes nothing";
    ASSERT_TRUE(unit->MakeJosnFile());
    EXPECT_EQ(readFile(), R"({"account":[{"username":"adam","passward":")" + kDigestB +
                              R"("},{"username":"zoe","passward":")" + kDigestA + R"("}]})");
    const auto perms = fs::status(file()).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    engine::Ref<CJsonUnit> again = CJsonUnit::create();
    EXPECT_EQ(again->Accounts(), unit->Accounts());
    EXPECT_EQ(again->GetAccListValueByKey("zoe"), kDigestA);
    EXPECT_EQ(again->GetAccListValueByKey("nobody"), "");
}

TEST_F(JsonUnitTest, ChangesRewriteTheFileAndTheLastRemovalEmptiesIt) {
    engine::Ref<CJsonUnit> unit = CJsonUnit::create();
    EXPECT_FALSE(unit->UpdateValueByKey("adam", kDigestA)) << "only an existing entry is replaced";
    EXPECT_FALSE(fs::exists(file()));
    unit->AddAccountInfo("adam", kDigestA);
    unit->AddAccountInfo("zoe", kDigestA);
    EXPECT_TRUE(unit->UpdateValueByKey("adam", kDigestB));
    EXPECT_EQ(CJsonUnit::create()->GetAccListValueByKey("adam"), kDigestB);

    unit->RemoveAccountInfoByKey("zoe");
    EXPECT_TRUE(CJsonUnit::create()->GetAccListValueByKey("zoe").empty());
    unit->RemoveAccountInfoByKey("adam");
    EXPECT_EQ(readFile(), "");
    EXPECT_TRUE(CJsonUnit::create()->Accounts().empty());

    unit->AddAccountInfo("adam", kDigestA);
    unit->MakeJosnFile();
    unit->RemoveAllAcountInfo();
    EXPECT_EQ(readFile(), "");
    EXPECT_TRUE(unit->Accounts().empty());
}

TEST_F(JsonUnitTest, ACorruptOrForeignFileGivesWhatIsUsableAndNothingElse) {
    struct Case {
        const char* text;
        std::size_t accounts;
    };
    const Case cases[] = {
        {"{\"account\": [{\"username\": \"adam\", \"passw", 0},  // cut off mid-way
        {"[1, 2, 3]", 0},
        {"{\"account\": {\"username\": \"adam\"}}", 0},
        {"\xff\xfe garbage", 0},
        {R"({"account": [{"username": "adam", "passward": "d1"}, 7, "zoe", {"username": 5, "passward": "d2"},
             {"username": "eve", "passward": null}, {"username": "ann"}, {"username": "bob", "passward": "d3"}]})",
         2},
    };
    for (const Case& c : cases) {
        writeFile(c.text);
        engine::Ref<CJsonUnit> unit = CJsonUnit::create();
        EXPECT_EQ(unit->Accounts().size(), c.accounts) << c.text;
    }
    engine::Ref<CJsonUnit> unit = CJsonUnit::create();
    EXPECT_EQ(unit->GetAccListValueByKey("adam"), "d1");
    EXPECT_EQ(unit->GetAccListValueByKey("bob"), "d3");
}

TEST_F(JsonUnitTest, AWriteThatCannotBeDoneLeavesNothingBehind) {
    // Something in the file's place that no file can replace: the write fails and leaves no half-written file.
    fs::create_directories(file() / "held");
    engine::Ref<CJsonUnit> unit = CJsonUnit::create();
    unit->AddAccountInfo("adam", kDigestA);
    EXPECT_FALSE(unit->MakeJosnFile());
    EXPECT_TRUE(fs::is_directory(file() / "held"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
}

}  // namespace
