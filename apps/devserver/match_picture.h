/// The weekly match's picture that the channel serves over HTTP: a gold plate as a PNG.
#pragma once

#include <string>

namespace devserver {

std::string drawMatchPicture();

}  // namespace devserver
