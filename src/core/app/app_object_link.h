/// The flags and calls that start-up, the scene switches, the popups and the settings panel need from the
/// application object, gathered in one place. The flags are kept here; each call goes to a handler that the
/// application object (or a test) installs, and does nothing while none is installed.
#pragma once

#include <functional>
#include <string>

namespace applink {

/// Half of the design height beyond a 640 x 960 layout; screens laid out for 640 x 960 add it to their y.
int horizontalBias();
void setHorizontalBias(int bias);

/// Received messages are handled only while this is set; every scene switch clears it.
bool msgProcReady();
void setMsgProcReady(bool ready);

/// "login" when the host asked the game to log in by itself, otherwise empty.
const std::string& loadParams();
void setLoadParams(std::string params);

/// The account and password the host handed over with the load option.
void setAccount(std::string account, std::string password);
const std::string& account();
const std::string& password();

/// Set while a hand is being played.
bool gaming();
void setGaming(bool gaming);

/// Set each time the program returns from the background.
bool enterForeground();
void setEnterForeground(bool value);

/// Set when the player asked to switch accounts.
bool switchAcc();
void setSwitchAcc(bool value);

/// The application object's actions.
struct Handlers {
    std::function<void()> init;                  // creates the dispatcher and schedules the per-frame update
    std::function<void()> enterLobby;            // replaces the running scene with the lobby
    std::function<void()> relogin;               // starts the session over
    std::function<void()> enterLogin;            // replaces the running scene with the login scene
    std::function<void()> sendGetGamingNewest;   // on the table: asks for its newest state, or leaves it
    std::function<void()> raiseEnterForeground;  // hub event "llEvt_OnEnterForground"
};
Handlers& handlers();

void init();
void enterLobby();
void relogin();
void enterLogin();
void sendGetGamingNewest();
void raiseEnterForeground();

/// Every flag back to its value at launch, and no handlers (tests).
void reset();

}  // namespace applink
