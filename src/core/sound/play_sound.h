/// The table's sound effects and its two background tunes. Effects obey the "effect" switch and the tunes chosen
/// by type obey "music"; a switched-off tune leaves whatever music runs as it is.
#pragma once

class CPlaySound {
public:
    enum SoundType {
        SoundType_ClickBtn = 0,
        SoundType_ClickCard = 1,  // a hand tile is touched
        SoundType_GameStart = 2,
        SoundType_ResultWin = 3,
        SoundType_ResultLose = 4,
        SoundType_DisCard = 5,
        SoundType_CPKOp = 6,  // chow, pong, kong and the other claims
        SoundType_Deal = 7,   // silent: the deal sound is only preloaded with the table's others
    };
    enum MusicType {
        MusicType_GameBg = 0,    // in the room and at the table before a hand
        MusicType_GamingBg = 1,  // while a hand is played
    };

    CPlaySound() = delete;

    /// Plays the type's effect once when "effect" is on.
    static void PlaySoundEffect(SoundType type);
    /// When "music" is on: pauses the current tune, then loops the type's tune (other types stay silent).
    static void PlayBgMusic(MusicType type);
    /// Loop the two tunes whatever the switches say.
    static void PlayGameBgMusic();
    static void PlayGamingBgMusic();
    static void StopBgMusic();
    static void StopEffectSound();

    static void PlayClickBtnSound();
    static void PlayClickCardSound();
    static void PlayGameStartSound();
    static void PlayResultWinSound();
    static void PlayResultLoseSound();
    static void PlayDisCardSound();
    static void PlayCPKOpSound();
};
