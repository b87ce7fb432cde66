/*
 * Resolves a slash-separated path by searching the node tree one step at a time. Each step is a
 * tag or a name, looked up at any depth below the node the previous step found. The first match is
 * final: when a later step fails, the search does not go back to try another one.
 */
#include "engine/drive/node_path.h"

#include <charconv>
#include <deque>

#include "engine/scene/node.h"

namespace engine {

namespace {

struct Step {
    bool byTag = false;
    int tag = Node::kNoTag;
    std::string_view name;

    bool matches(const Node& node) const { return byTag ? node.tag() == tag : node.name() == name; }
};

bool parseStep(std::string_view text, Step& step) {
    if (text.empty()) return false;
    if (text.front() != '#') {
        step.name = text;
        return true;
    }
    step.byTag = true;
    const char* end = text.data() + text.size();
    // The number has to fill the rest of the step: "#12" gives tag 12, while "#12a" stops before
    // the end and is malformed.
    auto [next, error] = std::from_chars(text.data() + 1, end, step.tag);
    return error == std::errc{} && next == end && text.size() > 1;
}

// Breadth first through visible nodes only, so the shallowest match wins and hidden subtrees are never entered.
Node* shallowestBelow(Node* from, const Step& step) {
    std::deque<Node*> queue(from->children().begin(), from->children().end());
    while (!queue.empty()) {
        Node* node = queue.front();
        queue.pop_front();
        if (!node->isVisible()) continue;
        if (step.matches(*node)) return node;
        queue.insert(queue.end(), node->children().begin(), node->children().end());
    }
    return nullptr;
}

}  // namespace

Node* findByPath(Node* root, std::string_view path) {
    if (!root || path.empty()) return nullptr;
    Node* at = root;
    while (at) {
        const std::size_t slash = path.find('/');
        Step step;
        if (!parseStep(path.substr(0, slash), step)) return nullptr;
        at = shallowestBelow(at, step);
        if (slash == std::string_view::npos) return at;
        // After a trailing slash the rest is empty and parseStep refuses it, so "A/" finds
        // nothing.
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

}  // namespace engine
