#include "platform/render/gl_driver_name.h"

#include "platform/render/gl_api.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// Writes the unmasked device name into out (nothing when the browser
// does not give it).
EM_JS(void, volant_unmasked_renderer, (char* out, int size), {
  var gl = Module.ctx;
  var ext = gl && gl.getExtension("WEBGL_debug_renderer_info");
  var name = ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : "";
  if (name) stringToUTF8(String(name), out, size);
});
#endif

namespace engine::gl {

std::string DriverName() {
#if defined(__EMSCRIPTEN__)
  char unmasked[256] = {0};
  volant_unmasked_renderer(unmasked, static_cast<int>(sizeof unmasked));
  if (unmasked[0]) return unmasked;
#endif
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace engine::gl
