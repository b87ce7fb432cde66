/// A table of player-facing texts read from one key file on first use. While the table is empty, every lookup
/// reads the file again, so a table whose file was missing or broken recovers once the file is there.
#pragma once

#include <string>

#include "core/texts/key_file.h"

class TextTable {
public:
    /// The text of the key, or "unknown string" when the table does not hold it.
    std::string Lookup(const std::string& key);
    /// Replaces the table with the file's entries; an unreadable file leaves it empty.
    void ReadContentFromFile();

protected:
    explicit TextTable(std::string file) : strFile(std::move(file)) {}

private:
    std::string strFile;
    KeyTexts mapContent;
};
