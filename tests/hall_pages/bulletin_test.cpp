// The bulletin markup and the queue of bulletins: colours, markup that does not follow the form, the order in which
// bulletins come out, and bulletins that cannot be shown.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/msg_register.h"
#include "engine/base/object.h"
#include "hall/bulletin/bulletin_logic.h"
#include "hall/bulletin/bulletin_ui.h"
#include "net/wire/pack.h"
#include "platform/text_convert.h"
#include "protocol/msg_catalogue.h"

/// Pieces print as their text and colour in failure messages.
void PrintTo(const CBulletinUI::TextItemData& piece, std::ostream* out) {
    *out << "[" << piece.text << " " << int(piece.color.r) << "," << int(piece.color.g) << "," << int(piece.color.b)
         << "]";
}

namespace {

using Piece = CBulletinUI::TextItemData;

constexpr engine::Color3B kGold = CBulletinUI::kDefaultColor;
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kGreen{0, 255, 0};

struct MarkupCase {
    const char* markup;
    std::vector<Piece> pieces;
};

TEST(BulletinMarkup, SplitsIntoRunsOfTheirColours) {
    const MarkupCase cases[] = {
        {"plain text", {{"plain text", kGold}}},
        {"Hello <c #FF0000>red</c> world", {{"Hello ", kGold}, {"red", kRed}, {" world", kGold}}},
        {"<c #00FF00>green</c>", {{"green", kGreen}}},
        {"<c 0x12#ab#00ff00>last hash counts</c>", {{"last hash counts", kGreen}}},
        // only the name "c" colours; a value without "#" or digits after it keeps the default
        {"<b #00FF00>bold</b>", {{"bold", kGold}}},
        {"<c red>no hash</c>", {{"no hash", kGold}}},
        {"<c #>empty</c>", {{"empty", kGold}}},
        {"<c #zz>not hex</c>", {{"not hex", kGold}}},
        // more than six digits: the lower 24 bits of what fits
        {"<c #12FF0000>long</c>", {{"long", kRed}}},
        // a mark without a blank holds no text
        {"a<c>gone</c>b", {{"a", kGold}, {"b", kGold}}},
        {"\n\t<c #FF0000>x</c>\r\ny", {{"x", kRed}, {"y", kGold}}},
    };
    for (const MarkupCase& each : cases)
        EXPECT_EQ(CBulletinUI::ParseStr(each.markup), each.pieces) << each.markup;
}

TEST(BulletinMarkup, MarkupItCannotFollowShowsAsWrittenAndNeverReadsPastTheText) {
    const MarkupCase cases[] = {
        {"Sale <c #FF0000>today only", {{"Sale ", kGold}, {"<c #FF0000>today only", kGold}}},
        {"<", {{"<", kGold}}},
        {"x<c #FF0000", {{"x", kGold}, {"<c #FF0000", kGold}}},
        {"<c #FF0000</c>", {}},
        {"<<<>>></>", {{"<<<>>></>", kGold}}},
        {"<c #FF0000>", {{"<c #FF0000>", kGold}}},
        {"", {}},
    };
    for (const MarkupCase& each : cases)
        EXPECT_EQ(CBulletinUI::ParseStr(each.markup), each.pieces) << each.markup;
}

/// The queue with the hub's new-bulletin events counted; emptied before and after each test.
class BulletinQueue : public ::testing::Test {
protected:
    void SetUp() override {
        queue->ClearBulletinMsg();
        handle = CMsgRegister::GetInst()->ListenEvent(EvtNewBulletin, [this](engine::CustomEvent*) { ++raised; });
    }
    void TearDown() override {
        CMsgRegister::GetInst()->RemoveListen(handle);
        queue->ClearBulletinMsg();
        engine::FramePool::drain();
    }
    /// Receives a bulletin as the dispatcher hands it over, its text in GBK.
    void receive(std::int32_t key, const std::string& gbk) {
        Pack pack(protocol::ToWire(protocol::MsgId::BROADCAST_BULLETIN));
        Varnesk::BROADCAST_BULLETIN record{key, 0, gbk};
        pack.buffer << record;
        ASSERT_EQ(queue->ProcNetMessage(pack), 1);
    }
    /// Shows and finishes bulletins until the queue is empty: their texts in order.
    std::vector<std::string> drain() {
        std::vector<std::string> shown;
        while (!queue->IsListEmpty()) {
            shown.push_back(queue->GetNextBulletinText());
            queue->RemoveHandledBulletin();
        }
        return shown;
    }

    CBulletinLogic* queue = CBulletinLogic::Instance();
    std::uint64_t handle = 0;
    int raised = 0;
};

TEST_F(BulletinQueue, ComesOutByAscendingKeyAndTheLaterOfEqualKeysFirst) {
    receive(5, "first five");
    receive(3, "three");
    receive(5, "second five");
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(drain(), (std::vector<std::string>{"three", "second five", "first five"}));
}

TEST_F(BulletinQueue, TheBulletinOnScreenStaysUntilItsScrollEnds) {
    receive(1, "shown");
    EXPECT_EQ(queue->GetNextBulletinText(), "shown");
    EXPECT_EQ(queue->GetNextBulletinText(), "shown");
    // one that arrives meanwhile with a lower key waits its turn; the one on screen is the one removed
    receive(0, "arrived");
    queue->RemoveHandledBulletin();
    EXPECT_EQ(drain(), std::vector<std::string>{"arrived"});
}

TEST_F(BulletinQueue, RemovingWithNothingShownOrAfterAClearRemovesNothing) {
    queue->RemoveHandledBulletin();
    EXPECT_TRUE(queue->IsListEmpty());
    EXPECT_EQ(queue->GetNextBulletinText(), "");

    receive(1, "kept");
    queue->RemoveHandledBulletin();  // nothing handed out yet
    EXPECT_FALSE(queue->IsListEmpty());

    EXPECT_EQ(queue->GetNextBulletinText(), "kept");
    queue->ClearBulletinMsg();
    receive(2, "after the clear");
    queue->RemoveHandledBulletin();  // the scroll of the cleared one ends
    EXPECT_EQ(drain(), std::vector<std::string>{"after the clear"});
}

TEST_F(BulletinQueue, AnEmptyOrUnconvertibleBulletinIsDroppedAndTheNextShown) {
    const std::string chinese = string_util::utf8ToGbk("欢迎<c #FF0000>光临</c>").value();
    receive(1, "");
    receive(2, "\x81");  // a lead byte without its second byte
    receive(3, chinese);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(drain(), std::vector<std::string>{"欢迎<c #FF0000>光临</c>"});
}

TEST_F(BulletinQueue, OtherMessagesAreNotTaken) {
    Pack pack(protocol::ToWire(protocol::MsgId::SC_HEARTBEAT));
    EXPECT_EQ(queue->ProcNetMessage(pack), 0);
}

}  // namespace
