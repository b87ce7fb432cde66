/// The application object's flags and actions that start-up, the scene switches, the popups and the settings
/// panel use, in one place. Flags are the application object's own. Each action goes to the application
/// object unless a handler replaces it: tests install handlers to see what was asked for without starting a
/// session or a network connection.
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
std::string loadParams();
void setLoadParams(std::string params);

/// The account and password the host handed over with the load option.
void setAccount(const std::string& account, const std::string& password);

/// Set while a hand is being played.
bool gaming();
void setGaming(bool gaming);

/// Set each time the program returns from the background.
bool enterForeground();
void setEnterForeground(bool value);

/// Set when the player asked to switch accounts.
bool switchAcc();
void setSwitchAcc(bool value);

/// Replacements for the application object's actions; an empty one leaves the action to it.
struct Handlers {
    std::function<void()> init;                  // creates the dispatcher and schedules the per-frame update
    std::function<void()> enterLobby;            // replaces the running scene with the lobby
    std::function<void()> relogin;               // starts the session over
    std::function<void()> enterLogin;            // replaces the running scene with the login scene
    std::function<void()> readyToReg;            // reaches the login server for a registration
    std::function<void()> sendGetGamingNewest;   // on the table: asks for its newest state, or leaves it
    std::function<void()> raiseEnterForeground;  // hub event "llEvt_OnEnterForground"
};
Handlers& handlers();

void init();
void enterLobby();
void relogin();
void enterLogin();
void readyToReg();
void sendGetGamingNewest();
void raiseEnterForeground();

/// The flags used here back to their values at launch, and no handlers (tests).
void reset();

}  // namespace applink
