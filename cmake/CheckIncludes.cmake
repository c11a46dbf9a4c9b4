# cmake -DSETTINGS=<library>.fence.cmake -DSTAMP=<file> [-DPROBE=<file>] -P CheckIncludes.cmake
#
# Reads every #include of a library's files (SETTINGS names the library, the
# libraries its row of the layer table allows, and its files) and fails on
#   - a path with a ".." step: it reaches around the include roots, so the
#     compiler would take what the table forbids;
#   - a header of engine/<folder>, game/<folder> or content/ whose library is
#     neither this one nor in its row.
# Writes STAMP when every include holds. PROBE reads one file of the fence's
# tests in place of the library's own, against the library's row.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})
if(DEFINED PROBE)
  set(files ${PROBE})
endif()

set(faults)
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
      continue()
    endif()
    set(path ${CMAKE_MATCH_1})
    if(path MATCHES "(^|/)\\.\\.(/|$)")
      list(APPEND faults "${file}: #include \"${path}\" climbs out of its folder: name it from the repository root")
      continue()
    endif()
    if(path MATCHES "^(engine|game)/([A-Za-z_]+)/")
      set(owner spritz_${CMAKE_MATCH_1}_${CMAKE_MATCH_2})
    elseif(path MATCHES "^content/")
      set(owner spritz_content)
    else()
      continue()
    endif()
    if(NOT owner STREQUAL library AND NOT owner IN_LIST allowed)
      list(APPEND faults "${file}: #include \"${path}\": ${library} may not use ${owner}")
    endif()
  endforeach()
endforeach()

# One line each, unwrapped, so an editor jumps to the file.
foreach(fault IN LISTS faults)
  message(NOTICE "${fault}")
endforeach()
if(faults)
  message(FATAL_ERROR "Includes against the layer table of docs/architecture.md (above)")
endif()
file(TOUCH ${STAMP})
