/*
 * Returns a copy of its map, unchanged when the read fails.
 */
#include "core/texts/xml_parser.h"

KeyTexts CXMLParser::AnalyXMLFromFile(const std::string& file) {
    readKeyFile(file, mapContent);
    return mapContent;
}
