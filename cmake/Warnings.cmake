# Warnings are errors for our own targets; third-party headers come in as SYSTEM.
add_library(spritz_warnings INTERFACE)
target_compile_options(spritz_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)

add_library(spritz_sanitizers INTERFACE)
if(SPRITZ_SANITIZE)
  target_compile_options(spritz_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(spritz_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
