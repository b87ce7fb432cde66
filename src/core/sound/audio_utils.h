/// Pausing the music when the app goes to the background and resuming it when it returns. Resuming obeys
/// "HallMusic" alone, so with the hall tune switched off the music stays paused, on the table too.
#pragma once

class CAudioUtils {
public:
    CAudioUtils() = delete;
    static void PauseBackgroundMusic();
    static void ResumeBackgroundMusic();
};
