#include "hall/widgets/scroll_view_ex_reader.h"

#include "engine/ui/layout_loader.h"
#include "hall/widgets/scroll_view_ex.h"

ScrollViewExReader& ScrollViewExReader::getInstance() {
    static ScrollViewExReader reader;
    return reader;
}

void ScrollViewExReader::registerType() const {
    engine::LayoutLoader::registerType(kElement, &ScrollViewEx::createInstance);
}

namespace {

// Layouts may name the element from the start of the program; the loader's table is made on first use, so
// this runs safely while the library loads.
[[maybe_unused]] const bool kRegisteredAtLoad = [] {
    ScrollViewExReader::getInstance().registerType();
    return true;
}();

}  // namespace
