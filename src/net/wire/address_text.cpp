/*
 * Checks the text in one pass, keeping the digit count and value of the current group and
 * resetting both at a dot. "256.1" fails at its dot, where the group's value is 256.
 */
#include "net/wire/address_text.h"

namespace Net {

namespace {
constexpr int kMaxDots = 3;
constexpr int kMaxDigits = 3;
constexpr int kMaxGroup = 255;
}  // namespace

bool IsIPAddress(std::string_view text) {
    int dots = 0;
    int digits = 0;
    int group = 0;
    for (const char c : text) {
        if (c == '.') {
            if (group > kMaxGroup || ++dots > kMaxDots) return false;
            digits = 0;
            group = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > kMaxDigits) return false;
            group = group * 10 + (c - '0');
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace Net
