# spritz_module(NAME DEPS ...): a static library of every .cpp under the
# calling folder (less its subfolders that are libraries of their own),
# exporting the repository root as its include root ("engine/core/...").
function(spritz_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A subfolder with a CMakeLists.txt of its own is a library of its own.
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(own_list IN LISTS own_lists)
    get_filename_component(own_folder ${own_list} DIRECTORY)
    foreach(source IN LISTS sources)
      string(FIND ${source} ${own_folder}/ at)
      if(at EQUAL 0)
        list(REMOVE_ITEM sources ${source})
      endif()
    endforeach()
  endforeach()
  if(NOT sources)
    # Headers only (so far).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} spritz_sanitizers)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} spritz_sanitizers PRIVATE spritz_warnings)
endfunction()

# spritz_folder_program(NAME CREATED LIBS...): a program of every .cpp in the
# calling folder, linked with LIBS; CREATED is set to whether there were any.
function(spritz_folder_program name created)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(${created} FALSE PARENT_SCOPE)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} spritz_warnings spritz_sanitizers)
  set(${created} TRUE PARENT_SCOPE)
endfunction()

# spritz_test(NAME DEPS ...): one GoogleTest program of every .cpp in the
# calling folder, registered with ctest test by test.
function(spritz_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  spritz_folder_program(${name} created ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(created)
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
