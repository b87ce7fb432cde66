/// One game of the family's game list, and the reading of the list's JSON. Reading never fails on bad members: a
/// member that is missing or not a string reads as the empty text, and a missing or non-array "games" is an empty
/// list. Only text that is not JSON at all gives no list.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"

namespace engine {
class Button;
}

struct GameDetailWeb {
    std::string name;
    std::string icon;
    engine::Weak<engine::Button> button;  // the button made for the game; gone when the list view drops it
    std::string iostoken;
    std::string androidtoken;
    std::string appstorepath;  // read and not used
    std::string apkpath;
};

struct GameListJson {
    std::string imageRoot;
    std::vector<std::unique_ptr<GameDetailWeb>> games;
};

/// The list in `text`, or nothing when it is not JSON.
std::optional<GameListJson> ReadGameListJson(std::string_view text);

/// Whether an icon name from the list may be stored as a file of its own in the writable directory: a single plain
/// file name, not hidden, not one of the client's own files and not the stored list itself. Anything else would
/// let the list write outside that directory or over what the client keeps there.
bool IsStorableIconName(std::string_view icon, std::string_view listFileName);

/// The launch scheme in a launch token: the token without its last three characters ("://"), empty when it has
/// three or fewer.
std::string SchemeOfLaunchToken(std::string_view token);
