# spritz_embed_shaders(TARGET target HEADER header NAMESPACE ns FUNCTION fn):
# builds the GLSL files (*.vert, *.frag) of the calling folder's shaders/ into
# TARGET, so a program finds its shaders wherever it runs from. HEADER (an
# include path such as "engine/render/ShaderSources.hpp") declares
#   std::string_view ns::fn(std::string_view fileName);
# which gives a file's text by its name ("Mesh.vert"), empty when there is none.
function(spritz_embed_shaders)
  cmake_parse_arguments(ARG "" "TARGET;HEADER;NAMESPACE;FUNCTION" "" ${ARGN})
  file(GLOB shader_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/shaders/*.vert
    ${CMAKE_CURRENT_SOURCE_DIR}/shaders/*.frag)
  set(SPRITZ_SHADER_ENTRIES "")
  foreach(shader IN LISTS shader_files)
    get_filename_component(shader_name ${shader} NAME)
    file(READ ${shader} shader_text)
    string(APPEND SPRITZ_SHADER_ENTRIES "    {\"${shader_name}\", R\"glsl(${shader_text})glsl\"},\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shader})
  endforeach()
  file(RELATIVE_PATH SPRITZ_SHADER_FOLDER ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/shaders)
  set(SPRITZ_SHADER_HEADER ${ARG_HEADER})
  set(SPRITZ_SHADER_NAMESPACE ${ARG_NAMESPACE})
  set(SPRITZ_SHADER_FUNCTION ${ARG_FUNCTION})
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${ARG_FUNCTION}s.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/ShaderSources.cpp.in ${generated} @ONLY)
  target_sources(${ARG_TARGET} PRIVATE ${generated})
endfunction()
