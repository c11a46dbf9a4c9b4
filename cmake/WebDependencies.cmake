# The libraries of the web build: the C libraries built for WebAssembly by
# tools/web/deps.sh (SPRITZ_WEB_DEPS is its prefix), the header-only ones from
# the machine's own Debian packages, and WebGL 2 in place of epoxy. The
# targets carry the names the desktop build finds, so no layer knows which
# build it is in.
if(NOT SPRITZ_WEB_DEPS)
  message(FATAL_ERROR "SPRITZ_WEB_DEPS is not set: build the web dependencies with tools/web/deps.sh")
endif()
set(web_lib ${SPRITZ_WEB_DEPS}/lib)
set(web_include ${SPRITZ_WEB_DEPS}/include)

# Header-only libraries, each reached through a folder of its own links so
# that none of the machine's other headers can shadow the toolchain's.
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(entry glm nlohmann fmt CLI tiny_gltf.h stb/stb_image.h stb/stb_image_write.h)
  get_filename_component(name ${entry} NAME)
  if(NOT IS_SYMLINK ${web_headers}/${name})
    file(CREATE_LINK /usr/include/${entry} ${web_headers}/${name} SYMBOLIC)
  endif()
endforeach()

# -pthread everywhere: the remote-config and analytics workers are threads,
# and objects of different thread modes do not link together.
set(web_flags -pthread -fexceptions)
add_compile_options(${web_flags})
add_link_options(${web_flags})

function(spritz_web_library name)
  cmake_parse_arguments(ARG "" "" "FILES;INCLUDES;DEFINES;LINKS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(file IN LISTS ARG_FILES)
    list(APPEND files ${web_lib}/${file})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}"
    INTERFACE_LINK_LIBRARIES "${files};${ARG_LINKS}")
endfunction()

# SDL's browser code calls helpers of the toolchain's JavaScript library,
# named in a file: their names start with '$', which a shell would expand.
spritz_web_library(SDL2::SDL2 FILES libSDL2.a INCLUDES ${web_include}/SDL2 ${web_include}
  LINKS "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/tools/web/sdl_library_funcs.txt")
spritz_web_library(SDL2_image::SDL2_image FILES libSDL2_image.a LINKS SDL2::SDL2)
spritz_web_library(SDL2_ttf::SDL2_ttf FILES libSDL2_ttf.a libharfbuzz.a libfreetype.a LINKS SDL2::SDL2)
spritz_web_library(SDL2_mixer::SDL2_mixer FILES libSDL2_mixer.a LINKS SDL2::SDL2)
spritz_web_library(SQLite::SQLite3 FILES libsqlite3.a INCLUDES ${web_include})
spritz_web_library(pugixml::pugixml FILES libpugixml.a INCLUDES ${web_include})
spritz_web_library(glm::glm INCLUDES ${web_headers})
spritz_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
spritz_web_library(CLI11::CLI11 INCLUDES ${web_headers})
spritz_web_library(fmt::fmt INCLUDES ${web_headers} DEFINES FMT_HEADER_ONLY)
spritz_web_library(Threads::Threads)
# WebGL 2 is GLES 3.0: a small header stands where epoxy's does.
spritz_web_library(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/engine/platform/web/include
  LINKS "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
# HTTP goes through the browser's fetch (engine/sdk/web).
spritz_web_library(CURL::libcurl LINKS "-sFETCH=1")
# tinygltf's implementation, compiled once for the whole build.
add_library(spritz_web_tinygltf STATIC ${PROJECT_SOURCE_DIR}/tools/web/TinyGltf.cpp)
target_include_directories(spritz_web_tinygltf SYSTEM PUBLIC ${web_headers})
add_library(TinyGLTF::TinyGLTF ALIAS spritz_web_tinygltf)

if(SPRITZ_TESTS)
  spritz_web_library(GTest::gtest FILES libgtest.a INCLUDES ${web_include})
  spritz_web_library(GTest::gmock FILES libgmock.a INCLUDES ${web_include} LINKS GTest::gtest)
  spritz_web_library(GTest::gtest_main FILES libgtest_main.a LINKS GTest::gtest)
  include(GoogleTest)
endif()
