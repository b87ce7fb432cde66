#include "protocol/msg_catalogue.h"

#include <algorithm>

namespace protocol {

static_assert(std::is_sorted(std::begin(kMessages), std::end(kMessages),
                             [](const MessageInfo& a, const MessageInfo& b) { return a.id < b.id; }),
              "the catalogue is kept in id order, so that a lookup can halve it");

const MessageInfo* FindMessage(std::uint32_t id) {
    const auto found =
        std::lower_bound(std::begin(kMessages), std::end(kMessages), id,
                         [](const MessageInfo& info, std::uint32_t key) { return ToWire(info.id) < key; });
    if (found == std::end(kMessages) || ToWire(found->id) != id) return nullptr;
    return &*found;
}

}  // namespace protocol
