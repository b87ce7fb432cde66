/// Splits a bulletin's text into plain runs and marked runs. A marked run is an opening mark that holds a name, a
/// blank and a value, the run, and the closing mark of that name: the name "c" with a value ending in "#rrggbb"
/// colours the run. The parser never reads past the text; markup it cannot follow ends up as plain text or,
/// where a mark holds no text, as nothing. A mark whose closing mark is missing shows the rest of the bulletin as
/// it stands, marks included.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class CHtmlParser {
public:
    struct HtmlElement {
        std::string text;
        std::map<std::string, std::string> attributes;
    };

    explicit CHtmlParser(std::string_view text) { ParseHtmlString(text); }

    void ParseHtmlString(std::string_view text);
    /// Reads one piece: its leading marks into the attribute map, then its text; a piece without text adds nothing.
    void GetOneElement(std::string_view piece);

    const std::vector<HtmlElement>& Elements() const { return elements; }

private:
    std::vector<HtmlElement> elements;
};
