/// Fills table texts that serve as formats ("%d", "%s", "%lld", "%.1f" ...) with arguments, and cuts texts to a
/// byte length. A table text is data, not code: each placeholder is checked against the argument it takes, so a
/// wrong, malformed or missing placeholder never reads a wrong argument or past the last one; it stays in the
/// result as written and is reported once. A cut never splits a UTF-8 character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace support {

/// What a placeholder takes: a whole number (d i u x X o), a real number (f F e E g G) or a text (s).
enum class ArgKind { Integer, Real, Text };

/// One argument of a format. Texts are borrowed for the duration of the call.
using TextArg = std::variant<std::int64_t, double, std::string_view>;

/// The kinds that the format's placeholders take, in order ("%%" takes none); nothing when a placeholder is
/// malformed or unsupported (such as "%n", "%*d", "%c", or a width above kMaxWidth).
std::optional<std::vector<ArgKind>> placeholderKinds(std::string_view format);

/// Widths and precisions above this are refused, so a table text cannot ask for a huge result.
inline constexpr int kMaxWidth = 64;

/// Fills the format with the arguments in order. A real placeholder also takes a whole number; any other
/// mismatch, a missing argument or a malformed placeholder leaves that placeholder as written. Arguments left
/// over are ignored.
std::string formatTextArgs(std::string_view format, std::span<const TextArg> args);

template <class T>
TextArg toTextArg(const T& value) {
    if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_pointer_v<T>) {
        static_assert(std::is_convertible_v<T, std::string_view>, "a format takes numbers and texts");
        return value == nullptr ? std::string_view() : std::string_view(value);
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>, "a format takes numbers and texts");
        return std::string_view(value);
    }
}

/// formatText(CGameContentString::GetContent("textBaseLivingInfo"), taken, total)
template <class... Args>
std::string formatText(std::string_view format, const Args&... args) {
    const std::array<TextArg, sizeof...(Args)> list{toTextArg(args)...};
    return formatTextArgs(format, list);
}

/// The longest prefix of at most maxBytes bytes that ends between two characters. Bytes that do not form a
/// character are taken one by one.
std::string cutUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace support
