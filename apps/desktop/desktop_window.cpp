#include "desktop_window.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <GLES2/gl2.h>

#include "engine/base/log.h"

namespace app {

namespace {

// Of the screen's usable area, what a new or turned window may take.
constexpr float kScreenShare = 0.9f;
constexpr int kStencilBits = 8;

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

}  // namespace

DesktopWindow::DesktopWindow(int frameWidth, int frameHeight)
    : phoneWidth_(frameWidth), phoneHeight_(frameHeight), frameWidth_(frameWidth), frameHeight_(frameHeight) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::logError("no window can be opened: {}", SDL_GetError());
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
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("四人麻将", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frameWidth, frameHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::logError("no window can be opened: {}", SDL_GetError());
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
        engine::logError("no OpenGL ES 2.0 context: {}", SDL_GetError());
        return;
    }
    SDL_GL_SetSwapInterval(1);
    fitToScreen();
    updateFrame();
    valid_ = createPresenter();
}

DesktopWindow::~DesktopWindow() {
    if (context_) {
        glDeleteTextures(1, &copy_);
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
    glGenTextures(1, &copy_);
    glBindTexture(GL_TEXTURE_2D, copy_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool DesktopWindow::updateFrame() {
    // The portrait frame is drawn upright into the drawable before it is shown, so it must fit there as it is.
    const engine::Size fitted =
        fitFrame(drawableSize(), {static_cast<float>(phoneWidth_), static_cast<float>(phoneHeight_)});
    const int width = static_cast<int>(fitted.width);
    const int height = static_cast<int>(fitted.height);
    if (width == frameWidth_ && height == frameHeight_) return false;
    frameWidth_ = width;
    frameHeight_ = height;
    return true;
}

engine::Size DesktopWindow::framePixels() const {
    return {static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)};
}

void DesktopWindow::fitToScreen() {
    SDL_Rect usable{0, 0, phoneWidth_, phoneHeight_};
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable);
    const float pictureWidth = static_cast<float>(turned_ ? phoneHeight_ : phoneWidth_);
    const float pictureHeight = static_cast<float>(turned_ ? phoneWidth_ : phoneHeight_);
    const float scale =
        std::min({1.0f, kScreenShare * usable.w / pictureWidth, kScreenShare * usable.h / pictureHeight});
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(pictureWidth * scale)),
                      std::max(1, static_cast<int>(pictureHeight * scale)));
}

void DesktopWindow::setTurned(bool turned) {
    if (turned == turned_) return;
    turned_ = turned;
    // The same area turned: width and height swap, within the screen.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_Rect usable{0, 0, height, width};
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable);
    const float scale = std::min({1.0f, static_cast<float>(usable.w) / height, static_cast<float>(usable.h) / width});
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(height * scale)),
                      std::max(1, static_cast<int>(width * scale)));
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

engine::Vec2 DesktopWindow::windowDeltaToFrame(engine::Vec2 delta) const {
    const engine::Vec2 ratio = drawablePerWindow();
    return placement().deltaToFrame({delta.x * ratio.x, delta.y * ratio.y});
}

void DesktopWindow::present() {
    const engine::Size drawable = drawableSize();
    const int drawableWidth = static_cast<int>(drawable.width);
    const int drawableHeight = static_cast<int>(drawable.height);
    const engine::Rect at = placement().picture();
    // The frame lies in the drawable's bottom-left corner; take it before the window is cleared.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, copy_);
    if (copyWidth_ != frameWidth_ || copyHeight_ != frameHeight_) {
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, frameWidth_, frameHeight_, 0);
        copyWidth_ = frameWidth_;
        copyHeight_ = frameHeight_;
    } else {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, frameWidth_, frameHeight_);
    }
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
