#include "platform/text_convert.h"

#include <cerrno>
#include <vector>

#include <iconv.h>

namespace string_util {

namespace {

constexpr const char* kGbk = "GBK";
constexpr const char* kUtf8 = "UTF-8";
constexpr std::size_t kConversionError = static_cast<std::size_t>(-1);

/// One converter for one conversion; iconv's state is not shared between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    /// iconv_open reports failure as the handle -1.
    bool valid() const { return reinterpret_cast<std::intptr_t>(handle_) != -1; }
    /// Converts as much as fits; advances both sides. Returns iconv's result and leaves errno as iconv set it.
    std::size_t step(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
        return iconv(handle_, const_cast<char**>(&in), &inLeft, &out, &outLeft);
    }

private:
    iconv_t handle_;
};

/// Bytes of the UTF-8 sequence that starts with `lead`, or 0 for a byte that cannot start one.
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

/// Decodes one character at `pos`; returns its code point and advances, or -1 when the sequence is malformed.
long decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t length = utf8SequenceLength(lead);
    if (length == 0 || pos + length > text.size()) return -1;
    if (length == 1) return text[pos++] & 0x7F;
    static constexpr unsigned char kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
    long code = lead & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return -1;
        code = (code << 6) | (next & 0x3F);
    }
    // The shortest form only, and no surrogate halves or code points past Unicode's end.
    static constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
    pos += length;
    return code;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (decodeUtf8(text, pos) < 0) return false;
    }
    return true;
}

int char2utf8(const std::string& gbk, std::string& out) {
    out.clear();
    Converter converter(kUtf8, kGbk);
    if (!converter.valid()) return -1;
    std::vector<char> buffer(gbkToUtf8Capacity(gbk.size()), '\0');
    const char* in = gbk.data();
    std::size_t inLeft = gbk.size();
    char* cursor = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t result = converter.step(in, inLeft, cursor, outLeft);
    // A sequence cut off at the end is not an error to iconv, only a stop; it is one here.
    if (result == kConversionError || inLeft != 0) return -1;
    out.assign(buffer.data(), cursor);
    return static_cast<int>(result);
}

std::optional<std::string> gbkToUtf8(std::string_view gbk) {
    std::string out;
    if (char2utf8(std::string(gbk), out) < 0) return std::nullopt;
    return out;
}

std::optional<std::string> utf8ToGbk(std::string_view utf8) {
    if (!isValidUtf8(utf8)) return std::nullopt;
    Converter converter(kGbk, kUtf8);
    if (!converter.valid()) return std::nullopt;
    // GBK never takes more bytes than UTF-8 for the same character, and '?' replaces at least one byte.
    std::string out(utf8.size(), '\0');
    const char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char* cursor = out.data();
    std::size_t outLeft = out.size();
    while (inLeft != 0) {
        if (converter.step(in, inLeft, cursor, outLeft) != kConversionError) break;
        if (errno != EILSEQ) return std::nullopt;
        // The input is valid, so this is a character that GBK lacks.
        const std::size_t skipped = utf8SequenceLength(static_cast<unsigned char>(*in));
        in += skipped;
        inLeft -= skipped;
        *cursor++ = '?';
        --outLeft;
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace string_util

std::string GBToUTF_8(const char* gbk, int length) {
    if (gbk == nullptr || length <= 0) return {};
    return string_util::gbkToUtf8(std::string_view(gbk, static_cast<std::size_t>(length))).value_or("");
}

std::string UTF_8ToGB(const char* utf8, int length) {
    if (utf8 == nullptr || length <= 0) return {};
    return string_util::utf8ToGbk(std::string_view(utf8, static_cast<std::size_t>(length))).value_or("");
}

std::u16string UTF_8ToUnicode(std::string_view utf8) {
    std::u16string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const long code = string_util::decodeUtf8(utf8, pos);
        if (code < 0) return {};
        if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            const long offset = code - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return out;
}

std::string UnicodeToUTF_8(std::u16string_view utf16) {
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        long code = utf16[i];
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 1 == utf16.size() || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF) return {};
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return {};
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}
