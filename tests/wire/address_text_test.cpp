/*
 * Runs Net::IsIPAddress over a table of texts: an empty text and a lone short group pass as
 * numeric, while letters, a fifth group, four digits together or a leading 300 do not.
 */
#include "net/wire/address_text.h"

#include <gtest/gtest.h>

namespace {

TEST(AddressText, TellsNumbersFromNames) {
    // The last group is not range-checked.
    const std::pair<const char*, bool> cases[] = {
        {"10.0.0.1", true},   {"12", true},   {"", true},           {"192.168.0.300", true}, {"1.2.3.4", true},
        {"300.1.1.1", false}, {"a.b", false}, {"1.2.3.4.5", false}, {"1234", false},         {"localhost", false},
    };
    for (const auto& [text, numeric] : cases)
        EXPECT_EQ(Net::IsIPAddress(text), numeric) << text;
}

}  // namespace
