/*
 * Turns command lines into touches, keys, frames and queries on the running Director, and each
 * outcome into one JSON object. run picks the handler; tap, drag and type find a node by its path,
 * take its centre in frame pixels and feed touches there to input_, with frames in between. The
 * driver itself runs frames only in step, tap, drag and type, so what other commands set off may
 * need a later step to show. Sounds gather in sounds_ through a recorder that lives as long as the
 * driver, until log empties them.
 */
#include "engine/drive/driver.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/drive/node_path.h"
#include "engine/io/audio.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_input.h"

namespace engine {

namespace {

using Json = rapidjson::Writer<rapidjson::StringBuffer>;

// Shared by all drivers, so the source can be installed before the first one exists.
Driver::HostCalls& hostCalls() {
    static Driver::HostCalls take;
    return take;
}

void key(Json& json, std::string_view name) {
    json.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}
void text(Json& json, std::string_view value) {
    // Passed with its length, since a view need not end in a zero byte. The writer escapes line
    // breaks, which keeps the answer on one line.
    json.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

/// {"ok": true, ...} with whatever `fields` adds.
template <class Fields>
std::string answer(Fields&& fields) {
    rapidjson::StringBuffer buffer;
    Json json(buffer);
    json.StartObject();
    key(json, "ok");
    json.Bool(true);
    // The object is already open and is closed right after, so fields must write complete pairs of
    // key and value.
    fields(json);
    json.EndObject();
    return buffer.GetString();
}
std::string answer() {
    return answer([](Json&) {});
}

std::string failure(std::string_view error) {
    rapidjson::StringBuffer buffer;
    Json json(buffer);
    json.StartObject();
    key(json, "ok");
    json.Bool(false);
    key(json, "error");
    text(json, error);
    json.EndObject();
    return buffer.GetString();
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

/// Splits off the first word; `rest` keeps everything after the one space that follows it.
std::string_view firstWord(std::string_view line, std::string_view& rest) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        rest = {};
        return line;
    }
    rest = line.substr(space + 1);
    return line.substr(0, space);
}

template <class Number>
bool parseNumber(std::string_view s, Number& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [next, error] = std::from_chars(s.data(), end, out);
    // from_chars stops at the first character it cannot use, so the whole text must be consumed:
    // "12px" is refused, and so is a leading plus sign.
    return error == std::errc{} && next == end;
}

/// The node's centre in frame pixels, through every transform above it.
Vec2 centreInFrame(const Node& node) {
    const Size size = node.contentSize();
    return FrameInput::designToFrame(node.toWorldTransform().apply({size.width / 2, size.height / 2}));
}

void writeNumbers(Json& json, std::initializer_list<float> numbers) {
    json.StartArray();
    // Halves round away from zero, 12.5 to 13 and -12.5 to -13. Only the answer is rounded;
    // touches keep the exact position.
    for (float n : numbers)
        json.Int(static_cast<int>(std::lround(n)));
    json.EndArray();
}

struct Listed {
    const Node* node;
    // The parent's number in order of visiting, an index into slots rather than into the list; -1
    // for the scene.
    int parent;
};

// Drawing order: children below zero, the node, then the rest; invisible subtrees are left out.
void listVisible(const Node* node, int parent, std::vector<Listed>& out, std::vector<int>& slots) {
    const auto& children = node->children();
    auto child = children.begin();
    // Nodes are numbered on entry but listed only after their children below zero, so a child can
    // come before its parent. For a root with A at z -1 and B at z 0, the numbers are root 0, A 1,
    // B 2 and the list is A, root, B. slots then holds 1, 0, 2, and the parent number 0 of both
    // children leads to place 1. An index is kept, not a reference, because the recursion grows
    // slots.
    const int self = static_cast<int>(slots.size());
    slots.push_back(-1);
    // Stops at the first child at zero or above, so the children must already be sorted by z
    // order; the second loop goes on from there.
    for (; child != children.end() && (*child)->localZOrder() < 0; ++child) {
        if ((*child)->isVisible()) listVisible(*child, self, out, slots);
    }
    slots[self] = static_cast<int>(out.size());
    out.push_back({node, parent});
    for (; child != children.end(); ++child) {
        if ((*child)->isVisible()) listVisible(*child, self, out, slots);
    }
}

Scene* runningScene(std::string& error) {
    Scene* scene = Director::instance().runningScene();
    if (!scene) error = "no scene is running";
    return scene;
}

}  // namespace

void Driver::setHostCalls(HostCalls take) {
    hostCalls() = std::move(take);
}

Driver::Driver() {
    reader_ = [] {
        const Director& director = Director::instance();
        const Size frame = director.frameSize();
        // Director is asked anew on each read, so a changed surface or frame size is picked up.
        const std::uint32_t framebuffer = director.surface() ? director.surface()->framebuffer() : 0;
        return readFramebuffer(framebuffer, static_cast<int>(frame.width), static_cast<int>(frame.height));
    };
    Audio::instance().setRecorder([this](std::string_view file) { sounds_.emplace_back(file); });
}

Driver::~Driver() {
    // The recorder captured this driver and must not be called once sounds_ is gone.
    Audio::instance().setRecorder({});
}

std::string Driver::run(std::string_view line) {
    line = trim(line);
    std::string_view args;
    const std::string_view command = firstWord(line, args);
    // Both ends of the line are trimmed by now, so a typed text cannot end in spaces; those inside
    // it stay.
    args = trim(args);
    if (command.empty()) return failure("empty command");
    if (command == "step") return step(args);
    if (command == "tree") return tree();
    if (command == "tap") return tap(args);
    if (command == "drag") return drag(args);
    if (command == "type") return type(args);
    if (command == "back") return back();
    if (command == "background") return background();
    if (command == "foreground") return foreground();
    if (command == "shot") return shot(args);
    if (command == "log") return log();
    return failure(fmt::format("unknown command: {}", command));
}

void Driver::runFrames(int frames) {
    // Frames run back to back with a fixed time step, so 60 of them move the scene on by one
    // second however long they really take.
    for (int i = 0; i < frames; ++i)
        Director::instance().step(kFrameSeconds);
}

std::string Driver::step(std::string_view args) {
    int frames = 0;
    // Zero is allowed and just reports the frame count.
    if (!parseNumber(args, frames) || frames < 0) return failure("step needs a number of frames: step N");
    runFrames(frames);
    return answer([&](Json& json) {
        key(json, "frame");
        json.Uint64(Director::instance().frameCount());
    });
}

std::string Driver::tree() {
    std::string error;
    Scene* scene = runningScene(error);
    if (!scene) return failure(error);
    std::vector<Listed> nodes;
    std::vector<int> slots;
    // listVisible checks only children, so the scene's own visibility is checked here; a hidden
    // scene gives an empty list, not a failure.
    if (scene->isVisible()) listVisible(scene, -1, nodes, slots);
    return answer([&](Json& json) {
        key(json, "scene_tag");
        json.Int(scene->tag());
        key(json, "nodes");
        json.StartArray();
        for (const Listed& listed : nodes) {
            const Node& node = *listed.node;
            json.StartObject();
            key(json, "name");
            text(json, node.name());
            key(json, "tag");
            json.Int(node.tag());
            key(json, "parent");
            // Looked up only after the whole walk, because a parent's place is not known while its
            // children below zero are being listed.
            json.Int(listed.parent < 0 ? -1 : slots[listed.parent]);
            key(json, "opacity");
            json.Int(node.displayedOpacity());
            const Size size = node.contentSize();
            // For a turned node this is the upright box around it, not its own outline.
            const Rect rect =
                FrameInput::designToFrame(node.toWorldTransform().applyToRect({0, 0, size.width, size.height}));
            key(json, "rect");
            writeNumbers(json, {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
            if (std::string shown = node.inspectText(); !shown.empty()) {
                key(json, "text");
                text(json, shown);
            }
            if (std::string picture = node.inspectPicture(); !picture.empty()) {
                key(json, "picture");
                text(json, picture);
            }
            json.EndObject();
        }
        json.EndArray();
    });
}

std::string Driver::tap(std::string_view args) {
    std::string error;
    Scene* scene = runningScene(error);
    if (!scene) return failure(error);
    if (args.empty()) return failure("tap needs a path: tap PATH");
    Node* node = findByPath(scene, args);
    if (!node) return failure(fmt::format("no visible node at {}", args));
    // Taken before the press, because handlers and the frame may remove the node; it is not used
    // after this.
    const Vec2 at = centreInFrame(*node);
    input_.press(at);
    // Lets the scene react to the press before the finger lifts. No frame follows the release, so
    // what it starts may need a later step to show.
    runFrames(1);
    input_.release(at);
    return answer([&](Json& json) {
        key(json, "at");
        writeNumbers(json, {at.x, at.y});
    });
}

std::string Driver::drag(std::string_view args) {
    std::string error;
    Scene* scene = runningScene(error);
    if (!scene) return failure(error);
    std::string_view rest;
    const std::string_view path = firstWord(args, rest);
    std::string_view dyText;
    const std::string_view dxText = firstWord(trim(rest), dyText);
    Vec2 by;
    // The last number must use up the rest of the line: "drag box 10 20 5" fails because "20 5" is
    // not one number. Nothing has been pressed at this point.
    if (path.empty() || !parseNumber(dxText, by.x) || !parseNumber(trim(dyText), by.y)) {
        return failure("drag needs a path and a distance: drag PATH DX DY");
    }
    Node* node = findByPath(scene, path);
    if (!node) return failure(fmt::format("no visible node at {}", path));
    const Vec2 from = centreInFrame(*node);
    input_.press(from);
    for (int i = 1; i <= kDragFrames; ++i) {
        runFrames(1);
        // Reckoned from the start rather than from the previous point, so rounding does not add
        // up: a DX of 50 gives offsets 5, 10 and so on up to 50.
        input_.move(from + by * (static_cast<float>(i) / kDragFrames));
    }
    // The tenth move has already reached this point, so the release sends no further move, and no
    // frame runs between the two.
    input_.release(from + by);
    return answer([&](Json& json) {
        key(json, "at");
        writeNumbers(json, {from.x, from.y});
    });
}

std::string Driver::type(std::string_view args) {
    std::string error;
    Scene* scene = runningScene(error);
    if (!scene) return failure(error);
    std::string_view typed;
    const std::string_view path = firstWord(args, typed);
    if (path.empty()) return failure("type needs a path and a text: type PATH TEXT");
    Node* node = findByPath(scene, path);
    if (!node) return failure(fmt::format("no visible node at {}", path));
    const Vec2 at = centreInFrame(*node);
    input_.press(at);
    runFrames(1);
    input_.release(at);
    // No frame runs after the release, so the box must have taken the focus by the time the
    // release returns.
    TextField* field = TextInput::focused();
    if (!field) return failure(fmt::format("no text box took the focus at {}", path));
    // Typed as the keyboard would, so the box's limits and filters apply.
    field->setString({});
    TextInput::insert(typed);
    return answer([&](Json& json) {
        key(json, "text");
        // Read back from the box, since its limits and filters may have changed or shortened what
        // was typed.
        text(json, field->string());
    });
}

std::string Driver::back() {
    FrameInput::key(KeyCode::Back);
    return answer();
}

std::string Driver::background() {
    Application* app = Application::current();
    if (!app) return failure("no application is running");
    input_.cancel();
    app->onBackground();
    return answer();
}

std::string Driver::foreground() {
    Application* app = Application::current();
    if (!app) return failure("no application is running");
    app->onForeground();
    // Sent after onForeground, so listeners run once the application has handled its return.
    Director::instance().events().dispatchCustom(kForegroundEvent);
    return answer();
}

std::string Driver::shot(std::string_view args) {
    std::string error;
    Scene* scene = runningScene(error);
    if (!scene) return failure(error);
    if (args.empty()) return failure("shot needs a file: shot FILE");
    // Runs no frame first, so changes made since the last drawn frame are not in the picture.
    FramePicture picture = reader_();
    // Turned before saving, so the width and height in the answer are those of the saved file.
    if (scene->isTurned()) picture = turnUpright(picture);
    const std::string file(args);
    if (!savePng(picture, file, error)) return failure(error);
    return answer([&](Json& json) {
        key(json, "file");
        text(json, file);
        key(json, "width");
        json.Int(picture.width);
        key(json, "height");
        json.Int(picture.height);
    });
}

std::string Driver::log() {
    std::vector<std::string> host;
    // Without an installed source the answer still has the host key, with an empty array.
    if (hostCalls()) host = hostCalls()();
    // Swapped for an empty list, so each sound is reported once.
    std::vector<std::string> sounds = std::exchange(sounds_, {});
    return answer([&](Json& json) {
        key(json, "sounds");
        json.StartArray();
        for (const std::string& sound : sounds)
            text(json, sound);
        json.EndArray();
        key(json, "host");
        json.StartArray();
        for (const std::string& call : host)
            text(json, call);
        json.EndArray();
    });
}

}  // namespace engine
