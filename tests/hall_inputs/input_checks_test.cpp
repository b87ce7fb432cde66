/*
 * Pins down the rules for text typed into the hall's forms: passwords, phone numbers, codes,
 * resident numbers and the filters for typed characters. Tables of cases run through the shared
 * CbRegCheck instance and through CInputLimit, with the text put into the trace so that a failure
 * names its case. Lengths are counted in bytes of UTF-8, which decides several of the cases with
 * Chinese text.
 */
#include <string>

#include <gtest/gtest.h>

#include "hall/input/input_limit.h"
#include "hall/input/reg_check.h"

namespace {

const CbRegCheck& check() {
    return CbRegCheck::Instance();
}

struct TextCase {
    const char* text;
    bool pwdOnceType;    // a digit, and not digits only
    bool pwdOnceNumber;  // not digits only
    bool pwdLength;      // 8 to 16 bytes
};

// The three password rules are independent, so a caller that wants them all has to ask for each.
// For example \"a1\" mixes letter and digit but is too short, while \"12345678\" has a good length
// but nothing except digits.
TEST(InputChecks, PasswordsAndAccountNames) {
    const TextCase cases[] = {
        {"", false, false, false},
        {"abcdef12", true, true, true},  // six letters and two digits
        {"12345678", false, false, true},
        {"abcdefgh", false, true, true},
        {"a1", true, true, false},
        {"abc-1234567890123", true, true, false},  // 17 bytes
        {"1234567890abcdef", true, true, true},    // 16 bytes
        {"密码1", true, true, false},              // multi-byte letters count as non-digits, by bytes
        {"张三", false, true, false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(check().CheckPwdOnceType(c.text), c.pwdOnceType);
        EXPECT_EQ(check().CheckPwdOnceNumber(c.text), c.pwdOnceNumber);
        EXPECT_EQ(check().CheckPwdLength(c.text), c.pwdLength);
        EXPECT_EQ(check().CheckPwdNULL(c.text), *c.text != '\0');
        EXPECT_EQ(check().CheckAnswer(c.text), *c.text != '\0');
    }
    // Four characters of three bytes each make 12, within 8 to 16. By the same count the two
    // characters and one digit in the table make 7 bytes and fail.
    EXPECT_TRUE(check().CheckPwdLength("密码密码"));  // 12 bytes, however few characters
    EXPECT_TRUE(check().CheckPwdsEqual("abc123", "abc123"));
    EXPECT_FALSE(check().CheckPwdsEqual("abc123", "ABC123"));
    EXPECT_FALSE(check().CheckPwdsEqual("abc123", "abc123 "));
}

TEST(InputChecks, PhoneNumbersAndCodesCountDigitsAnywhere) {
    struct Case {
        const char* text;
        bool phone;
        bool code;
    };
    // The number needs eleven digits in total and must begin with 13, 14, 15, 17 or 18 as typed.
    // \"139-1234-5678\" passes because its hyphens come after the prefix, while a blank in second
    // place spoils it. A code needs six digits, so \"12a3b456\" counts as 123456.
    const Case cases[] = {
        {"13912345678", true, false},
        {"14012345678", true, false},
        {"15012345678", true, false},
        {"17012345678", true, false},
        {"18012345678", true, false},
        {"16012345678", false, false},
        {"19012345678", false, false},
        {"12012345678", false, false},
        {"23912345678", false, false},
        {"1391234567", false, false},    // ten digits
        {"139123456789", false, false},  // twelve
        {"139-1234-5678", true, false},  // hyphens after the second digit
        {"1 3912345678", false, false},  // a blank after the first
        {"123456", false, true},
        {"12a3b456", false, true},
        {"12345", false, false},
        {"1234567", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(check().CheckPhoneNumber(c.text), c.phone);
        EXPECT_EQ(check().CheckAuthCode(c.text), c.code);
    }
}

// The order of the checks decides the answer when several things are wrong. For 18 characters the
// check character comes first, then the form and the birth date: month 13 gives CardId_BadBirthday
// only if the last character fits.
TEST(InputChecks, ResidentNumbersByLengthDigitsBirthDateAndCheckCharacter) {
    struct Case {
        const char* text;
        int code;
    };
    // Worked example: the first 17 digits of 11010519491231002X, multiplied by their weights, add
    // up to 167, and 167 modulo 11 is 2, which calls for X. With month 13 the sum is 176, the
    // remainder 0, and the fitting character 1. The letter a in fifth place fits the listed 3 when
    // it counts as 'a' - '0' = 49: 167 + 8 * 49 = 559, remainder 9.
    const Case cases[] = {
        {"11010519491231002X", CbRegCheck::CardId_Valid},
        {"11010519491231002x", CbRegCheck::CardId_Valid},  // weighted sum modulo 11 is 2
        {"110105200002290013", CbRegCheck::CardId_Valid},  // a leap day of 2000
        {"110105194912310021", CbRegCheck::CardId_BadCheckChar},
        {"11010519491231002A", CbRegCheck::CardId_BadCheckChar},
        {"440304190002290034", CbRegCheck::CardId_BadBirthday},   // 1900 has no 29 February
        {"110105194913310021", CbRegCheck::CardId_BadBirthday},   // month 13, right check character
        {"110105194913310022", CbRegCheck::CardId_BadCheckChar},  // ... and a wrong one as well
        {"110105194912000021", CbRegCheck::CardId_BadBirthday},   // day 0
        {"1101a5194912310023", CbRegCheck::CardId_BadForm},       // a letter inside, check character right
        {"1101a5194912310024", CbRegCheck::CardId_BadCheckChar},
        {"110105491231002", CbRegCheck::CardId_Valid},  // 15 long: born 1949-12-31, no check character
        {"110105480229002", CbRegCheck::CardId_Valid},  // 1948 was a leap year
        {"110105490229002", CbRegCheck::CardId_BadBirthday},
        {"110105490230002", CbRegCheck::CardId_BadBirthday},
        {"110105000229002", CbRegCheck::CardId_BadBirthday},  // read as 1900
        {"1101054912310a2", CbRegCheck::CardId_BadForm},
        {"11010549123100X", CbRegCheck::CardId_BadForm},   // only an 18-long number ends in a letter
        {"1101051949123100", CbRegCheck::CardId_BadForm},  // 16 long
        {"", CbRegCheck::CardId_BadForm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(check().IsRight(c.text), c.code);
        // CheckCardID is the yes or no form of IsRight and must agree with it on the same text.
        EXPECT_EQ(check().CheckCardID(c.text), c.code == CbRegCheck::CardId_Valid);
    }
}

TEST(InputChecks, DaysOfTheMonth) {
    struct Case {
        int year, month, days;
    };
    // 1900 divides by 100 but not by 400, so its February has 28 days; 2000 divides by 400 and has
    // 29. A month outside 1 to 12 gives -1, which a caller must not take for a day count.
    const Case cases[] = {
        {2023, 1, 31},  {2023, 4, 30},  {2023, 2, 28}, {2024, 2, 29},  {1900, 2, 28},  {2000, 2, 29},
        {2023, 11, 30}, {2023, 12, 31}, {2023, 0, -1}, {2023, 13, -1}, {2023, -2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check().GetDay(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(InputChecks, FiltersKeepDigitsOrEveryAsciiByte) {
    struct Case {
        const char* typed;
        const char* digits;
        const char* ascii;
    };
    // In UTF-8 a full-width digit is made of three bytes above 127, so both filters drop it whole.
    // The filter named for digits and letters also keeps blanks and punctuation, as \"abc-1.!\"
    // shows.
    const Case cases[] = {
        {"a1b2 c3", "123", "a1b2 c3"},
        {"张三abc-1.!", "1", "abc-1.!"},
        {"１２3", "3", "3"},  // full-width digits are not digits
        {"全中文", "", ""},
        {"", "", ""},
    };
    const CInputLimit limit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The static and the member form of a filter have to give the same result.
        EXPECT_EQ(CInputLimit::InputLimitDigit_s(c.typed), c.digits);
        EXPECT_EQ(limit.InputLimitDigit(c.typed), c.digits);
        EXPECT_EQ(CInputLimit::InputLimitDigitAndLetter_s(c.typed), c.ascii);
        EXPECT_EQ(limit.InputLimitDigitAndLetter(c.typed), c.ascii);
    }
}

}  // namespace
