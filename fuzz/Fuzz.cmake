# spritz_fuzz(NAME SOURCES file... [DEPS target...] [SEEDS file...]
#             [CONTENT_SEEDS glob...]): a libFuzzer program fuzz_<NAME> (in
# <build>/bin) from SOURCES, which define LLVMFuzzerTestOneInput. Its seed
# corpus is the calling folder's corpus/ plus the SEEDS files (real content,
# so the seeds never go stale), gathered in <build>/fuzz/<NAME>/seeds.
# CONTENT_SEEDS are globs inside the generated content (levels, pictures),
# which the fuzz build does not make: tools/test.sh copies the matching files
# of the developer build's content into the seeds before the run (the globs
# are in <build>/fuzz/<NAME>/content_seeds.txt). tools/test.sh runs every
# target for a while. Only the `fuzz` preset (clang) builds these.
function(spritz_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SEEDS;CONTENT_SEEDS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "spritz_fuzz(${name}): no SOURCES")
  endif()
  set(target fuzz_${name})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} spritz_warnings spritz_sanitizers)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)

  file(GLOB own_seeds CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/*)
  set(seeds ${own_seeds} ${ARG_SEEDS})
  set(seed_dir ${CMAKE_BINARY_DIR}/fuzz/${name}/seeds)
  set(stamp ${CMAKE_BINARY_DIR}/fuzz/${name}/seeds.stamp)
  # A target without seeds starts from an empty folder.
  set(copy_seeds)
  if(seeds)
    set(copy_seeds COMMAND ${CMAKE_COMMAND} -E copy ${seeds} ${seed_dir})
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${seed_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${seed_dir}
    ${copy_seeds}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${seeds}
    COMMENT "Gathering the seeds of ${target}"
    VERBATIM)
  add_custom_target(${target}_seeds DEPENDS ${stamp})
  add_dependencies(${target} ${target}_seeds)
  add_dependencies(spritz_fuzzers ${target})
  list(JOIN ARG_CONTENT_SEEDS "\n" content_globs)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${name}/content_seeds.txt "${content_globs}\n")
  set_property(GLOBAL APPEND PROPERTY SPRITZ_FUZZ_TARGETS ${name})
endfunction()
