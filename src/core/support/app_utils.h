/// Questions about the device that the client asks of itself rather than of the host.
#pragma once

#include <memory>

class CAppUtils {
public:
    static CAppUtils* GetInstance();
    static void Destroy();

    /// The client does not check the network itself: the connection's own errors tell the player.
    bool IsNetWorking() const;

private:
    static std::unique_ptr<CAppUtils> s_pCAppUtils;
};
