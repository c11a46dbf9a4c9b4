# A project of four empty libraries behind the fence of cmake/Layers.cmake,
# linked as CASE says; it configures only when the links keep the table.
# (Copied as the CMakeLists.txt of a project of its own: tests/ takes every
# CMakeLists.txt below it for a test folder.)
cmake_minimum_required(VERSION 3.25)
project(fence_cases NONE)
include(${SPRITZ_CMAKE_DIR}/Layers.cmake)

set(libraries spritz_engine_core spritz_engine_render spritz_game_core spritz_game_meta)
if(CASE STREQUAL "library_without_row")
  list(APPEND libraries spritz_game_extra)
endif()
add_library(spritz_content INTERFACE)
foreach(library IN LISTS libraries)
  add_library(${library} INTERFACE)
endforeach()

# What the table allows: the engine above its core, the game on the engine.
target_link_libraries(spritz_engine_render INTERFACE spritz_engine_core)
target_link_libraries(spritz_game_meta INTERFACE spritz_game_core spritz_engine_render)
if(CASE STREQUAL "engine_core_links_render")
  target_link_libraries(spritz_engine_core INTERFACE spritz_engine_render)
elseif(CASE STREQUAL "core_links_meta_through_a_join")
  add_library(spritz_joined INTERFACE)
  target_link_libraries(spritz_joined INTERFACE spritz_game_meta)
  target_link_libraries(spritz_game_core INTERFACE spritz_joined)
elseif(CASE STREQUAL "engine_links_game")
  target_link_libraries(spritz_engine_render INTERFACE $<LINK_ONLY:spritz_game_core>)
endif()

foreach(library IN LISTS libraries)
  spritz_fence(${library})
endforeach()
spritz_check_layers()
