/// Asset folders for the sound tests: the built tone, a corrupt Ogg file and a text that claims to be one.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "engine_io/scratch_folder.h"

namespace testing_io {

constexpr const char* kTone = "sound/tone.ogg";
constexpr const char* kCorrupt = "sound/corrupt.ogg";
constexpr const char* kNotSound = "sound/words.ogg";
constexpr const char* kMissing = "sound/missing.ogg";

class SoundFolder {
public:
    explicit SoundFolder(const char* driver) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        std::filesystem::create_directories(scratch_ / "sound");
        std::filesystem::copy_file(std::filesystem::path(ENGINE_IO_SOUNDS) / "tone.ogg", scratch_ / kTone);
        // A real Ogg page header followed by noise: the container is recognised, the stream is not.
        std::string corrupt("OggS\0\x02", 6);
        corrupt.append(200, '\x5a');
        scratch_.write(kCorrupt, corrupt);
        scratch_.write(kNotSound, "this is not a sound");
        engine::Files::setSearchPath({scratch_.path()});
    }
    ~SoundFolder() { engine::Files::setSearchPath({}); }

private:
    ScratchFolder scratch_;
};

}  // namespace testing_io
