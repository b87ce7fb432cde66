/// Build tool of the art pipeline: converts a PNG to a JPEG of the given quality.
/// Usage: png_to_jpeg IN.png OUT.jpg [QUALITY]. Exits with 1 and one line on standard error when it cannot.
#define SDL_MAIN_HANDLED
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace {

constexpr int kDefaultQuality = 90;

int fail(const char* what, const char* file) {
    std::fprintf(stderr, "png_to_jpeg: %s %s: %s\n", what, file, IMG_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: png_to_jpeg IN.png OUT.jpg [QUALITY]\n");
        return 2;
    }
    const int quality = argc == 4 ? std::atoi(argv[3]) : kDefaultQuality;
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (picture == nullptr) return fail("cannot read", argv[1]);
    const int saved = IMG_SaveJPG(picture, argv[2], quality);
    SDL_FreeSurface(picture);
    if (saved != 0) return fail("cannot write", argv[2]);
    return 0;
}
