#include "engine/io/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/asset_misses.h"
#include "engine/base/log.h"
#include "engine/io/files.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannelsOut = 2;  // stereo
constexpr int kBufferFrames = 1024;
constexpr int kEffectChannels = 16;
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;   // for effects: no repeats
constexpr int kMusicOnce = 1;  // for music: one pass
constexpr int kNoEffect = 0;

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using Music = std::unique_ptr<Mix_Music, MusicDeleter>;

/// An effect's file, decoded into the open device's format; null (with the mixer's error set) when it cannot be.
Chunk decodeChunk(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return Chunk(stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr);
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

struct Audio::State {
    // Held shared while a worker decodes and exclusively while the device opens or closes, so that no decoding
    // runs against a device that is going away.
    std::shared_mutex device;
    // Guards everything below and every call into the mixer.
    mutable std::mutex mutex;
    bool opened = false;
    // Effects are kept as read, compressed, and decoded into the device's format when they play: decoded whole,
    // the calls of every tile in both voices would hold some fifteen megabytes for sounds of a second each.
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> effects;
    std::vector<Chunk> channelChunk;  // what each channel plays or last played, freed when the channel is reused
    std::map<std::string, Music, std::less<>> tunes;
    std::set<std::string, std::less<>> reported;  // bad files, so that each is reported once
    std::vector<int> channelEffect;               // the id of what each channel last started
    int nextEffect = 1;
    float effectsVolume = 1;
    float musicVolume = 1;
    bool musicOn = false;  // kept without a device too, so the program sees the same answers
    bool musicPaused = false;
    std::function<void(std::string_view)> recorder;
    std::thread::id owner;  // the thread that opened the device

    /// SDL keeps per-thread storage (its error text) that it frees only for its own threads; a worker that
    /// decoded gives it back here, once the text has been copied.
    void releaseWorkerStorage() const {
        if (std::this_thread::get_id() != owner) SDL_TLSCleanup();
    }

    void record(std::string_view file) {
        std::function<void(std::string_view)> copy;
        {
            std::lock_guard lock(mutex);
            copy = recorder;
        }
        if (copy) copy(file);
    }

    /// Once per file: later calls for a known bad file stay quiet.
    void reportOnce(std::string_view file, std::string_view why) {
        if (reported.find(file) != reported.end()) return;
        reported.emplace(file);
        logWarning("sound file {}: {}", file, why);
    }

    /// The full path, or empty (reported) when the file is missing. Called with `mutex` held.
    std::string locate(std::string_view file) {
        std::string path = Files::fullPath(file);
        if (path.empty() && reported.emplace(file).second) {
            reportMissingAsset(AssetKind::Sound, file, fmt::format("sound file {}: not found", file));
        }
        return path;
    }
};

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : state_(std::make_unique<State>()) {}
Audio::~Audio() {
    close();
}

bool Audio::open() {
    std::unique_lock device(state_->device);
    std::lock_guard lock(state_->mutex);
    if (state_->opened) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("no sound device ({}); playing on in silence", SDL_GetError());
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) logWarning("no Ogg decoder in the mixer: {}", Mix_GetError());
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannelsOut, kBufferFrames) != 0) {
        logWarning("cannot open the sound device ({}); playing on in silence", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kEffectChannels);
    state_->channelEffect.assign(kEffectChannels, kNoEffect);
    state_->channelChunk.clear();
    state_->channelChunk.resize(kEffectChannels);
    Mix_Volume(-1, mixerVolume(state_->effectsVolume));
    Mix_VolumeMusic(mixerVolume(state_->musicVolume));
    state_->owner = std::this_thread::get_id();
    state_->opened = true;
    return true;
}

void Audio::close() {
    std::unique_lock device(state_->device);
    std::lock_guard lock(state_->mutex);
    state_->musicOn = false;
    state_->musicPaused = false;
    state_->reported.clear();  // a device opened later tries every file again
    if (!state_->opened) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    state_->channelChunk.clear();
    state_->effects.clear();
    state_->tunes.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_->opened = false;
}

void Audio::preloadEffect(std::string_view file) {
    std::shared_lock device(state_->device);
    std::string path;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->effects.find(file) != state_->effects.end()) return;
        path = state_->locate(file);
        if (path.empty() || !state_->opened) return;
    }
    // Reading and a trial decoding take the longest; they need the open device but not the lock. The trial
    // reports a bad file once, here, rather than at each play.
    auto bytes = Files::readBytes(path);
    Chunk trial = bytes ? decodeChunk(*bytes) : Chunk();
    const std::string why = trial ? std::string() : fmt::format("cannot be decoded ({})", Mix_GetError());
    trial.reset();
    state_->releaseWorkerStorage();
    std::lock_guard lock(state_->mutex);
    if (!bytes || !why.empty()) {
        state_->reportOnce(file, why);
        return;
    }
    state_->effects.try_emplace(std::string(file), std::move(*bytes));
}

