/*
 * Both calls act on the engine's one music channel, whichever class started the tune.
 */
#include "core/sound/audio_utils.h"

#include "core/sound/sound_switches.h"
#include "engine/io/audio.h"

void CAudioUtils::PauseBackgroundMusic() {
    engine::Audio::instance().pauseMusic();
}

void CAudioUtils::ResumeBackgroundMusic() {
    if (sound::isOn(sound::kHallMusicSwitch)) engine::Audio::instance().resumeMusic();
}
