/// Keeps the launch record that the host handed over at start-up until the splash has used it. Lives for the
/// process; used from the main thread only.
#pragma once

#include <memory>

#include "platform/url_config.h"

class AppMgrForNotification {
public:
    /// The keeper, created on first use.
    static AppMgrForNotification& instance();
    /// The keeper when it has been created, otherwise null.
    static AppMgrForNotification* pInstance;

    /// Each drops the record held so far and keeps a copy of the given one.
    void newUrlConfigBase(const UrlConfigBase& config);
    void newUrlConfigArg(const UrlConfigArg& config);
    void newUrlConfigDict(const UrlConfigDict& config);

    /// The record held, or null.
    const UrlConfigBase* getUrlConfig() const { return config_.get(); }
    void clearUrlConfig() { config_.reset(); }

private:
    AppMgrForNotification() = default;
    std::unique_ptr<UrlConfigBase> config_;
};

/// Push notifications and scheme links are not used by this game: each of these does nothing.
class NotificationMgr {
public:
    static void initMgr() {}
    static void registerNotification() {}
    static void receivedDeviceToken() {}
    static void sendDeviceTokenToServer() {}
};

class PlatformFunction {
public:
    virtual ~PlatformFunction() = default;
    virtual bool openSchemesURL() { return true; }
    virtual bool openDownloadURL() { return true; }
    virtual bool checkIsSelfSchemesURL() { return true; }
};

class PlatformFunctionAndroid : public PlatformFunction {};
