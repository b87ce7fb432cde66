/// What the host tells the client about the installed app when it starts: package, version code and version
/// name. Set through the host's native entries; both texts are empty until then.
#pragma once

#include <string>

struct CAppInfo {
    static std::string _appPackageName;
    static int _appVersionCode;
    static std::string _appVersionName;
};
