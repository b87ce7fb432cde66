/*
 * Draws a random account number and password, stores the account and returns its name with the
 * password's digest; the password itself is not handed out. A name that cannot be added is retried
 * with fresh values, up to kAttempts times.
 */
#include "account_maker.h"

#include <random>

#include <fmt/format.h>

#include "gbk_text.h"
#include "net/wire/password_digest.h"

namespace devserver {

namespace {

constexpr int kAttempts = 20;
constexpr int kPasswordLength = 16;
// Has 32 characters, without l, o, 0 and 1, which are easily misread.
constexpr std::string_view kPasswordCharacters = "abcdefghijkmnpqrstuvwxyz23456789";

}  // namespace

std::optional<MadeAccount> makeAccount(AccountStore& store) {
    std::random_device entropy;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const unsigned number = entropy() % 1000000;
        std::string password;
        for (int i = 0; i < kPasswordLength; ++i)
            password += kPasswordCharacters[entropy() % kPasswordCharacters.size()];
        Account account;
        account.account = fmt::format("dev{:06}", number);
        account.nickname = toGbk(fmt::format("玩家{:06}", number));
        account.digest = ComplexMD5(password.c_str());
        // Picks a head from 1 to 10: number 42 gives dev000042 and head 3.
        account.headId = static_cast<std::uint16_t>(1 + number % 10);
        switch (store.add(account)) {
            case AddResult::Added: return MadeAccount{account.account, account.digest};
            case AddResult::Failed: return std::nullopt;
            default: break;
        }
    }
    return std::nullopt;
}

}  // namespace devserver
