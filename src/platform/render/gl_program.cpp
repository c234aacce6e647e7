/*
 * Compiles and links shader programs and sets their uniforms through a cache of locations. Build
 * reports success only when both stages compile and the link succeeds; otherwise it deletes what
 * it created and puts the program's name in front of the error. Set writes to whichever program is
 * current, so Use must come before it.
 */
#include "platform/render/gl_program.h"

#include <cstring>

#include "platform/render/gl_api.h"
#include "platform/render/gl_frame_uniforms.h"
#include "platform/render/gl_state.h"

namespace engine::gl {

const char* ShaderPreamble() {
#if defined(__EMSCRIPTEN__)
  return "#version 300 es\nprecision highp float;\n";
#else
  return "#version 330 core\nprecision highp float;\n";
#endif
}

namespace {

GLuint Compile(GLenum kind, const char* body, std::string& error) {
  GLuint s = glCreateShader(kind);
  // The version directive has to precede the rest of the source, so the preamble goes first and a
  // body must not bring its own.
  const char* parts[2] = {ShaderPreamble(), body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  char log[2048] = {};
  glGetShaderInfoLog(s, sizeof log, nullptr, log);
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
  glDeleteShader(s);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, error);
  if (!vs) {
    error = std::string(name) + ": " + error;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    error = std::string(name) + ": " + error;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here; it goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok) {
    // A program that reads the frame's shared uniforms reads them from the one buffer.
    GLuint block = glGetUniformBlockIndex(id_, "Frame");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(id_, block, kFrameBinding);
    return true;
  }
  char log[2048] = {};
  glGetProgramInfoLog(id_, sizeof log, nullptr, log);
  error = std::string(name) + ": link: " + log;
  glDeleteProgram(id_);
  // Zero keeps the destructor from deleting the program again.
  id_ = 0;
  return false;
}

void ShaderProgram::Use() const {
  state::UseProgram(id_);
}

int ShaderProgram::Location(const char* uniform) {
  // Tries the address first, which settles repeated calls with the same literal without reading
  // any text; the second loop finds an equal name stored elsewhere.
  for (const auto& [key, loc] : locations_)
    if (key == uniform) return loc;
  for (const auto& [key, loc] : locations_)
    if (std::strcmp(key, uniform) == 0) return loc;
  int loc = glGetUniformLocation(id_, uniform);
  // Keeps the pointer, not a copy of the text, so names must outlive this object, as literals do.
  // A missing uniform's -1 is cached too, and GL ignores writes to it.
  locations_.emplace_back(uniform, loc);
  return loc;
}

void ShaderProgram::Set(const char* u, float v) {
  state::CountUniform();
  glUniform1f(Location(u), v);
}
void ShaderProgram::Set(const char* u, int v) {
  state::CountUniform();
  glUniform1i(Location(u), v);
}
void ShaderProgram::Set(const char* u, Vector2 v) {
  state::CountUniform();
  glUniform2f(Location(u), v.x, v.y);
}
void ShaderProgram::Set(const char* u, Vector3 v) {
  state::CountUniform();
  glUniform3f(Location(u), v.x, v.y, v.z);
}
void ShaderProgram::Set(const char* u, Color c) {
  state::CountUniform();
  glUniform4f(Location(u), c.r, c.g, c.b, c.a);
}
void ShaderProgram::Set(const char* u, const Matrix4& m) {
  state::CountUniform();
  // GL_FALSE means the floats are read column by column, without transposing.
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, m.m);
}
void ShaderProgram::Set(const char* u, const NormalMatrix& m) {
  state::CountUniform();
  glUniformMatrix3fv(Location(u), 1, GL_FALSE, m.m);
}

}  // namespace engine::gl
