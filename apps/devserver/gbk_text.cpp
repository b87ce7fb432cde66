/*
 * Converts one text per call through iconv with a converter opened and closed inside the call, and
 * returns the input unchanged when opening or converting fails.
 */
#include "gbk_text.h"

#include <vector>

#include <iconv.h>

namespace devserver {

std::string toGbk(const std::string& utf8) {
    iconv_t converter = iconv_open("GBK", "UTF-8");
    // iconv reports failure as the handle -1.
    if (converter == reinterpret_cast<iconv_t>(-1)) return utf8;  // NOLINT(performance-no-int-to-ptr)
    // iconv wants a non-const input pointer, so it reads from a copy.
    std::string input = utf8;
    std::vector<char> output(input.size() * 2 + 4);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) return utf8;
    return std::string(output.data(), output.size() - outLeft);
}

}  // namespace devserver
