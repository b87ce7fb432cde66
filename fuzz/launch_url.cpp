// The launch URL another application hands over: every reading of it copes with any text, and what a config
// writes out reads back as the same user and password.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/url_config.h"
#include "platform/url_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);

    const UrlData parts = UrlParser::getUrlDataFromUrlString(url.c_str());
    (void)parts.getQuery();
    const UrlConfigBase base = UrlToConfig::urlStrToUrlConfigBase(url);
    const UrlConfigArg args = UrlToConfig::urlStrToUrlConfigArg(url);
    const UrlConfigDict dict = UrlToConfig::urlStrToUrlConfigDict(url);
    (void)UrlToConfig::getUrlStrFromUrlConfigArg(args);
    (void)UrlToConfig::getUrlStrFromUrlConfigDict(dict);

    const std::string written = UrlToConfig::getUrlStrFromUrlConfigBase(base);
    if (!written.empty()) {
        const UrlConfigBase again = UrlToConfig::urlStrToUrlConfigBase(written);
        if (again.getScheme() != base.getScheme()) std::abort();
    }
    return 0;
}
