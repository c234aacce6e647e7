// The software GL driver and the window library keep process-lifetime
// allocations (driver caches, compiled shader state) that the leak checker
// would report at exit. The GL libraries are held open for the whole run so
// that those allocations can be attributed to them (an unloaded library
// leaves nameless frames) and suppressed; the engine's own code stays checked.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libGLdispatch.so\n"
         "leak:libglapi.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libSDL2\n"
         "leak:libdbus\n"
         "leak:libfontconfig\n"
         "leak:libX11\n";
}

namespace {
struct HoldGlLibraries {
  HoldGlLibraries() {
    for (const char* lib : {"libEGL.so.1", "libGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so"})
      (void)dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
} holdGlLibraries;
}  // namespace
