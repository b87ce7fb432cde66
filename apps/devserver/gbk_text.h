/// The servers' own texts (nicknames of the computer players, room and channel names) are written here in UTF-8
/// and travel in GBK, as the client's players' texts do.
#pragma once

#include <string>

namespace devserver {

/// The GBK form of a UTF-8 text; a text that does not convert is kept as it is.
std::string toGbk(const std::string& utf8);

}  // namespace devserver
