/*
 * Parses printf-style placeholders by hand and lets fmt print one value at a time. formatTextArgs
 * copies the plain text, has parsePlaceholder split each '%' run, and passes the parts with the
 * next argument to fill, which checks the kind before printing. placeholderKinds uses the same
 * parser without printing, so both agree on what counts as a placeholder. Texts bypass fmt:
 * padText cuts them through cutUtf8 and pads them itself.
 */
#include "core/support/text_format.h"

#include <fmt/printf.h>

#include "engine/base/log.h"

namespace support {
namespace {

/// One "%..." run of a format, split into the parts that printing needs.
struct Placeholder {
    std::size_t length = 0;       // bytes from the '%' up to and including the conversion
    std::optional<ArgKind> kind;  // none for "%%"
    std::string flags;            // of "-+ #0"
    std::optional<int> width;
    std::optional<int> precision;
    char conversion = '%';
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Reads up to kMaxWidth; false when the number is larger.
bool readNumber(std::string_view format, std::size_t& at, int& value) {
    value = 0;
    while (at < format.size() && isDigit(format[at])) {
        value = value * 10 + (format[at] - '0');
        // Checked after every digit, so the value never passes 649 and a long run of digits cannot
        // overflow the int.
        if (value > kMaxWidth) return false;
        ++at;
    }
    return true;
}

constexpr std::string_view kFlags = "-+ #0";
// The two-letter forms come first: if "l" were tried before "ll", "%lld" would leave an 'l' where
// the conversion is expected and be refused.
constexpr std::string_view kLengths[] = {"hh", "ll", "h", "l", "L", "j", "z", "t", "q"};

struct Conversion {
    char letter;
    ArgKind kind;
};
constexpr Conversion kConversions[] = {
    {'d', ArgKind::Integer}, {'i', ArgKind::Integer}, {'u', ArgKind::Integer}, {'x', ArgKind::Integer},
    {'X', ArgKind::Integer}, {'o', ArgKind::Integer}, {'f', ArgKind::Real},    {'F', ArgKind::Real},
    {'e', ArgKind::Real},    {'E', ArgKind::Real},    {'g', ArgKind::Real},    {'G', ArgKind::Real},
    {'s', ArgKind::Text},
};

/// The placeholder that starts at format[at] == '%'; nothing when it is malformed or unsupported.
std::optional<Placeholder> parsePlaceholder(std::string_view format, std::size_t at) {
    Placeholder result;
    std::size_t i = at + 1;
    // "%%" returns without a kind, which tells the callers to print a percent sign and take no
    // argument.
    if (i < format.size() && format[i] == '%') {
        result.length = 2;
        return result;
    }
    while (i < format.size() && kFlags.find(format[i]) != std::string_view::npos)
        result.flags += format[i++];
    if (i < format.size() && isDigit(format[i])) {
        int width = 0;
        if (!readNumber(format, i, width)) return std::nullopt;
        result.width = width;
    }
    // A '.' without digits sets the precision to 0, so "%.f" prints no decimals and "%.s" prints
    // an empty text.
    if (i < format.size() && format[i] == '.') {
        ++i;
        int precision = 0;
        if (!readNumber(format, i, precision)) return std::nullopt;
        result.precision = precision;
    }
    // The length modifier is skipped and not stored, because whole numbers arrive as 64-bit values
    // whatever the format says.
    for (std::string_view length : kLengths) {
        if (format.substr(i, length.size()) == length) {
            i += length.size();
            break;
        }
    }
    if (i >= format.size()) return std::nullopt;
    for (const Conversion& conversion : kConversions) {
        if (conversion.letter == format[i]) {
            result.conversion = conversion.letter;
            result.kind = conversion.kind;
            // Counted from the '%', so "%-5lld" gives 6 and the caller can step over the whole
            // run.
            result.length = i + 1 - at;
            return result;
        }
    }
    return std::nullopt;
}

// Rebuilds the specification without its length modifier: "%05lld" becomes "%05d", and fmt takes
// the size from the argument's type.
std::string printfSpec(const Placeholder& placeholder, char conversion) {
    std::string spec = "%" + placeholder.flags;
    if (placeholder.width) spec += std::to_string(*placeholder.width);
    if (placeholder.precision) spec += "." + std::to_string(*placeholder.precision);
    spec += conversion;
    return spec;
}

// Precision and width both count bytes, not characters. The cut comes first, then the padding:
// "%-5.2s" with "abc" gives "ab" and three spaces. Of the flags only '-' matters here.
std::string padText(const Placeholder& placeholder, std::string_view text) {
    std::string result =
        placeholder.precision ? cutUtf8(text, static_cast<std::size_t>(*placeholder.precision)) : std::string(text);
    const auto width = static_cast<std::size_t>(placeholder.width.value_or(0));
    if (result.size() < width) {
        const bool left = placeholder.flags.find('-') != std::string::npos;
        result.insert(left ? result.size() : 0, width - result.size(), ' ');
    }
    return result;
}

/// The placeholder filled with the argument; nothing when the argument does not fit it.
std::optional<std::string> fill(const Placeholder& placeholder, const TextArg& arg) {
    const auto* integer = std::get_if<std::int64_t>(&arg);
    // The kind must be set, so callers handle "%%" before they call fill.
    switch (*placeholder.kind) {
        case ArgKind::Integer:
            if (integer == nullptr) return std::nullopt;
            if (placeholder.conversion == 'd' || placeholder.conversion == 'i') {
                return fmt::sprintf(printfSpec(placeholder, 'd'), *integer);
            }
            // The unsigned conversions print the 64-bit pattern, so -1 with "%x" gives sixteen 'f'
            // digits.
            return fmt::sprintf(printfSpec(placeholder, placeholder.conversion), static_cast<std::uint64_t>(*integer));
        case ArgKind::Real: {
            const auto* real = std::get_if<double>(&arg);
            if (real == nullptr && integer == nullptr) return std::nullopt;
            // A whole number is widened to double, so "%.1f" with 3 prints "3.0"; beyond 2^53 it
            // may be rounded.
            const double value = real != nullptr ? *real : static_cast<double>(*integer);
            return fmt::sprintf(printfSpec(placeholder, placeholder.conversion), value);
        }
        case ArgKind::Text: {
            const auto* text = std::get_if<std::string_view>(&arg);
            if (text == nullptr) return std::nullopt;
            return padText(placeholder, *text);
        }
    }
    return std::nullopt;
}

}  // namespace

// "%d/%d %s%%" gives Integer, Integer, Text. The search resumes after the whole placeholder, so
// the second '%' of "%%" is not taken for a new start.
std::optional<std::vector<ArgKind>> placeholderKinds(std::string_view format) {
    std::vector<ArgKind> kinds;
    for (std::size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%', at)) {
        const auto placeholder = parsePlaceholder(format, at);
        if (!placeholder) return std::nullopt;
        if (placeholder->kind) kinds.push_back(*placeholder->kind);
        at += placeholder->length;
    }
    return kinds;
}

std::string formatTextArgs(std::string_view format, std::span<const TextArg> args) {
    std::string result;
    result.reserve(format.size());
    std::size_t nextArg = 0;
    bool faulty = false;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t percent = format.find('%', at);
        // Without a further '%', percent is npos and substr clamps the count, so this appends the
        // rest of the format before the loop ends.
        result.append(format.substr(at, percent - at));
        if (percent == std::string_view::npos) break;
        const auto placeholder = parsePlaceholder(format, percent);
        if (!placeholder) {
            // Only the '%' is taken as written; what follows is plain text.
            faulty = true;
            result += '%';
            at = percent + 1;
            continue;
        }
        const std::string_view written = format.substr(percent, placeholder->length);
        at = percent + placeholder->length;
        if (!placeholder->kind) {
            result += '%';
            continue;
        }
        std::optional<std::string> filled;
        if (nextArg < args.size()) {
            try {
                filled = fill(*placeholder, args[nextArg]);
            } catch (const fmt::format_error&) {
                filled.reset();
            }
        }
        // Advances even when the argument did not fit, so later placeholders keep their own
        // arguments: "%d %s" with the texts "a" and "b" gives "%d b".
        ++nextArg;
        if (filled) {
            result += *filled;
        } else {
            faulty = true;
            result.append(written);
        }
    }
    if (faulty) engine::logWarning("text format \"{}\" does not match its {} argument(s)", format, args.size());
    return result;
}

// Walks whole characters and stops before the first that would pass the limit: an 'a' followed by
// a two-byte character, cut to 2 bytes, gives just "a".
std::string cutUtf8(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const auto lead = static_cast<unsigned char>(text[end]);
        std::size_t length = 1;
        // The high bits of the lead byte give the sequence length; ASCII and stray continuation
        // bytes match no branch and stay at length 1.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
        }
        // A lead byte without its continuation bytes is cut like a single byte.
        for (std::size_t k = 1; k < length; ++k) {
            if (end + k >= text.size() || (static_cast<unsigned char>(text[end + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        if (end + length > maxBytes) break;
        end += length;
    }
    return std::string(text.substr(0, end));
}

}  // namespace support
