/// Sound effects and looping background music over SDL_mixer. Effects can be preloaded from a worker thread; they
/// are held as their files are and decoded each time they play, which for these sounds of a second or two takes
/// one to three milliseconds.
/// Without a sound device everything plays on in silence; a missing or corrupt file logs one line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Audio {
public:
    static Audio& instance();
    /// Opens the device; false (and silence) when there is none.
    bool open();
    void close();

    void preloadEffect(std::string_view file);
    /// Answers an id for `stopEffect`, or 0 when nothing plays.
    int playEffect(std::string_view file, bool loop = false);
    void stopEffect(int id);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const;

    void preloadMusic(std::string_view file);
    void playMusic(std::string_view file, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);
    float musicVolume() const;

    /// Receives the name of every effect and tune played, in order, for tests and the driver's log.
    void setRecorder(std::function<void(std::string_view)> recorder);

private:
    Audio();
    ~Audio();
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
