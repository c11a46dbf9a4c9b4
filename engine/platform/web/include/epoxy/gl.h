// The web build's stand-in for epoxy: WebGL 2 is OpenGL ES 3.0, whose
// functions the toolchain links directly, and never desktop GL.
#pragma once

#include <GLES3/gl3.h>

static inline bool epoxy_is_desktop_gl() {
    return false;
}

static inline int epoxy_gl_version() {
    return 30;
}
