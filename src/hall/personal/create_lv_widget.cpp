/*
 * Fills a list view from an XML file, cloning a text template for each "lag" child of the root and
 * taking its text from the "str" attribute. A missing or malformed file is logged and leaves list
 * and template untouched.
 */
#include "hall/personal/create_lv_widget.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"

void CCreateLVWidget::CreateLVWidgetFromXMLByLaeblItem(engine::ListView* list, engine::Text* itemTemplate,
                                                       std::string_view file) const {
    if (list == nullptr || itemTemplate == nullptr) return;
    if (engine::Files::fullPath(file).empty()) {
        engine::logWarning("list file '{}' not found", file);
        return;
    }
    const std::optional<std::string> text = engine::Files::readText(file);
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (!text || document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        engine::logWarning("list file '{}' does not parse", file);
        return;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // Counts every child element, not just the "lag" ones: for lag, other, lag the items get tags
    // 0 and 2.
    int position = 0;
    for (const tinyxml2::XMLElement* each = root != nullptr ? root->FirstChildElement() : nullptr; each != nullptr;
         each = each->NextSiblingElement(), ++position) {
        if (std::string_view(each->Name()) != "lag") continue;
        auto* item = dynamic_cast<engine::Text*>(itemTemplate->clone());
        if (item == nullptr) continue;
        item->setTag(position);
        item->setName(fmt::format("paperTypeItem_{}", position));
        const char* shown = each->Attribute("str");
        item->setString(shown != nullptr ? shown : "");
        // Set explicitly because a template used by an earlier call is already hidden.
        item->setVisible(true);
        item->setTouchEnabled(true);
        // The list clamps the place, so an item whose position lies beyond its end is appended.
        list->insertItem(item, position);
    }
    // Hidden only after the cloning, so that the pattern itself does not show beside its copies.
    itemTemplate->setVisible(false);
}
