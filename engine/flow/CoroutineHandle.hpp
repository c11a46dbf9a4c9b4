#pragma once

#include <cstdint>

namespace engine {

// Names one started sequence; stays valid (and simply not running) after the
// sequence ends. The default handle names none.
struct CoroutineHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(CoroutineHandle, CoroutineHandle) = default;
};

} // namespace engine
