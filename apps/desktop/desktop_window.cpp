#include "desktop_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "display_watch.h"
#include "engine/base/log.h"

namespace app {

namespace {

// Of the screen's usable area, what a new or turned window may take.
constexpr float kScreenShare = 0.9f;

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    v_texCoord = a_texCoord;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = vec4(texture2D(u_texture, v_texCoord).rgb, 1.0);
}
)";

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 512> message{};
        glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
        engine::logError("the window's presenting shader does not compile: {}", message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

struct PresentVertex {
    float x, y, u, v;
};

bool hasExtension(const char* name) {
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (list == nullptr) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + length, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

/// Drivers that SDL falls back on when no display answers: their windows show nothing to anyone.
constexpr const char* kUnseenDrivers[] = {"offscreen", "dummy", "evdev"};

bool showsNothing(const char* driver) {
    return driver == nullptr || std::any_of(std::begin(kUnseenDrivers), std::end(kUnseenDrivers),
                                            [driver](const char* unseen) { return std::strcmp(driver, unseen) == 0; });
}

}  // namespace

DesktopWindow::DesktopWindow(int frameWidth, int frameHeight) : phoneWidth_(frameWidth), phoneHeight_(frameHeight) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::logError("no window can be opened: {}", SDL_GetError());
        return;
    }
    // Asked for by name such a driver is the caller's choice; reached by falling back, it means there is no display.
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && showsNothing(SDL_GetCurrentVideoDriver())) {
        engine::logError("no display to open the window on: DISPLAY and WAYLAND_DISPLAY name none that answers");
        return;
    }
    // The GL driver stays loaded to the end of the process, as the offscreen surface keeps it; unloaded on
    // closing, its allocations would outlive it under the leak checker, from a library no report can name.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!driverLoaded) {
        engine::logError("no GL driver: {}", SDL_GetError());
        return;
    }
    // Under X11 the minor version must be asked for: SDL's default 1 makes "2.1", which fails.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Made at the size that fits the screen, as a window that is made too big and then shrunk keeps the corner
    // it had, which lies off the screen when no window manager places it.
    const SDL_Point size = fittedWindowSize(0);
    window_ = SDL_CreateWindow("四人麻将", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::logError("no window can be opened: {}", SDL_GetError());
        return;
    }
    watchDisplay(window_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
        engine::logError("no OpenGL ES 2.0 context: {}", SDL_GetError());
        return;
    }
    SDL_GL_SetSwapInterval(1);
    fitToScreen();
    valid_ = createPresenter() && updateFrame() && framebuffer_ != 0;
}

DesktopWindow::~DesktopWindow() {
    // Without its display, closing the window would wait for the server's answer for ever; the process ends
    // and takes the window with it.
    if (displayLost()) return;
    if (context_) {
        deleteFramebuffer();
        glDeleteBuffers(1, &vertices_);
        if (program_) glDeleteProgram(program_);
        SDL_GL_DeleteContext(context_);
    }
    // The video subsystem stays up to the end of the process: shutting it down unloads the window system's
    // libraries while their allocations live on, which the leak checker reports from unknown code.
    if (window_) SDL_DestroyWindow(window_);
}

bool DesktopWindow::createPresenter() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        engine::logError("the window's presenting shader does not link");
        return false;
    }
    positionAttribute_ = glGetAttribLocation(program_, "a_position");
    texCoordAttribute_ = glGetAttribLocation(program_, "a_texCoord");
    textureUniform_ = glGetUniformLocation(program_, "u_texture");
    glGenBuffers(1, &vertices_);
    GLint largestTexture = 0;
    GLint largestRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largestRenderbuffer);
    largestFrame_ = std::max(1, std::min(largestTexture, largestRenderbuffer));
    packedDepthStencil_ = hasExtension("GL_OES_packed_depth_stencil");
    return true;
}

bool DesktopWindow::updateFrame() {
    // The frame is drawn at the size it is shown at, so that presenting it maps pixel for pixel.
    const engine::Size phone{static_cast<float>(phoneWidth_), static_cast<float>(phoneHeight_)};
    engine::Size fitted = fitFrame(drawableSize(), phone, turned_);
    const auto largest = static_cast<float>(largestFrame_);
    if (fitted.width > largest || fitted.height > largest) fitted = fitFrame({largest, largest}, phone);
    const int width = static_cast<int>(fitted.width);
    const int height = static_cast<int>(fitted.height);
    if (width == frameWidth_ && height == frameHeight_) return false;
    frameWidth_ = width;
    frameHeight_ = height;
    createFramebuffer();
    return true;
}

void DesktopWindow::deleteFramebuffer() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (frameTexture_ != 0) glDeleteTextures(1, &frameTexture_);
    if (depthStencil_ != 0) glDeleteRenderbuffers(1, &depthStencil_);
    framebuffer_ = frameTexture_ = depthStencil_ = 0;
}

void DesktopWindow::createFramebuffer() {
    deleteFramebuffer();
    glGenTextures(1, &frameTexture_);
    glBindTexture(GL_TEXTURE_2D, frameTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frameWidth_, frameHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
    // Clipping needs a stencil; a driver that packs depth with stencil may offer no stencil of its own.
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    if (packedDepthStencil_) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, frameWidth_, frameHeight_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, frameWidth_, frameHeight_);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        engine::logError("the window's {}x{} frame cannot be drawn into", frameWidth_, frameHeight_);
        deleteFramebuffer();
    }
}

