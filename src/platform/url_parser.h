/// A small URL reader for the launch URLs that sibling games hand each other: scheme, user, password, host,
/// port, path, parameter, query and fragment, and the query's name=value arguments. It decodes no escapes.
#pragma once

#include <string>
#include <vector>

/// The parts of one URL, each as written. A URL without a password reads its password as a single apostrophe.
class UrlData {
public:
    UrlData() = default;
    virtual ~UrlData() = default;
    UrlData(const UrlData&) = default;
    UrlData& operator=(const UrlData&) = default;

    virtual std::string getScheme() const { return strScheme; }
    virtual std::string getHost() const { return strHost; }
    virtual std::string getPort() const { return strPort; }
    virtual std::string getPath() const { return strPath; }
    virtual std::string getParameter() const { return strParameter; }
    virtual std::string getQuery() const { return strQuery; }
    virtual std::string getFragment() const { return strFragment; }
    virtual std::string getUsername() const { return strUsername; }
    virtual std::string getPassword() const { return strPassword; }

    std::string strScheme;
    std::string strHost;
    std::string strPort;
    std::string strPath;
    std::string strParameter;
    std::string strQuery;
    std::string strFragment;
    std::string strUsername;
    std::string strPassword;
};

/// Splits a URL into its parts. The scheme is lower-cased and may hold only ASCII letters, '+', '-' and '.';
/// any other scheme leaves every part unparsed. Only "scheme://" URLs have parts past the scheme.
class SimpleUrlParser {
public:
    /// The password of a URL that names none, and of one that does not parse.
    static constexpr const char* kNoPassword = "'";

    SimpleUrlParser() { reset(); }
    void Init(const char* url);

    std::string strScheme;
    std::string strHost;
    std::string strPort;
    std::string strPath;
    std::string strParameter;
    std::string strQuery;
    std::string strFragment;
    std::string strUsername;
    std::string strPassword;

private:
    void reset();
};

namespace UrlParser {
UrlData getUrlDataFromUrlString(const char* url);
}

namespace UrlQueryParser {

struct ArgInUrlQuery {
    std::string strName;
    std::string strValue;
    bool operator==(const ArgInUrlQuery&) const = default;
};

/// Splits at every '&', skipping empty pieces; each piece at its first '=' (a piece without one has an empty
/// value). Names and values are taken as written, so a value cannot hold '&'.
std::vector<ArgInUrlQuery> parseArgsFromUrlQuery(const std::string& query);

}  // namespace UrlQueryParser
