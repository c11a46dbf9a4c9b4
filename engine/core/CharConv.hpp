#pragma once

// std::from_chars for every arithmetic type. The web toolchain's C++ library
// parses only integers; there floating-point text goes through strtod,
// which reads the same "C" locale forms (the browser's C library knows no
// other locale).
#include <charconv>
#include <system_error>
#include <type_traits>

#if defined(__EMSCRIPTEN__)
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#endif

namespace engine {

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__EMSCRIPTEN__)
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars takes no leading space or '+' and no hexadecimal form
        // (its "0x1" is 0 followed by "x1"); strtod does: hold it to the same.
        if (first == last || std::isspace(static_cast<unsigned char>(*first)) != 0 || *first == '+') {
            return {first, std::errc::invalid_argument};
        }
        const std::string text(first, std::find_if(first, last, [](char c) { return c == 'x' || c == 'X'; }));
        char* end = nullptr;
        errno = 0;
        const double parsed = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) {
            return {first, std::errc::invalid_argument};
        }
        const char* stop = first + (end - text.c_str());
        if (errno == ERANGE || (std::is_same_v<T, float> &&
                                (parsed > 3.4028234663852886e38 || parsed < -3.4028234663852886e38))) {
            return {stop, std::errc::result_out_of_range};
        }
        value = static_cast<T>(parsed);
        return {stop, std::errc{}};
    } else
#endif
    {
        return std::from_chars(first, last, value);
    }
}

} // namespace engine
