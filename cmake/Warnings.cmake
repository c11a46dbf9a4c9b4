# Our own targets build with a strict set of warnings; third-party headers come
# in as SYSTEM. Developers and CI make them errors (SPRITZ_WERROR, on in the
# dev, asan and fuzz presets and in tools/test.sh); a player's build, the
# package and a plain configure only report them, so a newer compiler or
# another distribution still builds the game.
option(SPRITZ_WERROR "Make warnings errors (developer builds and CI)" OFF)
add_library(spritz_warnings INTERFACE)
target_compile_options(spritz_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough $<$<BOOL:${SPRITZ_WERROR}>:-Werror>)
# A narrowing or sign-changing conversion says so with a cast.
target_compile_options(spritz_warnings INTERFACE -Wconversion -Wsign-conversion)

add_library(spritz_sanitizers INTERFACE)
if(SPRITZ_SANITIZE)
  target_compile_options(spritz_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(spritz_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
