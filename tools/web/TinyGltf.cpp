// tinygltf is header-only; its one implementation for the web build (the
// desktop build links Debian's compiled library).
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <tiny_gltf.h>
