/*
 * Reads the settings store on each call, so a changed switch counts from the next sound on.
 */
#include "core/sound/sound_switches.h"

#include "engine/io/settings.h"

namespace sound {

namespace {
constexpr bool kSwitchDefault = true;
}

bool isOn(std::string_view key) {
    return engine::Settings::instance().getBool(key, kSwitchDefault);
}

std::string soundFile(std::string_view name) {
    std::string file(name);
    file += kSoundExtension;
    return file;
}

}  // namespace sound
