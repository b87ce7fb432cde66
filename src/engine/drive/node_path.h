/// Finding a node on screen by a path such as "Panel_Coffer/Button_OK" or "#405": steps joined by "/", each a
/// node name or "#" and a tag, each taking the shallowest visible match below the node the step before found.
#pragma once

#include <string_view>

namespace engine {

class Node;

/// The node the path names below `root`, or null when a step finds nothing visible (or the path is malformed).
Node* findByPath(Node* root, std::string_view path);

}  // namespace engine
