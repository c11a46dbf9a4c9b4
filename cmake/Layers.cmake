# The fence between the libraries. docs/architecture.md holds the table of who
# may use whom; the build reads it from there, so the table a reader sees is
# the one that holds:
#   - at configure time every library's declared links are compared with its
#     row (spritz_check_layers, called once every library exists);
#   - at build time every #include of a library's files is read before the
#     library compiles (spritz_fence, CheckIncludes.cmake): a header of a
#     library outside the row, or a path that climbs out with "..", fails.
# The include roots of Modules.cmake stop the compiler from finding what is
# not declared; this fence also stops what is declared against the table and
# what a relative path would reach around the roots.

# (The fence's own tests hand in a table of their own.)
if(NOT SPRITZ_LAYER_TABLE)
  set(SPRITZ_LAYER_TABLE ${PROJECT_SOURCE_DIR}/docs/architecture.md)
endif()
set(SPRITZ_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SPRITZ_LAYER_TABLE})

# "engine/ui" -> spritz_engine_ui, "content" -> spritz_content.
function(spritz_layer_library folder out)
  string(REPLACE "/" "_" name "spritz_${folder}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Reads the rows "| `engine/x` | a, b |" and "| `game/x` | a, b |" (and
# "| `content` | — |"): the names of a row are folders of its own side; a game
# library may also use the whole engine and content.
function(spritz_read_layer_table)
  file(STRINGS ${SPRITZ_LAYER_TABLE} rows ENCODING UTF-8 REGEX "^\\| `(engine/[a-z]+|game/[a-z]+|content)` \\|")
  set(libraries)
  set(engine)
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^\\| `([a-z/]+)` \\| ([^|]*)\\|" _ "${row}")
    set(folder ${CMAKE_MATCH_1})
    string(STRIP "${CMAKE_MATCH_2}" uses)
    string(REGEX MATCH "^[a-z]+" side ${folder})
    spritz_layer_library(${folder} library)
    set(allowed)
    if(NOT uses STREQUAL "—")
      string(REPLACE "," ";" uses "${uses}")
      foreach(use IN LISTS uses)
        string(STRIP "${use}" use)
        if(NOT use MATCHES "^[a-z]+$")
          message(FATAL_ERROR "${SPRITZ_LAYER_TABLE}: the row of ${folder} names \"${use}\", not a folder")
        endif()
        spritz_layer_library(${side}/${use} used)
        list(APPEND allowed ${used})
      endforeach()
    endif()
    if(side STREQUAL "engine")
      list(APPEND engine ${library})
    endif()
    list(APPEND libraries ${library})
    set(direct_${library} ${allowed})
    set(side_${library} ${side})
  endforeach()
  # What a library may use, through the rows of what its row names in turn.
  foreach(library IN LISTS libraries)
    set(allowed ${direct_${library}})
    set(index 0)
    list(LENGTH allowed count)
    while(index LESS count)
      list(GET allowed ${index} used)
      if(NOT used IN_LIST libraries)
        message(FATAL_ERROR "${SPRITZ_LAYER_TABLE}: ${library} may use ${used}, which has no row")
      endif()
      foreach(next IN LISTS direct_${used})
        if(NOT next IN_LIST allowed)
          list(APPEND allowed ${next})
        endif()
      endforeach()
      math(EXPR index "${index} + 1")
      list(LENGTH allowed count)
    endwhile()
    if(side_${library} STREQUAL "game")
      list(APPEND allowed ${engine} spritz_content)
    endif()
    if(library IN_LIST allowed)
      message(FATAL_ERROR "${SPRITZ_LAYER_TABLE}: ${library} uses itself through its row: a cycle")
    endif()
    set_property(GLOBAL PROPERTY SPRITZ_MAY_USE_${library} ${allowed})
  endforeach()
  set_property(GLOBAL PROPERTY SPRITZ_TABLE_LIBRARIES ${libraries})
endfunction()
spritz_read_layer_table()

# spritz_fence(NAME): puts library NAME of the calling folder behind the fence:
# its includes are read before it builds, and its links when CMake is done.
function(spritz_fence name)
  get_property(libraries GLOBAL PROPERTY SPRITZ_TABLE_LIBRARIES)
  if(NOT name IN_LIST libraries)
    message(FATAL_ERROR "${name} has no row in the layer table of ${SPRITZ_LAYER_TABLE}")
  endif()
  set_property(GLOBAL APPEND PROPERTY SPRITZ_FENCED_LIBRARIES ${name})
  get_property(allowed GLOBAL PROPERTY SPRITZ_MAY_USE_${name})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.hpp)
  # Written only when it changes, so a configure alone re-reads nothing.
  set(settings ${CMAKE_CURRENT_BINARY_DIR}/${name}.fence.cmake)
  file(CONFIGURE OUTPUT ${settings} CONTENT
    "set(library ${name})\nset(allowed ${allowed})\nset(files \"${files}\")\n" @ONLY)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.fence.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -DSTAMP=${stamp} -P ${SPRITZ_INCLUDE_CHECK}
    DEPENDS ${files} ${settings} ${SPRITZ_INCLUDE_CHECK}
    COMMENT "Checking the includes of ${name} against the layer table"
    VERBATIM)
  add_custom_target(${name}_fence DEPENDS ${stamp})
  add_dependencies(${name} ${name}_fence)
endfunction()

# The fenced libraries a link item brings in: itself, or, for a target that
# only joins others (spritz_game), the fenced libraries it links in turn.
function(spritz_linked_libraries item out)
  string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
  get_property(fenced GLOBAL PROPERTY SPRITZ_FENCED_LIBRARIES)
  set(found)
  if(item IN_LIST fenced)
    set(found ${item})
  elseif(TARGET ${item})
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link)
        spritz_linked_libraries(${link} more)
        list(APPEND found ${more})
      endif()
    endforeach()
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every fenced library links only what its row allows, and every row of the
# table is a library of the build.
function(spritz_check_layers)
  get_property(fenced GLOBAL PROPERTY SPRITZ_FENCED_LIBRARIES)
  get_property(libraries GLOBAL PROPERTY SPRITZ_TABLE_LIBRARIES)
  set(faults)
  foreach(library IN LISTS libraries)
    if(NOT library IN_LIST fenced)
      list(APPEND faults "${library} has a row in the table but is not a library of the build")
    endif()
  endforeach()
  foreach(library IN LISTS fenced)
    get_property(allowed GLOBAL PROPERTY SPRITZ_MAY_USE_${library})
    set(links)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(items ${library} ${property})
      if(items)
        list(APPEND links ${items})
      endif()
    endforeach()
    foreach(item IN LISTS links)
      spritz_linked_libraries(${item} used)
      foreach(use IN LISTS used)
        if(NOT use STREQUAL library AND NOT use IN_LIST allowed)
          list(APPEND faults "${library} links ${use} (through ${item}), which its row does not allow")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    list(REMOVE_DUPLICATES faults)
    foreach(fault IN LISTS faults)
      message(NOTICE "${fault}")
    endforeach()
    message(FATAL_ERROR "The links above break the layer table of ${SPRITZ_LAYER_TABLE}")
  endif()
endfunction()
