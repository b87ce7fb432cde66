/// The page behind the shop's charge link: plain HTML that says where charging would happen. Nothing is sold.
#pragma once

#include <string>

namespace devserver {

inline constexpr const char* kChargePath = "/m/Charge";

std::string chargePage();

}  // namespace devserver
