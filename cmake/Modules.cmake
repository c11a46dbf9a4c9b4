# spritz_module(NAME DEPS ...): a static library of every .cpp under the
# calling folder. Its headers are reached by their path from the repository
# root ("engine/core/Log.hpp"), through an include root of the library's own
# that holds nothing but its folder: a library sees only its own headers and
# those of the libraries it declares, so an include against the declared
# dependencies does not compile. Every library stands behind the fence of
# Layers.cmake: its row of the layer table decides what it may declare.
function(spritz_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  spritz_include_root(${name} root)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  spritz_platform_sources(sources)
  if(NOT sources)
    # Headers only (so far).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} spritz_sanitizers)
    spritz_fence(${name})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} spritz_sanitizers PRIVATE spritz_warnings)
  spritz_fence(${name})
endfunction()

# spritz_include_root(NAME OUT): makes <build>/include/NAME/<folder>, a link to
# the calling folder, and sets OUT to <build>/include/NAME.
function(spritz_include_root name out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# spritz_folder_program(NAME CREATED LIBS...): a program of every .cpp in the
# calling folder, linked with LIBS; CREATED is set to whether there were any.
# Programs sit above every layer and include from the repository root.
function(spritz_folder_program name created)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(${created} FALSE PARENT_SCOPE)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} spritz_warnings spritz_sanitizers)
  set(${created} TRUE PARENT_SCOPE)
endfunction()

# spritz_test(NAME DEPS ...): one GoogleTest program of every .cpp in the
# calling folder, registered with ctest test by test.
function(spritz_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  spritz_folder_program(${name} created ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(created)
    # Test code is built unoptimised: it is half the compile time of the
    # build at -O2, and the code it tests keeps the build's own flags.
    target_compile_options(${name} PRIVATE -O0)
    if(TARGET spritz_test_pch)
      target_precompile_headers(${name} REUSE_FROM spritz_test_pch)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  endif()
endfunction()

# spritz_bench(NAME DEPS ...): one Google Benchmark program of every .cpp in
# the calling folder.
function(spritz_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  spritz_folder_program(${name} created ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# spritz_platform_sources(LIST): keeps the sources of this build's platform.
# A folder named web/ holds the browser's versions of some files; in the web
# build each replaces the file of the same name one folder up.
function(spritz_platform_sources list)
  set(kept)
  foreach(source IN LISTS ${list})
    get_filename_component(folder ${source} DIRECTORY)
    get_filename_component(name ${source} NAME)
    get_filename_component(folder_name ${folder} NAME)
    if(folder_name STREQUAL "web")
      if(EMSCRIPTEN)
        list(APPEND kept ${source})
      endif()
    elseif(NOT (EMSCRIPTEN AND EXISTS ${folder}/web/${name}))
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${list} ${kept} PARENT_SCOPE)
endfunction()
