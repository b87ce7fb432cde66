/// The checks of a second-password form, in the order the player is told about them: the password given, typed
/// twice alike, 8 to 16 bytes, mixing digits with other characters; a paper kind picked and, for the identity
/// card and the mobile phone, a number of that form; a question picked and an answer given. The first check that
/// fails is the answer; each form shows its own text for it.
#pragma once

#include <string>

class CbRegCheck;

/// Which check failed, in checking order.
enum class SecPwdFault {
    None,
    PasswordEmpty,
    NotConfirmed,
    BadLength,
    TooSimple,
    NoPaperKind,
    BadIdentityNumber,
    BadMobileNumber,
    NoQuestion,
    NoAnswer,
};

struct SecPwdForm {
    /// The paper kinds with a number check of their own, by their place in the paper list.
    static constexpr int kPaperIdentityCard = 0;
    static constexpr int kPaperMobile = 3;
    static constexpr int kNotPicked = -1;

    std::string password;
    std::string confirm;
    int paperIndex = kNotPicked;
    std::string paperNo;
    int questionIndex = kNotPicked;
    std::string answer;
};

SecPwdFault CheckSecPwdForm(const SecPwdForm& form, const CbRegCheck& check);
