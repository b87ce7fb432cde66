/// The process-wide table of content texts (labels, placeholders of input boxes, award names, waiting notes), read from
/// "HallRes/TxtContent.xml".
#pragma once

#include <string>

#include "core/texts/text_table.h"

class CGameContentString : public TextTable {
public:
    static CGameContentString& GetInst();
    /// The text of the key, or "unknown string".
    static std::string GetContent(const std::string& key) { return GetInst().Lookup(key); }

private:
    CGameContentString() : TextTable("HallRes/TxtContent.xml") {}
};
