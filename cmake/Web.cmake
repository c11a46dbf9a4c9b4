# The browser build (the web preset, tools/web.sh): the game as WebAssembly
# with WebGL 2, and the suites that need no window run under node. The
# content comes from a desktop build (SPRITZ_WEB_CONTENT): its generators are
# programs of this machine.
set(SPRITZ_WEB_CONTENT "" CACHE PATH "A desktop build's generated content folder")
if(NOT IS_DIRECTORY "${SPRITZ_WEB_CONTENT}")
  message(FATAL_ERROR "SPRITZ_WEB_CONTENT ('${SPRITZ_WEB_CONTENT}') is not a content folder")
endif()
set(SPRITZ_CONTENT_DIR ${SPRITZ_WEB_CONTENT})
list(REMOVE_ITEM SPRITZ_LAYERS tools)

# The toolchain reaches the coroutines through <experimental/coroutine>
# (engine/flow/CoroutineSupport.hpp) and says so on every use; a coroutine
# that resumes another (symmetric transfer) needs tail calls.
add_compile_options(-Wno-deprecated-experimental-coroutine -mtail-call)
add_link_options(-mtail-call)

# The suites run under node: those that need no window, GL, sound device,
# loopback server or child process, and pass there. Not yet: engine/flow
# (a tween's last frame lands one step later in WebAssembly's arithmetic),
# engine/physics (one sweep case disagrees), game/core (its tests read the
# store through a second connection, which the browser's exclusive lock
# refuses), engine/store (its durability tests fork).
set(SPRITZ_WEB_TEST_FOLDERS engine/core game/ui)

# Under node the tests read and write the machine's files directly (their
# temporary folders, the generated content) and exit with their status.
set(SPRITZ_WEB_NODE_LINK -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sPTHREAD_POOL_SIZE=8)

# Under node a suite runs as one test, one program start: each start costs
# node a second, and the suites hold hundreds of cases.
function(spritz_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  spritz_folder_program(${name} created ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(created)
    target_link_options(${name} PRIVATE ${SPRITZ_WEB_NODE_LINK})
    add_test(NAME ${name} COMMAND ${name})
  endif()
endfunction()

# The game as a page: threads from a pool made at start (a thread cannot be
# started while main holds the page), the store's folder over IndexedDB
# (mounted by the page), and the calls the page makes into the game.
function(spritz_web_program)
  target_link_options(spritz PRIVATE
    -sPTHREAD_POOL_SIZE=6 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB -sMAXIMUM_MEMORY=2GB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web,worker
    -sEXPORTED_FUNCTIONS=_main,_spritz_browser_back,_spritz_touch_targets -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,UTF8ToString)
endfunction()
