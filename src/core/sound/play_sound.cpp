/*
 * Callers name a sound or tune by type; the switch is checked once at that entry, and the chosen
 * player then hands a file to the engine. Effects are found through a table of function pointers,
 * tunes through a switch statement. The individual players check nothing, so calling one directly
 * sounds even when its switch is off.
 */
#include "core/sound/play_sound.h"

#include <string_view>

#include "core/sound/sound_switches.h"
#include "engine/io/audio.h"

namespace {

constexpr std::string_view kClickBtnSound = "Audio/effect/ClickBtnSound";
constexpr std::string_view kClickCardSound = "Audio/effect/ClickCardSound";
constexpr std::string_view kGameStartSound = "Audio/effect/GameStartSound";
constexpr std::string_view kResultWinSound = "Audio/effect/ResultWinSound";
constexpr std::string_view kResultLoseSound = "Audio/effect/ResultLoseSound";
constexpr std::string_view kDisCardSound = "Audio/effect/DisCardSound";
constexpr std::string_view kCPKOpSound = "Audio/effect/CPKOpSound";
constexpr std::string_view kGameBgMusic = "Audio/playing";
constexpr std::string_view kGamingBgMusic = "Audio/playingInGame";

// Effects play without looping, tunes through loop() repeat until paused or replaced.
void playOnce(std::string_view name) {
    engine::Audio::instance().playEffect(sound::soundFile(name), false);
}

void loop(std::string_view name) {
    engine::Audio::instance().playMusic(sound::soundFile(name), true);
}

using Player = void (*)();
// Ties a type to its player; the lookup compares the type, so the order of rows doesn't matter.
struct EffectPlayer {
    CPlaySound::SoundType type;
    Player play;
};
// A type without an entry (dealing) plays nothing.
constexpr EffectPlayer kEffectPlayers[] = {
    {CPlaySound::SoundType_ClickBtn, &CPlaySound::PlayClickBtnSound},
    {CPlaySound::SoundType_ClickCard, &CPlaySound::PlayClickCardSound},
    {CPlaySound::SoundType_GameStart, &CPlaySound::PlayGameStartSound},
    {CPlaySound::SoundType_ResultWin, &CPlaySound::PlayResultWinSound},
    {CPlaySound::SoundType_ResultLose, &CPlaySound::PlayResultLoseSound},
    {CPlaySound::SoundType_DisCard, &CPlaySound::PlayDisCardSound},
    {CPlaySound::SoundType_CPKOp, &CPlaySound::PlayCPKOpSound},
};

}  // namespace

void CPlaySound::PlaySoundEffect(SoundType type) {
    if (!sound::isOn(sound::kEffectSwitch)) return;
    for (const EffectPlayer& entry : kEffectPlayers) {
        if (entry.type == type) {
            entry.play();
            return;
        }
    }
}

// The switch is read before the pause, so with "music" off the call changes nothing, and a tune
// already running goes on. Turning the music off therefore needs a pause of its own, as
// CSetMod::Toggle does.
void CPlaySound::PlayBgMusic(MusicType type) {
    if (!sound::isOn(sound::kMusicSwitch)) return;
    StopBgMusic();
    switch (type) {
        case MusicType_GameBg: PlayGameBgMusic(); break;
        case MusicType_GamingBg: PlayGamingBgMusic(); break;
    }
}

void CPlaySound::PlayGameBgMusic() {
    loop(kGameBgMusic);
}

void CPlaySound::PlayGamingBgMusic() {
    loop(kGamingBgMusic);
}

// Pauses rather than stops, so CAudioUtils::ResumeBackgroundMusic can pick the tune up again.
void CPlaySound::StopBgMusic() {
    engine::Audio::instance().pauseMusic();
}

// Cuts off every effect now playing, including those started by other classes, and leaves the
// music alone.
void CPlaySound::StopEffectSound() {
    engine::Audio::instance().stopAllEffects();
}

void CPlaySound::PlayClickBtnSound() {
    playOnce(kClickBtnSound);
}

void CPlaySound::PlayClickCardSound() {
    playOnce(kClickCardSound);
}

void CPlaySound::PlayGameStartSound() {
    playOnce(kGameStartSound);
}

void CPlaySound::PlayResultWinSound() {
    playOnce(kResultWinSound);
}

void CPlaySound::PlayResultLoseSound() {
    playOnce(kResultLoseSound);
}

void CPlaySound::PlayDisCardSound() {
    playOnce(kDisCardSound);
}

void CPlaySound::PlayCPKOpSound() {
    playOnce(kCPKOpSound);
}
