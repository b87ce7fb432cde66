/*
 * Cuts a text into pieces and turns each into at most one element. ParseHtmlString finds where a
 * piece ends, either at the next opening bracket or at the matching closing mark, and
 * GetOneElement reads the marks and the text inside it. Each parse starts from an empty result.
 */
#include "hall/bulletin/html_parser.h"

namespace {

constexpr char kOpen = '<';
constexpr char kClose = '>';
constexpr char kBlank = ' ';

bool isLineSpace(char c) {
    return c == '\n' || c == '\t' || c == '\r';
}

std::size_t skipLineSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isLineSpace(text[at]))
        ++at;
    return at;
}

/// The end of the run that starts at `from` and stops before `stop` (or at the end).
std::size_t runEnd(std::string_view text, std::size_t from, char stop) {
    const std::size_t found = text.find(stop, from);
    return found == std::string_view::npos ? text.size() : found;
}

}  // namespace

void CHtmlParser::ParseHtmlString(std::string_view text) {
    elements.clear();
    std::size_t at = 0;
    while (true) {
        at = skipLineSpace(text, at);
        if (at >= text.size()) return;
        if (text[at] != kOpen) {
            const std::size_t end = runEnd(text, at, kOpen);
            GetOneElement(text.substr(at, end - at));
            at = end;
            continue;
        }
        std::size_t nameEnd = at + 1;
        while (nameEnd < text.size() && text[nameEnd] != kBlank && text[nameEnd] != kClose)
            ++nameEnd;
        const std::string closing = "</" + std::string(text.substr(at + 1, nameEnd - at - 1)) + ">";
        // For "<c #ff0000>hi</c>" the name is "c", so the piece runs through "</c>".
        const std::size_t found = text.find(closing, nameEnd);
        if (found == std::string_view::npos) {
            // Without its closing mark the rest is no markup at all: it shows as it was written.
            elements.push_back({std::string(text.substr(at)), {}});
            return;
        }
        const std::size_t end = found + closing.size();
        GetOneElement(text.substr(at, end - at));
        at = end;
    }
}

void CHtmlParser::GetOneElement(std::string_view piece) {
    HtmlElement element;
    std::size_t at = skipLineSpace(piece, 0);
    // Marks directly inside one another all land in the map of one element; a repeated name keeps
    // the innermost value.
    while (at < piece.size() && piece[at] == kOpen) {
        const std::size_t blank = runEnd(piece, at + 1, kBlank);
        const std::string name(piece.substr(at + 1, blank - at - 1));
        // A piece with no blank after its bracket has no name and value to split and is dropped.
        if (blank >= piece.size()) return;
        const std::size_t close = runEnd(piece, blank + 1, kClose);
        element.attributes[name] = std::string(piece.substr(blank + 1, close - blank - 1));
        // Without a closing bracket this lands one past the end, which ends the loop.
        at = close + 1;
    }
    if (at >= piece.size()) return;
    // Only the text up to the next mark is kept.
    const std::size_t end = runEnd(piece, at, kOpen);
    element.text = std::string(piece.substr(at, end - at));
    elements.push_back(std::move(element));
}
