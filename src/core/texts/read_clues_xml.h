/// The clue texts of "CluesConfig.xml": hints, refusals and the popup title "strTitle". Loaded on the first
/// lookup; while nothing could be loaded, a lookup answers "" and tries the file again next time.
#pragma once

#include <string>

#include "core/texts/key_file.h"

class CReadCluesXml {
public:
    virtual std::string ReadXml(const std::string& key);
    virtual ~CReadCluesXml() = default;

    /// The loaded text of the key, or "unknown string".
    std::string GetString(const std::string& key) const { return lookupText(mapClues, key); }

private:
    KeyTexts mapClues;
};
