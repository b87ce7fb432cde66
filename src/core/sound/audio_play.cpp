/*
 * Effects and music pass through a type-based entry that picks the player, with the switches read
 * at the moment of playing. PreLoadSound uses the same file names as the players, so what it loads
 * is what they later ask for.
 */
#include "core/sound/audio_play.h"

#include <string_view>

#include "core/sound/sound_switches.h"
#include "engine/io/audio.h"

namespace {

constexpr std::string_view kClickBtnEffect = "HallRes/Sound/ClickBtnEffect";
constexpr std::string_view kHallMusic = "HallRes/Sound/HallMusic";
constexpr float kEffectsVolume = 1.0f;
constexpr float kMusicVolume = 0.5f;

}  // namespace

void CAudioPlay::PlayEffect(EffectType type) {
    if (!sound::isOn(sound::kEffectSwitch)) return;
    if (type == EffectType_ClickBtn) PlayClickBtnEffect();
}

// The pause comes before any switch is read, so choosing the hall tune while "HallMusic" is off
// ends in silence.
void CAudioPlay::PlayMusic(MusicType type) {
    PauseAllMusic();
    switch (type) {
        case MusicType_Hall: PlayHallMusic(); break;
        case MusicType_Game: PlayGameMusic(); break;
    }
}

void CAudioPlay::PauseAllMusic() {
    engine::Audio::instance().pauseMusic();
}

void CAudioPlay::PreLoadSound() {
    engine::Audio& audio = engine::Audio::instance();
    audio.preloadEffect(sound::soundFile(kClickBtnEffect));
    audio.setEffectsVolume(kEffectsVolume);
    audio.preloadMusic(sound::soundFile(kHallMusic));
    audio.setMusicVolume(kMusicVolume);
}

void CAudioPlay::PlayClickBtnEffect() {
    engine::Audio::instance().playEffect(sound::soundFile(kClickBtnEffect), false);
}

void CAudioPlay::PlayHallMusic() {
    if (sound::isOn(sound::kHallMusicSwitch)) engine::Audio::instance().playMusic(sound::soundFile(kHallMusic), true);
}

// The result is the switch's state, not whether something started; PlayMusic ignores it.
bool CAudioPlay::PlayGameMusic() {
    return sound::isOn(sound::kGameMusicSwitch);
}
