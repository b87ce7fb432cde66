/// Tells a numeric address from a host name, the way the client picks between connecting directly and resolving.
#pragma once

#include <string_view>

namespace Net {

/// True for up to four groups of at most three digits joined by "."; each group before a "." is at most 255,
/// the last one is not range-checked. So "10.0.0.1", "12" and "" pass; "a.b", "1.2.3.4.5" and "1234" do not.
bool IsIPAddress(std::string_view text);

}  // namespace Net
