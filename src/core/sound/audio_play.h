/// The hall's button click and hall music. The click obeys "effect", the hall tune "HallMusic"; changing the
/// music always pauses the tune that runs first.
#pragma once

class CAudioPlay {
public:
    enum EffectType {
        EffectType_ClickBtn = 0,
    };
    enum MusicType {
        MusicType_Hall = 0,
        MusicType_Game = 1,  // has no tune: choosing it only silences the hall
    };

    CAudioPlay() = delete;

    /// The click of the hall, login and registration buttons, when "effect" is on.
    static void PlayEffect(EffectType type);
    /// Pauses the running tune, then loops the hall tune for type 0 when "HallMusic" is on.
    static void PlayMusic(MusicType type);
    static void PauseAllMusic();
    /// Loads the click and the hall tune ahead of use and sets both volumes.
    static void PreLoadSound();

    static void PlayClickBtnEffect();
    static void PlayHallMusic();
    /// Reads "GameMusic" and plays nothing: the game's own tunes belong to the table.
    static bool PlayGameMusic();
};
