/// Reads one key file into a map of its own.
#pragma once

#include <string>

#include "core/texts/key_file.h"

class CXMLUtils {
public:
    /// The file's entries; empty when the file is missing or does not parse.
    static KeyTexts ReadStringFromXML(const std::string& file);
};
