#include "hall/input/sec_pwd_form_check.h"

#include "hall/input/reg_check.h"

SecPwdFault CheckSecPwdForm(const SecPwdForm& form, const CbRegCheck& check) {
    if (!check.CheckPwdNULL(form.password)) return SecPwdFault::PasswordEmpty;
    if (!check.CheckPwdsEqual(form.password, form.confirm)) return SecPwdFault::NotConfirmed;
    if (!check.CheckPwdLength(form.password)) return SecPwdFault::BadLength;
    if (!check.CheckPwdOnceType(form.password)) return SecPwdFault::TooSimple;
    if (form.paperIndex == SecPwdForm::kNotPicked) return SecPwdFault::NoPaperKind;
    if (form.paperIndex == SecPwdForm::kPaperIdentityCard && !check.CheckCardID(form.paperNo))
        return SecPwdFault::BadIdentityNumber;
    if (form.paperIndex == SecPwdForm::kPaperMobile && !check.CheckPhoneNumber(form.paperNo))
        return SecPwdFault::BadMobileNumber;
    if (form.questionIndex == SecPwdForm::kNotPicked) return SecPwdFault::NoQuestion;
    if (!check.CheckAnswer(form.answer)) return SecPwdFault::NoAnswer;
    return SecPwdFault::None;
}
