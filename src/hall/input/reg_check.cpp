#include "hall/input/reg_check.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace {

constexpr std::size_t kPwdMinBytes = 8;
constexpr std::size_t kPwdMaxBytes = 16;
constexpr std::size_t kPhoneDigits = 11;
constexpr std::string_view kPhoneSecondDigits = "34578";
constexpr std::size_t kAuthCodeDigits = 6;

constexpr std::size_t kShortCardId = 15;
constexpr std::size_t kLongCardId = 18;
/// The digits that the check character covers, and their weights (2^(17 - i) modulo 11).
constexpr std::size_t kWeightedDigits = 17;
constexpr std::array<int, kWeightedDigits> kCardWeights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
/// The check character by the weighted sum modulo 11.
constexpr std::string_view kCardCheckChars = "10X98765432";
constexpr int kCardModulus = 11;

/// Where the birth date stands in a number: the year's first byte and length, then month and day (two bytes).
struct DatePlaces {
    std::size_t year, yearLength, month, day;
};
constexpr DatePlaces kLongDate{6, 4, 10, 12};
constexpr DatePlaces kShortDate{6, 2, 8, 10};
/// A short number gives the last two digits of a year of the 1900s.
constexpr std::string_view kShortCentury = "19";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t countDigits(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isDigit));
}

bool digitsOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isDigit);
}

/// A text read as a decimal number, the way C reads one: blanks first, a sign, then digits up to the first
/// other byte; nothing readable is 0.
int decimal(std::string_view part) {
    std::size_t i = 0;
    while (i < part.size() && (part[i] == ' ' || (part[i] >= '\t' && part[i] <= '\r')))
        ++i;
    const bool negative = i < part.size() && part[i] == '-';
    if (i < part.size() && (part[i] == '-' || part[i] == '+')) ++i;
    int value = 0;
    for (; i < part.size() && isDigit(part[i]); ++i)
        value = value * 10 + (part[i] - '0');
    return negative ? -value : value;
}

/// Those bytes of the text; bytes past its end are not there.
std::string_view bytesAt(std::string_view text, std::size_t from, std::size_t length) {
    return from < text.size() ? text.substr(from, length) : std::string_view();
}

char upper(char c) {
    return c == 'x' ? 'X' : c;
}

}  // namespace

CbRegCheck& CbRegCheck::Instance() {
    static CbRegCheck shared;
    return shared;
}

bool CbRegCheck::CheckPwdNULL(const std::string& text) const {
    return !text.empty();
}

bool CbRegCheck::CheckPwdLength(const std::string& text) const {
    return text.size() >= kPwdMinBytes && text.size() <= kPwdMaxBytes;
}

bool CbRegCheck::CheckPwdsEqual(const std::string& text, const std::string& again) const {
    return text == again;
}

bool CbRegCheck::CheckPwdOnceType(const std::string& text) const {
    return countDigits(text) > 0 && !digitsOnly(text);
}

bool CbRegCheck::CheckPwdOnceNumber(const std::string& text) const {
    return !digitsOnly(text);
}

bool CbRegCheck::CheckCardID(const std::string& text) const {
    return IsRight(text) == CardId_Valid;
}

bool CbRegCheck::CheckPhoneNumber(const std::string& text) const {
    if (countDigits(text) != kPhoneDigits || text.size() < 2) return false;
    return text[0] == '1' && kPhoneSecondDigits.find(text[1]) != std::string_view::npos;
}

bool CbRegCheck::CheckAuthCode(const std::string& text) const {
    return countDigits(text) == kAuthCodeDigits;
}

bool CbRegCheck::CheckAnswer(const std::string& text) const {
    return !text.empty();
}

int CbRegCheck::IsRight(const std::string& text) const {
    const std::size_t length = text.size();
    if (length != kShortCardId && length != kLongCardId) return CardId_BadForm;

    // Only the last place of a long number may hold something other than a digit (its check character).
    const auto firstOther = std::find_if_not(text.begin(), text.end(), isDigit);
    const auto otherAt = static_cast<std::size_t>(firstOther - text.begin());
    int result = (firstOther == text.end() || otherAt == kLongCardId - 1) ? CardId_Valid : CardId_BadForm;
    if (!BirthdayIsRight(text)) result = CardId_BadBirthday;
    if (length == kShortCardId) return result;

    int sum = 0;
    for (std::size_t i = 0; i < kWeightedDigits; ++i)
        sum += kCardWeights[i] * (text[i] - '0');
    // A non-digit among the weighted bytes is refused above; the sum may then be anything, even negative.
    const int r = ((sum % kCardModulus) + kCardModulus) % kCardModulus;
    if (upper(text[kLongCardId - 1]) != kCardCheckChars[static_cast<std::size_t>(r)]) result = CardId_BadCheckChar;
    return result;
}

bool CbRegCheck::BirthdayIsRight(const std::string& text) const {
    const DatePlaces& at = text.size() == kLongCardId ? kLongDate : kShortDate;
    const std::string_view yearBytes = bytesAt(text, at.year, at.yearLength);
    const int year =
        text.size() == kLongCardId ? decimal(yearBytes) : decimal(std::string(kShortCentury) + std::string(yearBytes));
    const int month = decimal(bytesAt(text, at.month, 2));
    const int day = decimal(bytesAt(text, at.day, 2));
    if (year == 0 || month == 0 || day == 0) return false;
    return GetDay(year, month) >= day;
}

int CbRegCheck::GetDay(int year, int month) const {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    constexpr int kFebruary = 2;
    if (month < 1 || month > 12) return -1;
    if (month != kFebruary) return kDays[static_cast<std::size_t>(month - 1)];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
}