int Audio::playEffect(std::string_view file, bool loop) {
    state_->record(file);
    preloadEffect(file);
    std::lock_guard lock(state_->mutex);
    if (!state_->opened) return kNoEffect;
    const auto it = state_->effects.find(file);
    if (it == state_->effects.end()) return kNoEffect;
    Chunk chunk = decodeChunk(it->second);
    if (!chunk) return kNoEffect;
    const int loops = loop ? kLoopForever : kPlayOnce;
    int channel = Mix_PlayChannel(-1, chunk.get(), loops);
    if (channel < 0 && Mix_Playing(-1) >= static_cast<int>(state_->channelEffect.size())) {
        // Every channel is busy: the newest effect takes the place of the oldest.
        Mix_HaltChannel(Mix_GroupOldest(-1));
        channel = Mix_PlayChannel(-1, chunk.get(), loops);
    }
    if (channel < 0 || channel >= static_cast<int>(state_->channelEffect.size())) return kNoEffect;
    // The channel was free or has just been halted, so what it held before is no longer read.
    state_->channelChunk[static_cast<std::size_t>(channel)] = std::move(chunk);
    const int id = state_->nextEffect++;
    state_->channelEffect[static_cast<std::size_t>(channel)] = id;
    return id;
}

void Audio::stopEffect(int id) {
    std::lock_guard lock(state_->mutex);
    if (!state_->opened || id == kNoEffect) return;
    const auto& ids = state_->channelEffect;
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return;
    // A channel that has moved on to another effect keeps playing that one.
    Mix_HaltChannel(static_cast<int>(it - ids.begin()));
}

void Audio::stopAllEffects() {
    std::lock_guard lock(state_->mutex);
    if (state_->opened) Mix_HaltChannel(-1);
}

void Audio::setEffectsVolume(float volume) {
    std::lock_guard lock(state_->mutex);
    state_->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (state_->opened) Mix_Volume(-1, mixerVolume(state_->effectsVolume));
}

float Audio::effectsVolume() const {
    std::lock_guard lock(state_->mutex);
    return state_->effectsVolume;
}

void Audio::preloadMusic(std::string_view file) {
    std::shared_lock device(state_->device);
    std::string path;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->tunes.find(file) != state_->tunes.end()) return;
        path = state_->locate(file);
        if (path.empty() || !state_->opened) return;
    }
    Music music(Mix_LoadMUS(path.c_str()));
    const std::string why = music ? std::string() : fmt::format("cannot be decoded ({})", Mix_GetError());
    state_->releaseWorkerStorage();
    std::lock_guard lock(state_->mutex);
    if (!music) {
        state_->reportOnce(file, why);
        return;
    }
    state_->tunes.try_emplace(std::string(file), std::move(music));
}

void Audio::playMusic(std::string_view file, bool loop) {
    state_->record(file);
    preloadMusic(file);
    std::lock_guard lock(state_->mutex);
    // A tune known to be bad leaves silence in place of the old one.
    state_->musicOn = state_->reported.find(file) == state_->reported.end();
    state_->musicPaused = false;
    if (!state_->opened) return;
    const auto it = state_->tunes.find(file);
    if (it == state_->tunes.end()) {
        Mix_HaltMusic();
        return;
    }
    if (Mix_PlayMusic(it->second.get(), loop ? kLoopForever : kMusicOnce) != 0) {
        state_->reportOnce(file, fmt::format("cannot be played ({})", Mix_GetError()));
        return;
    }
    Mix_ResumeMusic();  // a pause of the previous tune does not carry over
}

void Audio::stopMusic() {
    std::lock_guard lock(state_->mutex);
    state_->musicOn = false;
    state_->musicPaused = false;
    if (state_->opened) Mix_HaltMusic();
}

void Audio::pauseMusic() {
    std::lock_guard lock(state_->mutex);
    if (!state_->musicOn) return;
    state_->musicPaused = true;
    if (state_->opened) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    std::lock_guard lock(state_->mutex);
    if (!state_->musicOn || !state_->musicPaused) return;
    state_->musicPaused = false;
    if (state_->opened) Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const {
    std::lock_guard lock(state_->mutex);
    if (!state_->musicOn || state_->musicPaused) return false;
    // With a device, a tune played once ends by itself; without one, it plays on in silence.
    return !state_->opened || Mix_PlayingMusic() != 0;
}

void Audio::setMusicVolume(float volume) {
    std::lock_guard lock(state_->mutex);
    state_->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (state_->opened) Mix_VolumeMusic(mixerVolume(state_->musicVolume));
}

float Audio::musicVolume() const {
    std::lock_guard lock(state_->mutex);
    return state_->musicVolume;
}

void Audio::setRecorder(std::function<void(std::string_view)> recorder) {
    std::lock_guard lock(state_->mutex);
    state_->recorder = std::move(recorder);
}

}  // namespace engine
