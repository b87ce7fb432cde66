/// Builds widget trees from hand-written layout files (XML, one element a widget; the format is described in
/// docs/layout-format.md). `load("PopupBox/PopupBoxHorUI")` reads "PopupBox/PopupBoxHorUI.xml" through the
/// asset search path and answers the root widget, with the file's timeline animations attached to it, or
/// null after one log line naming the file and the line of the fault: malformed XML, an unknown widget type
/// or attribute, a bad value, or an include that cannot be found.
///
/// New widget types are registered by element name with a creation function; a registered type that derives
/// from a built-in widget takes that widget's attributes.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

class Widget;

class LayoutLoader {
public:
    using Factory = std::function<Widget*()>;

    /// The name without its ".xml" extension.
    static Widget* load(std::string_view name);
    /// Parses layout text directly; `fileName` is what errors name.
    static Widget* loadFromText(std::string_view xml, std::string_view fileName);
    /// Replaces any earlier creation function of that name, the built-in ones included.
    static void registerType(std::string_view element, Factory create);
    static bool isRegistered(std::string_view element);
    static constexpr const char* kExtension = ".xml";
};

}  // namespace engine
