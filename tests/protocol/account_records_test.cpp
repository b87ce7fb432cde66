// The account records against bytes written out by hand.
#include "protocol/account_records.h"

#include <gtest/gtest.h>

#include "../wire/hex.h"

namespace {

CBuffer bufferOf(std::string_view hex) {
    CBuffer buffer;
    const auto bytes = fromHex(hex);
    buffer.AddToBuf(bytes.data(), static_cast<int>(bytes.size()));
    return buffer;
}

std::string hex(std::string_view spaced) {
    return toHex(fromHex(spaced));
}

std::string written(const CBuffer& buffer) {
    return toHex(buffer.Data(), static_cast<std::size_t>(buffer.UnreadLength()));
}

constexpr std::string_view kBankData =
    "01000000"          // nCofferParam1
    "00e1f505"          // nCofferExpire 100000000
    "02"                // byCofferState: active
    "40e2010000000000"  // llGold 123456
    "feffffffffffffff"  // llCofferGold -2: read as it is
    "07000000"          // nCofferParam2
    "01";               // bSecPwdSet

TEST(AccountRecords, BankDataIsThirtyBytesInFieldOrderAndWritesBackTheSame) {
    CBuffer buffer = bufferOf(kBankData);
    ASSERT_EQ(buffer.UnreadLength(), static_cast<int>(Varnesk::stBankData::kWireSize));
    Varnesk::stBankData data;
    buffer >> data;
    EXPECT_EQ(buffer.UnreadLength(), 0);
    EXPECT_EQ(data.nCofferParam1, 1u);
    EXPECT_EQ(data.nCofferExpire, 100000000u);
    EXPECT_EQ(data.byCofferState, Varnesk::CofferState_Active);
    EXPECT_EQ(data.llGold, 123456);
    EXPECT_EQ(data.llCofferGold, -2);
    EXPECT_EQ(data.nCofferParam2, 7u);
    EXPECT_EQ(data.bSecPwdSet, 1);

    CBuffer out;
    out << data;
    EXPECT_EQ(written(out), hex(kBankData));
}

TEST(AccountRecords, TheVipBlockSkipsItsPaddingAndIsTakenWholeOrNotAtAll) {
    CBuffer buffer = bufferOf(
        "00"                // byResult
        "1027000000000000"  // llGameCurrency 10000
        "0000c03f"          // fGoldCurrency 1.5
        "11000000"          // the VIP block: nVipParam1
        "22000000"          // nVipParam2
        "80969800"          // nVipExpire 10000000
        "fd"                // byVipLevel: an expired level 3
        "aabbcc"            // padding, ignored
        "33000000"          // nVipParam3
        "01 02");           // the two bytes after it
    Varnesk::SC_VIP_PAY_ACK reply;
    buffer >> reply;
    EXPECT_EQ(reply.byResult, 0);
    EXPECT_EQ(reply.llGameCurrency, 10000);
    EXPECT_FLOAT_EQ(reply.fGoldCurrency, 1.5F);
    EXPECT_EQ(reply.vipData.nVipParam1, 0x11u);
    EXPECT_EQ(reply.vipData.nVipParam2, 0x22u);
    EXPECT_EQ(reply.vipData.nVipExpire, 10000000u);
    EXPECT_EQ(static_cast<std::int8_t>(reply.vipData.byVipLevel), -3);
    EXPECT_EQ(reply.vipData.nVipParam3, 0x33u);
    EXPECT_EQ(reply.byParam1, 1);
    EXPECT_EQ(reply.byParam2, 2);

    // Written back, the padding is zero.
    CBuffer out;
    Varnesk::WriteField(out, reply.vipData);
    EXPECT_EQ(written(out), hex("11000000 22000000 80969800 fd000000 33000000"));

    // Nineteen bytes are not a block: the record keeps what it had.
    CBuffer shortBody = bufferOf("11000000 22000000 80969800 fd000000 330000");
    Varnesk::stVipData vip;
    vip.nVipParam1 = 9;
    Varnesk::ReadField(shortBody, vip);
    EXPECT_EQ(vip.nVipParam1, 9u);
    EXPECT_EQ(vip.nVipParam2, 0u);
}

TEST(AccountRecords, RequestsWriteTheirFieldsInWireOrder) {
    Varnesk::CS_VIP_PAY_REQ vip{.byMonths = 3, .byCurrencyKind = 1, .byRenewal = 1, .strPwdDigest = "ab"};
    CBuffer vipOut;
    vipOut << vip;
    EXPECT_EQ(written(vipOut), hex("03 01 01 0200 6162"));

    Varnesk::CS_CHANGE_SEPWD change;
    change.strPwdDigest = "d";
    change.strPaperKind = "k";
    change.strAnswerText = "a";
    CBuffer changeOut;
    changeOut << change;
    EXPECT_EQ(written(changeOut), hex("0000 0100 64 0100 6b 0000 0000 0100 61"));

    Varnesk::CS_MODIFY_USERINFO_REQ profile{.bySex = 1, .strNickName = "n", .nHeadID = -2};
    CBuffer profileOut;
    profileOut << profile;
    EXPECT_EQ(written(profileOut), hex("01 0100 6e feff"));

    Varnesk::CS_COFFER_OPTION_REQ move{.byOperation = 2, .llAmount = 500, .strPwdDigest = ""};
    CBuffer moveOut;
    moveOut << move;
    EXPECT_EQ(written(moveOut), hex("02 f401000000000000 0000"));
}

TEST(AccountRecords, CodeCheckReplyAndAShortOne) {
    CBuffer buffer = bufferOf(
        "0b00 3133383030313338303030"  // strPhone "13800138000"
        "0100 78"                      // strParam1
        "00000000"                     // nResult 0
        "0000"                         // strParam2
        "05"                           // byParam3
        "02000000");                   // nOperType: binding
    Varnesk::LC_CHECK_PHONEVALIDATECODE_ACK reply;
    buffer >> reply;
    EXPECT_EQ(reply.strPhone, "13800138000");
    EXPECT_EQ(reply.strParam1, "x");
    EXPECT_EQ(reply.nResult, 0u);
    EXPECT_EQ(reply.byParam3, 5);
    EXPECT_EQ(reply.nOperType, static_cast<std::uint32_t>(Varnesk::SmsOp_BindPhone));

    // A string whose length runs past the body is not read; the fields after it stay zero.
    CBuffer cut = bufferOf("0900 3133 03000000");
    Varnesk::SC_BIND_GETAWARD_ACK award;
    CBuffer awardBody = bufferOf("00000000 f401000000000000");
    awardBody >> award;
    EXPECT_EQ(award.llAward, 500);
    EXPECT_EQ(award.llGold, 0);
    Varnesk::SC_PHONEBIND_CHECKPHONE_ACK check;
    cut >> check;
    EXPECT_TRUE(check.strPhone.empty());
}

}  // namespace
