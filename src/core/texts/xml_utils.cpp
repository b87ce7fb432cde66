#include "core/texts/xml_utils.h"

KeyTexts CXMLUtils::ReadStringFromXML(const std::string& file) {
    KeyTexts texts;
    readKeyFile(file, texts);
    return texts;
}
