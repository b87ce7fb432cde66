/// Reads key files into one map that grows with every file read; a file read later overrides the keys that
/// an earlier one shares with it.
#pragma once

#include <string>

#include "core/texts/key_file.h"

class CXMLParser {
public:
    /// A copy of the map after adding the file's entries; unchanged when the file is missing or does not parse.
    KeyTexts AnalyXMLFromFile(const std::string& file);

private:
    KeyTexts mapContent;
};
