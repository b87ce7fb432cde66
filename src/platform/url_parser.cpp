#include "platform/url_parser.h"

#include <cctype>
#include <string_view>

namespace {

bool isSchemeCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x80 && std::isalpha(byte)) || c == '+' || c == '-' || c == '.';
}

/// The text from `pos` up to the first of `stops` (or the end); moves `pos` to that stop.
std::string_view takeUntil(std::string_view text, std::size_t& pos, std::string_view stops) {
    const std::size_t end = std::min(text.find_first_of(stops, pos), text.size());
    const std::string_view piece = text.substr(pos, end - pos);
    pos = end;
    return piece;
}

}  // namespace

void SimpleUrlParser::reset() {
    for (auto* part :
         {&strScheme, &strHost, &strPort, &strPath, &strParameter, &strQuery, &strFragment, &strUsername}) {
        part->clear();
    }
    strPassword = kNoPassword;
}

void SimpleUrlParser::Init(const char* url) {
    reset();
    if (url == nullptr) return;
    const std::string_view text(url);

    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!isSchemeCharacter(text[i])) return;
    }
    strScheme.assign(text.substr(0, colon));
    for (char& c : strScheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    if (text.substr(colon + 1, 2) != "//") return;
    std::size_t pos = colon + 3;

    if (text.find('@', pos) != std::string_view::npos) {
        strUsername.assign(takeUntil(text, pos, ":@"));
        if (text[pos] == ':') {
            ++pos;
            const std::size_t at = text.find('@', pos);
            if (at == std::string_view::npos) return;
            strPassword.assign(text.substr(pos, at - pos));
            pos = at;
        }
        ++pos;  // past the '@'
    }

    strHost.assign(takeUntil(text, pos, ":/?#"));
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        strPort.assign(takeUntil(text, pos, "/?#"));
    }
    if (pos < text.size() && text[pos] == '/') {
        const std::string_view path = takeUntil(text, pos, "?#");
        const std::size_t semicolon = path.find(';');
        strPath.assign(path.substr(0, semicolon));
        if (semicolon != std::string_view::npos) strParameter.assign(path.substr(semicolon + 1));
    }
    if (pos < text.size() && text[pos] == '?') {
        ++pos;
        strQuery.assign(takeUntil(text, pos, "#"));
    }
    if (pos < text.size() && text[pos] == '#') strFragment.assign(text.substr(pos + 1));
}

UrlData UrlParser::getUrlDataFromUrlString(const char* url) {
    SimpleUrlParser parser;
    parser.Init(url);
    UrlData data;
    data.strScheme = parser.strScheme;
    data.strHost = parser.strHost;
    data.strPort = parser.strPort;
    data.strPath = parser.strPath;
    data.strParameter = parser.strParameter;
    data.strQuery = parser.strQuery;
    data.strFragment = parser.strFragment;
    data.strUsername = parser.strUsername;
    data.strPassword = parser.strPassword;
    return data;
}

std::vector<UrlQueryParser::ArgInUrlQuery> UrlQueryParser::parseArgsFromUrlQuery(const std::string& query) {
    std::vector<ArgInUrlQuery> args;
    std::size_t start = 0;
    while (start <= query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view piece = std::string_view(query).substr(start, end - start);
        if (!piece.empty()) {
            const std::size_t equals = piece.find('=');
            ArgInUrlQuery arg;
            arg.strName.assign(piece.substr(0, equals));
            if (equals != std::string_view::npos) arg.strValue.assign(piece.substr(equals + 1));
            args.push_back(std::move(arg));
        }
        start = end + 1;
    }
    return args;
}
