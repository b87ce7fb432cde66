/// Fills a list view from a list file of the assets: a root element whose children named "lag" each give one item,
/// the text of their "str" attribute, in order. Every child element takes a position, named or not, so an item
/// keeps its position even when elements of other names come before it; a position beyond the list's end appends.
#pragma once

#include <string_view>

namespace engine {
class ListView;
class Text;
}  // namespace engine

class CCreateLVWidget {
public:
    virtual ~CCreateLVWidget() = default;

    /// Clones the template for each item (tag: its position; name "paperTypeItem_<position>") and hides the
    /// template. A file that cannot be found or parsed leaves the list as it was and the template shown.
    void CreateLVWidgetFromXMLByLaeblItem(engine::ListView* list, engine::Text* itemTemplate,
                                          std::string_view file) const;
};
