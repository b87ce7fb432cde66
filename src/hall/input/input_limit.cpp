#include "hall/input/input_limit.h"

#include <algorithm>
#include <iterator>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAscii(char c) {
    return (static_cast<unsigned char>(c) & 0x80u) == 0;
}

template <class Keep>
std::string keepOnly(const std::string& text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), keep);
    return out;
}

}  // namespace

std::string CInputLimit::InputLimitDigit_s(const std::string& text) {
    return keepOnly(text, isDigit);
}

std::string CInputLimit::InputLimitDigitAndLetter_s(const std::string& text) {
    return keepOnly(text, isAscii);
}
