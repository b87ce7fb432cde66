#include "platform/url_config.h"

#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "platform/url_parser.h"

namespace {

constexpr const char* kLoginHost = "login";

/// Leading digits after optional blanks and a sign, as C's atoi reads them; saturated to 32 bits.
std::int32_t readInt(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    using Limits = std::numeric_limits<std::int32_t>;
    if (value < Limits::min()) return Limits::min();
    if (value > Limits::max()) return Limits::max();
    return static_cast<std::int32_t>(value);
}

void readBase(const UrlData& url, UrlConfigBase& config) {
    config.strScheme = url.getScheme();
    config.strUser = url.getUsername();
    config.strPassword = url.getPassword();
    config.bIsLogin = url.getHost() == kLoginHost;
}

}  // namespace

namespace UrlToConfig {

std::string getUrlStrFromUrlConfigBase(const UrlConfigBase& config) {
    if (config.strScheme.empty()) return {};
    std::string url = config.strScheme + "://";
    if (!config.strUser.empty()) {
        url += config.strUser;
        if (!config.strPassword.empty()) url += ":" + config.strPassword;
        url += "@";
    }
    if (config.bIsLogin) url += kLoginHost;
    return url;
}

std::string getUrlStrFromUrlConfigArg(const UrlConfigArg& config) {
    return fmt::format("{}?arg1={}&arg2={}&arg3={}&arg4={}", getUrlStrFromUrlConfigBase(config), config.strArg1,
                       config.strArg2, config.nArg3, config.nArg4);
}

std::string getUrlStrFromUrlConfigDict(const UrlConfigDict& config) {
    std::string url = getUrlStrFromUrlConfigBase(config) + "?";
    const char* separator = "";
    for (const auto& [name, value] : config.mapArgs) {
        url += fmt::format("{}{}={}", separator, name, value);
        separator = "&";
    }
    return url;
}

UrlConfigBase urlStrToUrlConfigBase(const std::string& url) {
    UrlConfigBase config;
    readBase(UrlParser::getUrlDataFromUrlString(url.c_str()), config);
    return config;
}

UrlConfigArg urlStrToUrlConfigArg(const std::string& url) {
    const UrlData data = UrlParser::getUrlDataFromUrlString(url.c_str());
    UrlConfigArg config;
    readBase(data, config);
    const auto args = UrlQueryParser::parseArgsFromUrlQuery(data.getQuery());
    if (!args.empty()) config.strArg1 = args[0].strValue;
    if (args.size() > 1) config.strArg2 = args[1].strValue;
    if (args.size() > 2) config.nArg3 = readInt(args[2].strValue);
    if (args.size() > 3) config.nArg4 = readInt(args[3].strValue);
    return config;
}

UrlConfigDict urlStrToUrlConfigDict(const std::string& url) {
    const UrlData data = UrlParser::getUrlDataFromUrlString(url.c_str());
    UrlConfigDict config;
    readBase(data, config);
    for (auto& arg : UrlQueryParser::parseArgsFromUrlQuery(data.getQuery())) {
        config.mapArgs.emplace(std::move(arg.strName), std::move(arg.strValue));
    }
    return config;
}

}  // namespace UrlToConfig
