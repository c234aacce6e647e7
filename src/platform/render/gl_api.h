// The OpenGL entry points the renderer calls: the generated GL 3.3 core
// loader on the desktop, the GLES 3.0 headers (WebGL2) in the browser. Both
// share the renderer's code; the few names GLES spells differently are
// mapped here.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
inline void glClearDepth(double depth) {
  glClearDepthf(static_cast<GLfloat>(depth));
}
#else
#include <glad/gl.h>
#endif
