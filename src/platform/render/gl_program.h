// ShaderProgram: a linked GL program built from GLES 3.0-compatible shader
// bodies (the version line is added here: desktop GL 3.3 core now, GLES 3.0
// for a later phone or web build), with its uniform locations cached by
// name. A program whose shaders declare the "Frame" uniform block reads it
// from the frame's uniform buffer (gl_frame_uniforms.h). Binds and uploads
// are counted (gl_state.h). Requires a current GL context; internal to the
// renderer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/render/render_math.h"

namespace engine::gl {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with the compiler's or linker's message in `error`.
  bool Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error);
  void Use() const;
  unsigned Id() const { return id_; }

  // Setters on the program in use; a uniform the program lacks is ignored.
  void Set(const char* uniform, float v);
  void Set(const char* uniform, int v);
  void Set(const char* uniform, Vector2 v);
  void Set(const char* uniform, Vector3 v);
  void Set(const char* uniform, Color c);  // vec4
  void Set(const char* uniform, const Matrix4& m);
  void Set(const char* uniform, const NormalMatrix& m);

 private:
  int Location(const char* uniform);

  unsigned id_ = 0;
  // Keyed by the literal's address first, then by its text on a miss.
  std::vector<std::pair<const char*, int>> locations_;
};

// The version line and precision defaults put before every shader body.
const char* ShaderPreamble();

}  // namespace engine::gl
