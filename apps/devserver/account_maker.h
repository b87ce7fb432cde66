/// Makes a ready account with a random password, for a player who should reach the lobby without typing: the
/// launcher hands the account and its login digest to the client.
#pragma once

#include <optional>
#include <string>

#include "account_store.h"

namespace devserver {

struct MadeAccount {
    std::string account;
    std::string digest;
};

std::optional<MadeAccount> makeAccount(AccountStore& store);

}  // namespace devserver
