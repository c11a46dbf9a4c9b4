#pragma once

#include <string>
#include <string_view>

namespace engine {

// A key or token as it may appear in a log line: its first four characters
// and its length ("ABCD… (20 characters)"); short secrets show nothing.
std::string MaskSecret(std::string_view secret);

} // namespace engine
