#include "platform/app_mgr_for_notification.h"

AppMgrForNotification* AppMgrForNotification::pInstance = nullptr;

AppMgrForNotification& AppMgrForNotification::instance() {
    static AppMgrForNotification keeper;
    pInstance = &keeper;
    return keeper;
}

void AppMgrForNotification::newUrlConfigBase(const UrlConfigBase& config) {
    config_ = config.clone();
}
void AppMgrForNotification::newUrlConfigArg(const UrlConfigArg& config) {
    config_ = config.clone();
}
void AppMgrForNotification::newUrlConfigDict(const UrlConfigDict& config) {
    config_ = config.clone();
}
