/// The common table-chat phrases of "ChatCommLag.xml", keyed "lag0", "lag1", ... in the order the chat panel
/// lists them. Loaded on the first lookup, which also sets the count to the number of entries in the file;
/// while nothing could be loaded, a lookup answers "" and tries the file again next time.
#pragma once

#include <string>

#include "core/texts/key_file.h"

class CReadCommXml {
public:
    virtual std::string ReadXml(const std::string& key);
    virtual ~CReadCommXml() = default;

    /// The loaded text of the key, or "unknown string".
    std::string GetString(const std::string& key) const { return lookupText(mapCommLag, key); }
    /// Entries read by the last load; 0 before the first lookup.
    int GetCount() const { return nCount; }

private:
    KeyTexts mapCommLag;
    int nCount = 0;
};
