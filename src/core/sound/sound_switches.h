/// The settings-store switches that the sound classes obey, and how a sound name becomes its file.
/// Every switch reads as on while it is absent, so a fresh install plays everything.
#pragma once

#include <string>
#include <string_view>

namespace sound {

inline constexpr const char* kEffectSwitch = "effect";        // sound effects, table and hall
inline constexpr const char* kMusicSwitch = "music";          // the table's tunes
inline constexpr const char* kHallMusicSwitch = "HallMusic";  // the hall's tune, and resuming after the background
inline constexpr const char* kGameMusicSwitch = "GameMusic";  // read only: no tune is tied to it

inline constexpr const char* kSoundExtension = ".ogg";

/// True when the switch is on or was never set.
bool isOn(std::string_view key);

/// The file of a sound name: the name with the sound extension.
std::string soundFile(std::string_view name);

}  // namespace sound
