/// The process's global flags: whether the hall logs in by itself (on after launch) and whether the table's
/// sounds and pictures have been loaded (off after launch). Made and initialised at launch, deleted at exit.
#pragma once

#include <memory>

class CGobalDataManager final {
public:
    /// The one instance; made uninitialised when launch has not made it yet.
    static CGobalDataManager* GetInstance();
    /// Deletes the instance; the next `GetInstance` makes a new one.
    static void Destroy();

    /// The flags as launch leaves them.
    void init();

    virtual bool getIsAutoLogin() const { return IsAutoLogin; }
    virtual void setIsAutoLogin(bool value) { IsAutoLogin = value; }
    virtual bool getGameResLoaded() const { return GameResLoaded; }
    virtual void setGameResLoaded(bool value) { GameResLoaded = value; }

private:
    static std::unique_ptr<CGobalDataManager> s_pCGobalDataManager;
    bool IsAutoLogin = false;
    bool GameResLoaded = false;
};
