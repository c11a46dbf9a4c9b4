#pragma once

// What every fuzz target does with its input and its findings.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace spritz::fuzz {

// The input bytes as the text a parser reads.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// An invariant the game relies on: aborting makes libFuzzer keep the input.
inline void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace spritz::fuzz
