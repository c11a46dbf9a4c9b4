#pragma once

namespace spritz::app {

// What the operating system calls the game: its window's title, and the
// publisher and name of its data folder.
inline constexpr const char* kPublisher = "Larkspire";
inline constexpr const char* kTitle = "Spritz";

} // namespace spritz::app
