#include <dlfcn.h>
#include <initializer_list>

// The GL driver stack (libEGL and the Mesa driver it loads) keeps small tables
// for the life of the process. SDL unloads it when the window closes; the
// tables then look leaked and LeakSanitizer fails the whole program. Keeping
// the libraries loaded keeps the tables reachable. Our own allocations stay
// checked.
namespace {

[[maybe_unused]] const bool kDriverPinned = [] {
    bool pinned = false;
    for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libgbm.so.1",
                                "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        pinned = dlopen(library, RTLD_NOW | RTLD_NODELETE) != nullptr || pinned;
    }
    return pinned;
}();

} // namespace
