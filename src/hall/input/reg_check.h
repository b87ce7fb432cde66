/// Checks of what players type into the account, registration, shop and match forms: passwords, resident
/// identity numbers, mobile numbers, text-message codes and answers. Each says yes or no; the form picks the
/// message to show. Texts are taken as bytes (a "character" is one byte), whatever their encoding.
#pragma once

#include <string>

class CbRegCheck {
public:
    /// What `IsRight` answers.
    enum CardIdResult {
        CardId_Valid = 0,
        CardId_BadForm = -1,       // wrong length, or a non-digit before the last place
        CardId_BadCheckChar = -3,  // an 18-long number whose last character does not match the others
        CardId_BadBirthday = -4,   // no real birth date in it
    };

    virtual ~CbRegCheck() = default;

    /// A shared checker for forms that do not keep their own; it holds no state.
    static CbRegCheck& Instance();

    bool CheckPwdNULL(const std::string& text) const;
    /// 8 to 16 bytes.
    bool CheckPwdLength(const std::string& text) const;
    bool CheckPwdsEqual(const std::string& text, const std::string& again) const;
    /// At least one digit and not digits only.
    bool CheckPwdOnceType(const std::string& text) const;
    /// Not digits only; an empty text counts as digits only.
    bool CheckPwdOnceNumber(const std::string& text) const;
    bool CheckCardID(const std::string& text) const;
    /// Exactly 11 digits, counted anywhere in the text; it starts with "1" and its second byte is one of 3, 4,
    /// 5, 7 and 8.
    bool CheckPhoneNumber(const std::string& text) const;
    /// Exactly 6 digits, counted anywhere in the text.
    bool CheckAuthCode(const std::string& text) const;
    bool CheckAnswer(const std::string& text) const;

    /// A resident identity number of 15 or 18 characters: one of `CardIdResult`. A wrong check character
    /// outweighs a wrong birth date, which outweighs a wrong form.
    int IsRight(const std::string& text) const;
    /// Whether the birth date inside a resident number is a real date: for 18 characters the year is bytes
    /// 6-9, the month 10-11, the day 12-13; otherwise the year is "19" and bytes 6-7, the month 8-9, the day
    /// 10-11.
    bool BirthdayIsRight(const std::string& text) const;
    /// Days in the month of that year, or -1 for a month outside 1 to 12.
    int GetDay(int year, int month) const;
};