std::uint32_t DesktopWindow::framebuffer() const {
    return framebuffer_;
}

engine::Size DesktopWindow::framePixels() const {
    return {static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)};
}

SDL_Rect DesktopWindow::usableBounds(int display) const {
    SDL_Rect usable{0, 0, turned_ ? phoneHeight_ : phoneWidth_, turned_ ? phoneWidth_ : phoneHeight_};
    SDL_GetDisplayUsableBounds(display, &usable);
    return usable;
}

int DesktopWindow::display() const {
    return std::max(0, SDL_GetWindowDisplayIndex(window_));
}

SDL_Point DesktopWindow::fittedWindowSize(int display) const {
    const SDL_Rect usable = usableBounds(display);
    const float pictureWidth = static_cast<float>(turned_ ? phoneHeight_ : phoneWidth_);
    const float pictureHeight = static_cast<float>(turned_ ? phoneWidth_ : phoneHeight_);
    const float scale =
        std::min({1.0f, kScreenShare * usable.w / pictureWidth, kScreenShare * usable.h / pictureHeight});
    return {std::max(1, static_cast<int>(pictureWidth * scale)), std::max(1, static_cast<int>(pictureHeight * scale))};
}

void DesktopWindow::fitToScreen() {
    const SDL_Point size = fittedWindowSize(display());
    SDL_SetWindowSize(window_, size.x, size.y);
    centre(size.x, size.y);
}

void DesktopWindow::centre(int width, int height) {
    // Within the usable area, so that no panel covers the title; a window larger than it keeps its top on screen.
    const SDL_Rect usable = usableBounds(display());
    SDL_SetWindowPosition(window_, usable.x + std::max(0, (usable.w - width) / 2),
                          usable.y + std::max(0, (usable.h - height) / 2));
}

void DesktopWindow::setTurned(bool turned) {
    if (turned == turned_) return;
    turned_ = turned;
    // The same area turned: width and height swap, within the screen.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const SDL_Rect usable = usableBounds(display());
    const float scale = std::min({1.0f, static_cast<float>(usable.w) / height, static_cast<float>(usable.h) / width});
    const int turnedWidth = std::max(1, static_cast<int>(height * scale));
    const int turnedHeight = std::max(1, static_cast<int>(width * scale));
    SDL_SetWindowSize(window_, turnedWidth, turnedHeight);
    centre(turnedWidth, turnedHeight);
}

engine::Vec2 DesktopWindow::drawablePerWindow() const {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return {1, 1};
    return {static_cast<float>(drawableWidth) / windowWidth, static_cast<float>(drawableHeight) / windowHeight};
}

engine::Size DesktopWindow::drawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

FramePlacement DesktopWindow::placement() const {
    return {drawableSize(), framePixels(), turned_};
}

bool DesktopWindow::windowToFrame(engine::Vec2 window, engine::Vec2& frame) const {
    const engine::Vec2 ratio = drawablePerWindow();
    return placement().toFrame({window.x * ratio.x, window.y * ratio.y}, frame);
}

void DesktopWindow::present() {
    const engine::Size drawable = drawableSize();
    const int drawableWidth = static_cast<int>(drawable.width);
    const int drawableHeight = static_cast<int>(drawable.height);
    const engine::Rect at = placement().picture();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frameTexture_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    // Corners in normalised device coordinates, top-left, bottom-left, top-right, bottom-right.
    const float left = 2 * at.minX() / drawable.width - 1;
    const float right = 2 * at.maxX() / drawable.width - 1;
    const float top = 1 - 2 * at.minY() / drawable.height;
    const float bottom = 1 - 2 * at.maxY() / drawable.height;
    // Texture coordinates count from the frame's bottom-left corner; a turned picture has its right edge on top.
    const std::array<PresentVertex, 4> quad =
        turned_ ? std::array<PresentVertex, 4>{{{left, top, 1, 1},
                                                {left, bottom, 0, 1},
                                                {right, top, 1, 0},
                                                {right, bottom, 0, 0}}}
                : std::array<PresentVertex, 4>{
                      {{left, top, 0, 1}, {left, bottom, 0, 0}, {right, top, 1, 1}, {right, bottom, 1, 0}}};
    glUseProgram(program_);
    glUniform1i(textureUniform_, 0);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(positionAttribute_);
    glEnableVertexAttribArray(texCoordAttribute_);
    glVertexAttribPointer(positionAttribute_, 2, GL_FLOAT, GL_FALSE, sizeof(PresentVertex), nullptr);
    glVertexAttribPointer(texCoordAttribute_, 2, GL_FLOAT, GL_FALSE, sizeof(PresentVertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(positionAttribute_);
    glDisableVertexAttribArray(texCoordAttribute_);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    SDL_GL_SwapWindow(window_);
}

void DesktopWindow::startTextInput(const engine::Rect& area) {
    // The area is in frame pixels; the input method's window goes near it on screen (beside it when turned).
    const FramePlacement at = placement();
    const engine::Vec2 ratio = drawablePerWindow();
    const float scale = at.scale();
    SDL_Rect rect{static_cast<int>((at.picture().minX() + area.minX() * scale) / ratio.x),
                  static_cast<int>((at.picture().minY() + area.minY() * scale) / ratio.y),
                  static_cast<int>(area.size.width * scale / ratio.x),
                  static_cast<int>(area.size.height * scale / ratio.y)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void DesktopWindow::stopTextInput() {
    SDL_StopTextInput();
}

std::string DesktopWindow::clipboardText() const {
    if (!SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

}  // namespace app
