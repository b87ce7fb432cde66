#include "core/texts/text_table.h"

#include "core/texts/xml_parser.h"

std::string TextTable::Lookup(const std::string& key) {
    if (mapContent.empty()) ReadContentFromFile();
    // Table texts are kept as UTF-8 already, which is what the screens draw.
    return lookupText(mapContent, key);
}

void TextTable::ReadContentFromFile() {
    CXMLParser parser;
    mapContent = parser.AnalyXMLFromFile(strFile);
}
