/// The process-wide table of message-box texts (titles and messages of popups), read from "HallRes/MsgBox.xml".
#pragma once

#include <string>

#include "core/texts/text_table.h"

class CGameMsgBoxString : public TextTable {
public:
    static CGameMsgBoxString& GetInst();
    /// The text of the key, or "unknown string".
    static std::string GetContent(const std::string& key) { return GetInst().Lookup(key); }

private:
    CGameMsgBoxString() : TextTable("HallRes/MsgBox.xml") {}
};
