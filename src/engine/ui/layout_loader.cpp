/*
 * Builds a widget tree from XML layout text. `load` reads the file and hands its text to
 * `loadFromText`, where a FileReader walks the elements in order: styles go into a Context shared
 * with included files, and widgets are made through the registry, given their attributes by
 * `take`, completed by `finish` and only then given children. Timelines are gathered from the
 * outermost file alone. Bad values, names or structure throw a LayoutError, which `loadFromText`
 * logs with its file and line and turns into null.
 */
#include "engine/ui/layout_loader.h"

#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "engine/base/asset_misses.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/ui/atlas_text.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/timeline.h"

namespace engine {

namespace {

/// Includes nest at most this deep, which also ends an include cycle.
constexpr int kMaxIncludeDepth = 16;

// Thrown by value and caught only in `loadFromText`. It owns its strings because the reader of an
// included file is gone by the time the error is logged.
struct LayoutError {
    std::string file;
    int line;
    std::string message;
};

// Values ------------------------------------------------------------------------------------------------------

bool readFloat(std::string_view text, float& out) {
    // `from_chars` does not skip blanks, so spaces are trimmed here; that lets `10, 20` work as a
    // pair.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: `12px` reads as 12 but stops at `p`, so it is refused.
    return error == std::errc() && end == text.data() + text.size();
}

// Blanks are not trimmed here, unlike in `readFloat`, so ` 5` is refused, as are `5.0` and numbers
// too large for a long long.
bool readInt(std::string_view text, long long& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Only these exact lower-case words count; for anything else `out` is left untouched.
bool readBool(std::string_view text, bool& out) {
    if (text == "true" || text == "yes" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "no" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

/// "a,b" or "a,b,c,d": numbers separated by commas.
bool readFloats(std::string_view text, std::vector<float>& out) {
    // After a failure `out` holds the numbers read before the bad piece, so callers must test the
    // result before using it.
    out.clear();
    while (true) {
        const auto comma = text.find(',');
        float value = 0;
        // Without a comma the piece is the whole rest. An empty piece fails, so both `4,,8` and
        // `4,` are refused.
        if (!readFloat(text.substr(0, comma), value)) return false;
        out.push_back(value);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

// Pairs a word of the layout format with its value. The words in the tables below are what layout
// files contain, so changing one makes files that use the old word fail to load.
template <class E>
struct Named {
    const char* name;
    E value;
};

constexpr Named<HAlign> kHAligns[] = {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}};
constexpr Named<VAlign> kVAligns[] = {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}};
constexpr Named<ScrollDirection> kDirections[] = {{"vertical", ScrollDirection::Vertical},
                                                  {"horizontal", ScrollDirection::Horizontal},
                                                  {"both", ScrollDirection::Both}};
constexpr Named<ListGravity> kGravities[] = {
    {"start", ListGravity::Start}, {"center", ListGravity::Center}, {"end", ListGravity::End}};
constexpr Named<ProgressBar::Direction> kBarDirections[] = {{"left", ProgressBar::Direction::FromLeft},
                                                            {"right", ProgressBar::Direction::FromRight}};
constexpr Named<InputMode> kInputModes[] = {{"any", InputMode::Any},
                                            {"email", InputMode::EmailAddress},
                                            {"number", InputMode::Numeric},
                                            {"phone", InputMode::PhoneNumber},
                                            {"url", InputMode::Url},
                                            {"decimal", InputMode::Decimal},
                                            {"single-line", InputMode::SingleLine}};
constexpr Named<InputFlag> kInputFlags[] = {{"none", InputFlag::None},
                                            {"password", InputFlag::Password},
                                            {"sensitive", InputFlag::Sensitive},
                                            {"caps-word", InputFlag::InitialCapsWord},
                                            {"caps-sentence", InputFlag::InitialCapsSentence},
                                            {"caps-all", InputFlag::InitialCapsAllCharacters}};
constexpr Named<ReturnKey> kReturnKeys[] = {{"default", ReturnKey::Default}, {"done", ReturnKey::Done},
                                            {"send", ReturnKey::Send},       {"search", ReturnKey::Search},
                                            {"go", ReturnKey::Go},           {"next", ReturnKey::Next}};

// The match is exact and case-sensitive, and `out` keeps its value when no entry fits.
template <class E, std::size_t N>
bool readEnum(std::string_view text, const Named<E> (&table)[N], E& out) {
    for (const auto& entry : table) {
        if (text == entry.name) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

// Attributes --------------------------------------------------------------------------------------------------

/// Where the attribute came from, for messages, and its text.
struct Value {
    // A view into the XML document or into a stored style, so whatever outlives the read must take
    // a copy, as Pending does with its strings.
    std::string_view text;
    // Points at the `file_` of the reader at work, which outlives the calls that use this value.
    const std::string* file;
    int line;
};

// Never returns, which is why the readers below can use their result right after the check without
// an else branch.
[[noreturn]] void bad(const Value& v, std::string_view attribute, std::string_view expected) {
    throw LayoutError{*v.file, v.line, fmt::format("bad value '{}' for '{}' ({})", v.text, attribute, expected)};
}

float number(const Value& v, std::string_view name) {
    float out = 0;
    if (!readFloat(v.text, out)) bad(v, name, "a number");
    return out;
}

bool flag(const Value& v, std::string_view name) {
    bool out = false;
    if (!readBool(v.text, out)) bad(v, name, "true or false");
    return out;
}

// The text is copied because `parseColor` is given a C string, and a view need not end in a zero
// byte.
Color4B colour(const Value& v, std::string_view name) {
    Color4B out;
    const std::string text(v.text);
    if (!parseColor(text.c_str(), out)) bad(v, name, "#rrggbb or #rrggbbaa");
    return out;
}

// Exactly two numbers are needed: `10,20` gives {10, 20}, while `10` and `10,20,30` are errors.
Vec2 pair(const Value& v, std::string_view name) {
    std::vector<float> values;
    if (!readFloats(v.text, values) || values.size() != 2) bad(v, name, "two numbers: a,b");
    return {values[0], values[1]};
}

Insets insets(const Value& v, std::string_view name) {
    std::vector<float> values;
    if (!readFloats(v.text, values) || (values.size() != 1 && values.size() != 4)) {
        bad(v, name, "one number or four: left,top,right,bottom");
    }
    // A single number serves all four sides: `8` becomes {8, 8, 8, 8}.
    if (values.size() == 1) return {values[0], values[0], values[0], values[0]};
    return {values[0], values[1], values[2], values[3]};
}

// Reads a word from a table. On failure it lists the table's words in the message, for example
// `one of left, center, right`, so a new table entry shows up there by itself.
template <class E, std::size_t N>
E choice(const Value& v, std::string_view name, const Named<E> (&table)[N]) {
    E out{};
    if (!readEnum(v.text, table, out)) {
        std::string allowed;
        for (const auto& entry : table)
            allowed += (allowed.empty() ? "" : ", ") + std::string(entry.name);
        bad(v, name, "one of " + allowed);
    }
    return out;
}

/// Attributes whose meaning needs more than one of them (sizes, sources); gathered, then applied together.
struct Pending {
    // Optional, so that an axis that was not given can keep the widget's current size in `finish`.
    std::optional<float> width, height;
    std::optional<float> innerWidth, innerHeight;
    std::optional<std::string> picture;
    PictureSource pictureSource = PictureSource::File;
    std::optional<Insets> nineSlice;
    // Indexed 0 normal, 1 pressed, 2 disabled, matching `kFaces` in `take`; a face not given stays
    // an empty name.
    std::string faces[3];
    // One source serves all three faces, and the last face attribute taken decides it.
    PictureSource faceSource = PictureSource::File;
    bool facesGiven = false;
    std::string box, boxSelected, cross;
    // Shared by box, selected box and cross in the same way as `faceSource`.
    PictureSource boxSource = PictureSource::File;
    bool boxGiven = false;
    std::optional<std::string> text;
    std::optional<std::string> font;
    std::optional<float> size;
    std::optional<Color4B> textColour;
    std::optional<Vec2> area;
    std::optional<HAlign> hAlign;
    std::optional<VAlign> vAlign;
    std::optional<Vec2> cell;
    std::optional<char> first;
    // The sides are collected one by one and handed to the widget in a single call.
    Pinning pinning;
};

/// One attribute of one widget; answers false when it means nothing to that widget.
bool take(Widget& w, std::string_view key, const Value& v, Pending& p) {
    // Every widget.
    if (key == "name") return w.setName(v.text), true;
    if (key == "tag") {
        long long tag = 0;
        if (!readInt(v.text, tag)) bad(v, key, "a whole number");
        w.setTag(static_cast<int>(tag));
        return true;
    }
    if (key == "user") {
        long long value = 0;
        if (!readInt(v.text, value)) bad(v, key, "a whole number");
        w.setUserValue(value);
        return true;
    }
    // The comma runs the setter first and then answers true, so a recognised key ends the function
    // at once.
    if (key == "x") return w.setPositionX(number(v, key)), true;
    if (key == "y") return w.setPositionY(number(v, key)), true;
    if (key == "width") return p.width = number(v, key), true;
    if (key == "height") return p.height = number(v, key), true;
    if (key == "anchor") return w.setAnchorPoint(pair(v, key)), true;
    if (key == "scale") return w.setScale(number(v, key)), true;
    if (key == "scale-x") return w.setScaleX(number(v, key)), true;
    if (key == "scale-y") return w.setScaleY(number(v, key)), true;
    if (key == "rotation") return w.setRotation(number(v, key)), true;
    if (key == "visible") return w.setVisible(flag(v, key)), true;
    // The fraction is cut off: `2.7` gives 2.
    if (key == "z") return w.setLocalZOrder(static_cast<int>(number(v, key))), true;
    if (key == "opacity") {
        const float o = number(v, key);
        // Checked before the cast, because converting a float outside the byte's range is
        // undefined behaviour. A fraction within range is cut, so `127.5` gives 127.
        if (o < 0 || o > 255) bad(v, key, "0 to 255");
        w.setOpacity(static_cast<std::uint8_t>(o));
        return true;
    }
    if (key == "touch") return w.setTouchEnabled(flag(v, key)), true;
    if (key == "enabled") return w.setEnabled(flag(v, key)), true;
    if (key == "bright") return w.setBright(flag(v, key)), true;
    if (key == "swallow") return w.setSwallowTouches(flag(v, key)), true;
    if (key == "pin-top") return p.pinning.top = number(v, key), true;
    if (key == "pin-bottom") return p.pinning.bottom = number(v, key), true;
    if (key == "pin-left") return p.pinning.left = number(v, key), true;
    if (key == "pin-right") return p.pinning.right = number(v, key), true;

    // `dynamic_cast` matches derived classes too, so an EditBox, being a TextField, counts as text
    // here.
    const bool texty = dynamic_cast<Text*>(&w) || dynamic_cast<Button*>(&w) || dynamic_cast<TextField*>(&w);
    if (key == "colour") {
        // On text widgets this is the text colour and keeps its alpha; elsewhere it is a tint of
        // red, green and blue only, and any alpha given is dropped.
        const Color4B c = colour(v, key);
        if (texty) {
            p.textColour = c;
        } else {
            w.setColor({c.r, c.g, c.b});
        }
        return true;
    }
    // An AtlasText takes `text` but neither `font` nor `size`, since its glyphs come from a
    // picture and a cell size.
    if (texty || dynamic_cast<AtlasText*>(&w)) {
        if (key == "text") return p.text = std::string(v.text), true;
    }
    if (texty) {
        if (key == "font") return p.font = std::string(v.text), true;
        if (key == "size") return p.size = number(v, key), true;
    }

    const bool pictured = dynamic_cast<ImageView*>(&w) || dynamic_cast<Panel*>(&w) || dynamic_cast<ProgressBar*>(&w) ||
                          dynamic_cast<EditBox*>(&w);
    if (pictured) {
        // `picture` and `frame` fill the same slot, so when both are given the later one wins,
        // name and source together.
        if (key == "picture") return p.picture = std::string(v.text), p.pictureSource = PictureSource::File, true;
        if (key == "frame") return p.picture = std::string(v.text), p.pictureSource = PictureSource::Frame, true;
    }
    if (pictured || dynamic_cast<Button*>(&w)) {
        if (key == "nine-slice") return p.nineSlice = insets(v, key), true;
    }

    if (auto* panel = dynamic_cast<Panel*>(&w)) {
        if (key == "background") return panel->setBackgroundColor(colour(v, key)), true;
        if (key == "clip") return panel->setClipping(flag(v, key)), true;
    }
    // Tried before the scroll view's keys, so a widget that is both takes `direction` through its
    // ListView pointer.
    if (auto* list = dynamic_cast<ListView*>(&w)) {
        if (key == "spacing") return list->setItemsMargin(number(v, key)), true;
        if (key == "gravity") return list->setGravity(choice(v, key, kGravities)), true;
        if (key == "direction") return list->setDirection(choice(v, key, kDirections)), true;
    }
    if (auto* scroll = dynamic_cast<ScrollView*>(&w)) {
        if (key == "direction") return scroll->setDirection(choice(v, key, kDirections)), true;
        if (key == "inner-width") return p.innerWidth = number(v, key), true;
        if (key == "inner-height") return p.innerHeight = number(v, key), true;
        if (key == "bounce") return scroll->setBounceEnabled(flag(v, key)), true;
        if (key == "inertia") return scroll->setInertiaEnabled(flag(v, key)), true;
    }
    if (auto* button = dynamic_cast<Button*>(&w)) {
        // Each face has two spellings: `pressed` names a file and `pressed-frame` a sheet frame,
        // both landing in `faces[1]`.
        constexpr Named<int> kFaces[] = {{"normal", 0}, {"pressed", 1}, {"disabled", 2}};
        for (const auto& face : kFaces) {
            if (key == face.name || key == std::string(face.name) + "-frame") {
                p.faces[face.value] = std::string(v.text);
                p.faceSource = key.ends_with("-frame") ? PictureSource::Frame : PictureSource::File;
                p.facesGiven = true;
                return true;
            }
        }
        if (key == "zoom") return button->setPressedZoom(flag(v, key)), true;
    }
    if (auto* check = dynamic_cast<CheckBox*>(&w)) {
        constexpr Named<int> kParts[] = {{"box", 0}, {"box-selected", 1}, {"cross", 2}};
        for (const auto& part : kParts) {
            if (key == part.name || key == std::string(part.name) + "-frame") {
                // Maps the index in `kParts` to the field that keeps the name, so the order here
                // must match the table.
                std::string* slots[] = {&p.box, &p.boxSelected, &p.cross};
                *slots[part.value] = std::string(v.text);
                p.boxSource = key.ends_with("-frame") ? PictureSource::Frame : PictureSource::File;
                p.boxGiven = true;
                return true;
            }
        }
        // Applied at once, although the pictures arrive only in `finish`; `loadPictures` refreshes
        // the check box, so the order does not matter. No select callback runs for it.
        if (key == "selected") return check->setSelected(flag(v, key)), true;
    }
    if (dynamic_cast<Text*>(&w)) {
        if (key == "align") return p.hAlign = choice(v, key, kHAligns), true;
        if (key == "valign") return p.vAlign = choice(v, key, kVAligns), true;
        if (key == "area") return p.area = pair(v, key), true;
    }
    if (dynamic_cast<AtlasText*>(&w)) {
        // An atlas passes on only the name, so no source is recorded for it.
        if (key == "picture") return p.picture = std::string(v.text), true;
        if (key == "cell") return p.cell = pair(v, key), true;
        if (key == "first") {
            // The size is in bytes, so a character outside ASCII is refused, as is an empty value.
            if (v.text.size() != 1) bad(v, key, "one character");
            p.first = v.text.front();
            return true;
        }
    }
    if (auto* field = dynamic_cast<TextField*>(&w)) {
        if (key == "placeholder") return field->setPlaceholder(v.text), true;
        if (key == "placeholder-colour") return field->setPlaceholderColor(colour(v, key)), true;
        if (key == "max-length") {
            long long n = 0;
            // Negative numbers must be stopped before the cast to `size_t`, which would turn -1
            // into a huge limit.
            if (!readInt(v.text, n) || n < 0) bad(v, key, "a whole number, 0 for no limit");
            field->setMaxLength(static_cast<std::size_t>(n));
            return true;
        }
        if (key == "password") return field->setPasswordEnabled(flag(v, key)), true;
    }
    if (auto* box = dynamic_cast<EditBox*>(&w)) {
        if (key == "input-mode") return box->setInputMode(choice(v, key, kInputModes)), true;
        if (key == "input-flag") return box->setInputFlag(choice(v, key, kInputFlags)), true;
        if (key == "return-key") return box->setReturnKey(choice(v, key, kReturnKeys)), true;
    }
    if (auto* bar = dynamic_cast<ProgressBar*>(&w)) {
        if (key == "percent") return bar->setPercent(number(v, key)), true;
        if (key == "direction") return bar->setDirection(choice(v, key, kBarDirections)), true;
    }
    // The caller decides what an unknown key means: `readWidget` ignores it when it comes from a
    // style and fails when it stands on the element itself.
    return false;
}

// Applies the gathered attributes in a fixed order, so the order in which they stand in the file
// has no effect on this step. `at` carries an empty text and serves only to place an error
// message.
void finish(Widget& w, Pending& p, const Value& at) {
    if (p.pinning.any()) w.setPinning(p.pinning);
    if (auto* atlas = dynamic_cast<AtlasText*>(&w)) {
        if (p.text) atlas->setString(*p.text);
        if (p.picture || p.cell || p.first) {
            // Any one of picture, cell or first asks for a new atlas font, so `first` alone is an
            // error. This check also has to come before the optionals are dereferenced below.
            if (!p.picture || !p.cell) bad(at, "picture", "an atlas needs both picture and cell");
            // A cell of `24,32` becomes the whole numbers 24 and 32, and without `first` the atlas
            // starts at the character 0.
            atlas->setFont(
                {*p.picture, static_cast<int>(p.cell->x), static_cast<int>(p.cell->y), p.first.value_or('0')});
        }
        return;
    }
    if (auto* button = dynamic_cast<Button*>(&w)) {
        if (p.facesGiven) button->loadPictures(p.faces[0], p.faces[1], p.faces[2], p.faceSource);
        if (p.nineSlice) button->setNineSlice(true, *p.nineSlice);
        if (p.font || p.size) {
            // Starts from the current font, so giving only `size` keeps the font file and giving
            // only `font` keeps the size.
            FontStyle font = button->titleLabel()->font();
            if (p.font) font.file = *p.font;
            if (p.size) font.size = *p.size;
            button->setTitleFont(font);
        }
        if (p.textColour) button->setTitleColor(*p.textColour);
        if (p.text) button->setTitleText(*p.text);
    }
    if (auto* check = dynamic_cast<CheckBox*>(&w); check && p.boxGiven) {
        check->loadPictures(p.box, p.boxSelected, p.cross, p.boxSource);
    }
    if (auto* text = dynamic_cast<Text*>(&w)) {
        FontStyle font = text->font();
        if (p.font) font.file = *p.font;
        if (p.size) font.size = *p.size;
        text->setFont(font);
        if (p.textColour) text->setTextColor(*p.textColour);
        // An axis that was not given keeps its present alignment: `align` alone leaves the
        // vertical one as it was.
        if (p.hAlign || p.vAlign)
            text->setAlignment(p.hAlign.value_or(text->hAlign()), p.vAlign.value_or(text->vAlign()));
        if (p.area) text->setArea({p.area->x, p.area->y});
        if (p.text) text->setString(*p.text);
    }
    if (auto* field = dynamic_cast<TextField*>(&w)) {
        FontStyle font = field->font();
        if (p.font) font.file = *p.font;
        if (p.size) font.size = *p.size;
        field->setFont(font);
        if (p.textColour) field->setTextColor(*p.textColour);
        if (p.text) field->setString(*p.text);
    }

    // Sizes before pictures would be wrong for widgets that take the picture's size when they have none.
    if (p.picture) {
        bool loaded = true;
        if (auto* image = dynamic_cast<ImageView*>(&w)) {
            loaded = image->loadPicture(*p.picture, p.pictureSource);
            if (p.nineSlice) image->setNineSlice(true, *p.nineSlice);
        } else if (auto* box = dynamic_cast<EditBox*>(&w)) {
            // Without a nine-slice the insets are empty, which `setBackground` takes as slicing
            // off.
            loaded = box->setBackground(*p.picture, p.pictureSource, p.nineSlice.value_or(Insets{}));
        } else if (auto* panel = dynamic_cast<Panel*>(&w)) {
            loaded = panel->setBackgroundPicture(*p.picture, p.pictureSource);
            if (p.nineSlice) panel->setBackgroundNineSlice(true, *p.nineSlice);
        } else if (auto* bar = dynamic_cast<ProgressBar*>(&w)) {
            loaded = bar->loadPicture(*p.picture, p.pictureSource);
        }
        // A missing picture is logged by the picture itself; the layout still loads.
        (void)loaded;
    }
    if (p.width || p.height) {
        // Read after the picture is loaded, so an axis not given can come from it: an image whose
        // picture is 64 by 48 with only `width` 200 ends up 200 by 48. From then on that image
        // keeps this size when its picture changes.
        const Size now = w.contentSize();
        w.setContentSize({p.width.value_or(now.width), p.height.value_or(now.height)});
    }
    if (auto* scroll = dynamic_cast<ScrollView*>(&w); scroll && (p.innerWidth || p.innerHeight)) {
        // As with the outer size, an axis that was not given stays as it is.
        const Size now = scroll->innerContainerSize();
        scroll->setInnerContainerSize({p.innerWidth.value_or(now.width), p.innerHeight.value_or(now.height)});
    }
}

// Types ------------------------------------------------------------------------------------------------------

std::map<std::string, LayoutLoader::Factory, std::less<>>& registry() {
    // A local static is built on the first call, so `registerType` can be used even during the
    // start-up of other static objects. `std::less<>` lets lookups take a string view without
    // making a string.
    static std::map<std::string, LayoutLoader::Factory, std::less<>> types = {
        {"widget", [] { return Widget::create(); }},
        {"panel", [] { return static_cast<Widget*>(Panel::create()); }},
        {"button", [] { return static_cast<Widget*>(Button::create()); }},
        {"checkbox", [] { return static_cast<Widget*>(CheckBox::create()); }},
        {"image", [] { return static_cast<Widget*>(ImageView::create()); }},
        {"text", [] { return static_cast<Widget*>(Text::create()); }},
        {"atlas", [] { return static_cast<Widget*>(AtlasText::create()); }},
        {"textfield", [] { return static_cast<Widget*>(TextField::create()); }},
        {"editbox", [] { return static_cast<Widget*>(EditBox::create()); }},
        {"scrollview", [] { return static_cast<Widget*>(ScrollView::create()); }},
        {"listview", [] { return static_cast<Widget*>(ListView::create()); }},
        {"progressbar", [] { return static_cast<Widget*>(ProgressBar::create()); }},
    };
    return types;
}

// Files ------------------------------------------------------------------------------------------------------

using Attributes = std::vector<std::pair<std::string, std::string>>;

// A flat list in order of application: a key may occur twice, and the later entry overrides the
// earlier one when the list is run through `take`.
struct Style {
    Attributes attributes;
};

/// What one load shares across its files: the styles seen so far and the timelines of the outermost file.
struct Context {
    // Styles read in an included file stay here after the include ends, which is what makes a file
    // of styles alone useful.
    std::map<std::string, Style, std::less<>> styles;
    // Counts the includes open at the moment, not the includes made in total; the outermost file
    // runs at 0.
    int depth = 0;
};

// Reads one file. An include makes another reader over the same Context, which must outlive them
// both, and each reader keeps its own file name so that errors point to the right file.
class FileReader {
public:
    FileReader(Context& context, std::string file) : context_(context), file_(std::move(file)) {}

    /// The file's root widget, or null for a file of styles alone.
    Widget* read(std::string_view text, Ref<TimelineSet>* timelines) {
        // Lives only for this call, and every name and value from it is a pointer into it, so
        // anything kept beyond the call has to be copied.
        tinyxml2::XMLDocument document;
        if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
            throw LayoutError{file_, document.ErrorLineNum(), document.ErrorStr() ? document.ErrorStr() : "bad XML"};
        }
        const tinyxml2::XMLElement* top = document.RootElement();
        if (!top || std::string_view(top->Name()) != "layout") {
            throw LayoutError{file_, top ? top->GetLineNum() : 1, "the root element must be <layout>"};
        }
        Widget* root = nullptr;
        for (const auto* element = top->FirstChildElement(); element; element = element->NextSiblingElement()) {
            const std::string_view kind = element->Name();
            // Elements are handled in document order, so a style must stand before the first
            // widget or style that refers to it.
            if (kind == "style") {
                readStyle(element);
            } else if (kind == "timeline") {
                // Null for an included file, whose timelines are then skipped unread; mistakes
                // inside them are not reported.
                if (timelines) {
                    // The set is made on the first timeline, so a layout without any leaves the
                    // reference empty.
                    if (!*timelines) *timelines = TimelineSet::create();
                    (*timelines)->add(readTimeline(element));
                }
            } else {
                Widget* widget = readWidget(element);
                if (!widget) continue;  // an include of styles alone
                // Checked only after an element has produced a widget, so any number of includes
                // of styles alone may stand beside the root.
                if (root) throw LayoutError{file_, element->GetLineNum(), "a layout has one root widget"};
                root = widget;
            }
        }
        return root;
    }

private:
    [[noreturn]] void fail(const tinyxml2::XMLElement* element, std::string message) const {
        throw LayoutError{file_, element->GetLineNum(), std::move(message)};
    }

    void readStyle(const tinyxml2::XMLElement* element) {
        const char* name = element->Attribute("name");
        // A missing attribute comes back as null and an empty one as an empty string; both are
        // refused.
        if (!name || !*name) fail(element, "a style needs a name");
        Style style;
        for (const auto* a = element->FirstAttribute(); a; a = a->Next()) {
            const std::string_view key = a->Name();
            if (key == "name") continue;
            if (key == "style") {
                const auto base = context_.styles.find(a->Value());
                if (base == context_.styles.end()) fail(element, fmt::format("unknown style '{}'", a->Value()));
                // The base goes to the front, so this style's own entries win wherever `style`
                // stands on the element. A base with size 20 under a style with size 28 gives the
                // list 20, 28, and 28 is applied last.
                style.attributes.insert(style.attributes.begin(), base->second.attributes.begin(),
                                        base->second.attributes.end());
                continue;
            }
            style.attributes.emplace_back(key, a->Value());
        }
        // A second style of the same name replaces the first. Styles already built on the first
        // keep the attributes they copied from it.
        context_.styles[name] = std::move(style);
    }

    Widget* readInclude(const tinyxml2::XMLElement* element) {
        const char* file = element->Attribute("file");
        if (!file || !*file) fail(element, "an include needs a file");
        // Tested before the file is opened: with the limit at 16, an include met at depth 15 is
        // read and one met at depth 16 fails.
        if (context_.depth >= kMaxIncludeDepth) fail(element, fmt::format("includes nest too deep at '{}'", file));
        const std::string path = std::string(file) + LayoutLoader::kExtension;
        if (!Files::exists(path)) fail(element, fmt::format("included layout '{}' not found", path));
        const auto text = Files::readText(path);
        if (!text) fail(element, fmt::format("included layout '{}' cannot be read", path));
        ++context_.depth;
        // Shares the Context, so the included file sees the styles defined so far and adds its own
        // to them.
        FileReader inner(context_, path);
        Widget* root = inner.read(*text, nullptr);
        // An error thrown by `inner` skips this line, which does no harm because it ends the whole
        // load and the Context with it.
        --context_.depth;
        if (!root) return nullptr;
        Pending pending;
        // Attributes on the include go over the finished root of the included file. If that root
        // is 100 by 50 and the include says `height` 80, `finish` reads the current size and makes
        // it 100 by 80.
        for (const auto* a = element->FirstAttribute(); a; a = a->Next()) {
            const std::string_view key = a->Name();
            if (key == "file") continue;
            const Value value{a->Value(), &file_, element->GetLineNum()};
            // `style` is not singled out here as it is in `readWidget`, so on an include it counts
            // as an unknown attribute and fails.
            if (!take(*root, key, value, pending))
                fail(element, fmt::format("unknown attribute '{}' for an include", key));
        }
        finish(*root, pending, {"", &file_, element->GetLineNum()});
        return root;
    }

    Widget* readWidget(const tinyxml2::XMLElement* element) {
        const std::string_view kind = element->Name();
        // Comes before the registry lookup, so a type registered under this name would never be
        // used.
        if (kind == "include") return readInclude(element);
        const auto& types = registry();
        const auto type = types.find(kind);
        if (type == types.end()) fail(element, fmt::format("unknown widget type '{}'", kind));
        // Calling an empty `std::function` throws an exception that `loadFromText` does not catch,
        // so it is tested first and ends in the same error as a factory that answers null.
        Widget* widget = type->second ? type->second() : nullptr;
        if (!widget) fail(element, fmt::format("widget type '{}' could not be made", kind));

        Pending pending;
        const int line = element->GetLineNum();
        // Style attributes are taken first and the element's own afterwards into the same Pending,
        // so the element overrides its style.
        if (const char* styleName = element->Attribute("style")) {
            const auto style = context_.styles.find(styleName);
            if (style == context_.styles.end()) fail(element, fmt::format("unknown style '{}'", styleName));
            // A style serves several kinds of widget: what does not apply to this one is skipped.
            for (const auto& [key, text] : style->second.attributes) {
                // The result is ignored, but a bad value for a key that does apply still throws.
                // Its message gives the line of this widget, not of the style.
                take(*widget, key, {text, &file_, line}, pending);
            }
        }
        for (const auto* a = element->FirstAttribute(); a; a = a->Next()) {
            const std::string_view key = a->Name();
            if (key == "style") continue;
            if (!take(*widget, key, {a->Value(), &file_, line}, pending)) {
                fail(element, fmt::format("unknown attribute '{}' for {}", key, kind));
            }
        }
        // Comes before the children, so they join a widget that already has its pictures, texts
        // and size.
        finish(*widget, pending, {"", &file_, line});

        auto* list = dynamic_cast<ListView*>(widget);
        auto* scroll = dynamic_cast<ScrollView*>(widget);
        for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            Widget* item = readWidget(child);
            // An include of styles alone gives no widget but may still stand among the children.
            if (!item) continue;
            // Tested before the scroll view, so a widget that is both gets its children as list
            // items.
            if (list) {
                list->pushBackItem(item);
            } else if (scroll) {
                // Children belong in the inner container, not in the scroll view itself. The order
                // is passed on from the item because `z` was set before it had a parent.
                scroll->innerContainer()->addChild(item, item->localZOrder());
            } else {
                widget->addChild(item, item->localZOrder());
            }
        }
        return widget;
    }

    TimelineClip readTimeline(const tinyxml2::XMLElement* element) {
        TimelineClip clip;
        const char* name = element->Attribute("name");
        if (!name || !*name) fail(element, "a timeline needs a name");
        clip.name = name;
        // Without this attribute the clip keeps the duration it was constructed with. A duration
        // of 0 is accepted.
        if (const char* duration = element->Attribute("duration")) {
            if (!readFloat(duration, clip.duration) || clip.duration < 0) {
                fail(element, fmt::format("bad value '{}' for 'duration' (seconds)", duration));
            }
        }
        for (const auto* t = element->FirstChildElement(); t; t = t->NextSiblingElement()) {
            if (std::string_view(t->Name()) != "track")
                fail(t, fmt::format("unknown timeline element '{}'", t->Name()));
            TimelineTrack track;
            const char* target = t->Attribute("target");
            if (!target || !*target) fail(t, "a track needs a target");
            // Kept as a plain name; whether a widget of that name exists is not checked while
            // reading.
            track.target = target;
            for (const auto* k = t->FirstChildElement(); k; k = k->NextSiblingElement()) {
                if (std::string_view(k->Name()) != "key") fail(k, fmt::format("unknown track element '{}'", k->Name()));
                // Keys are stored in file order and are not sorted here by time.
                track.keys.push_back(readKey(k));
            }
            clip.tracks.push_back(std::move(track));
        }
        return clip;
    }

    // Reads one key. Properties that are not given stay as the Keyframe was constructed.
    Keyframe readKey(const tinyxml2::XMLElement* element) {
        Keyframe key;
        // Tracks whether `time` was given at all, so a key at time 0 is not mistaken for one
        // without a time.
        bool timed = false;
        for (const auto* a = element->FirstAttribute(); a; a = a->Next()) {
            const std::string_view name = a->Name();
            const Value v{a->Value(), &file_, element->GetLineNum()};
            if (name == "time") {
                key.time = number(v, name);
                timed = true;
            } else if (name == "x") {
                key.x = number(v, name);
            } else if (name == "y") {
                key.y = number(v, name);
            } else if (name == "scale") {
                // Sets both axes, and attributes apply in the order written: `scale` 2 followed by
                // `scale-x` 3 gives 3 and 2, while the reverse order gives 2 and 2.
                key.scaleX = key.scaleY = number(v, name);
            } else if (name == "scale-x") {
                key.scaleX = number(v, name);
            } else if (name == "scale-y") {
                key.scaleY = number(v, name);
            } else if (name == "rotation") {
                key.rotation = number(v, name);
            } else if (name == "opacity") {
                key.opacity = number(v, name);
            } else if (name == "visible") {
                key.visible = flag(v, name);
            } else if (name == "frame" || name == "picture") {
                // Copied, because the text points into the XML document, which is gone once `read`
                // returns.
                key.picture = std::string(v.text);
                key.pictureSource = name == "frame" ? PictureSource::Frame : PictureSource::File;
            } else {
                fail(element, fmt::format("unknown attribute '{}' for a key", name));
            }
        }
        if (!timed) fail(element, "a key needs a time");
        return key;
    }

    Context& context_;
    std::string file_;
};

}  // namespace

Widget* LayoutLoader::loadFromText(std::string_view xml, std::string_view fileName) {
    // Made anew for each load, so styles do not carry over from one layout to the next.
    Context context;
    FileReader reader(context, std::string(fileName));
    Ref<TimelineSet> timelines;
    try {
        Widget* root = reader.read(xml, &timelines);
        // Reading succeeded but found only styles, timelines or nothing. That is fine for an
        // include but an error for the outermost file.
        if (!root) {
            logError("layout '{}': no widget in it", fileName);
            return nullptr;
        }
        // Attached last, when the whole tree exists; without timelines the root is left alone.
        if (timelines) root->setTimelines(timelines.get());
        return root;
    } catch (const LayoutError& error) {
        // The file comes from the error and not from `fileName`, since the fault may lie in an
        // included file.
        logError("layout '{}' line {}: {}", error.file, error.line, error.message);
        return nullptr;
    }
}

Widget* LayoutLoader::load(std::string_view name) {
    const std::string file = std::string(name) + kExtension;
    // A missing outermost layout is reported as a missing asset, whereas a missing include is a
    // LayoutError that ends the load.
    if (!Files::exists(file)) {
        reportMissingAsset(AssetKind::Layout, file, fmt::format("layout '{}' not found", file));
        return nullptr;
    }
    const auto text = Files::readText(file);  // logs its own line when unreadable
    if (!text) return nullptr;
    return loadFromText(*text, file);
}

void LayoutLoader::registerType(std::string_view element, Factory create) {
    // An entry of the same name is replaced, built-in types included. The new factory serves
    // widgets read from then on.
    registry()[std::string(element)] = std::move(create);
}

bool LayoutLoader::isRegistered(std::string_view element) {
    // Tells only that the name has an entry; an empty factory counts here too and fails later in
    // `readWidget`.
    return registry().contains(element);
}

}  // namespace engine
