/*
 * Skips a bind when the cached name already matches and counts those that reach GL, in one
 * function-local Cache shared by every call here. BeginFrame replaces that whole object, so
 * counters and remembered bindings reset together and Counters must be read before the next
 * BeginFrame. The Count functions only add to the tally, for work issued elsewhere.
 */
#include "platform/render/gl_state.h"

#include "platform/render/gl_api.h"

namespace engine::gl::state {
namespace {

constexpr int kUnits = 4;
// Zero cannot mark "unknown": binding 0 is a real request to unbind and must reach GL after a
// reset.
constexpr unsigned kUnknown = ~0u;

struct Cache {
  DrawCounters counters;
  unsigned program = kUnknown, vertexArray = kUnknown;
  unsigned textures[kUnits] = {kUnknown, kUnknown, kUnknown, kUnknown};
  int activeUnit = -1;
};

Cache& Current() {
  static Cache cache;
  return cache;
}

}  // namespace

void BeginFrame() {
  Current() = Cache{};
}

const DrawCounters& Counters() {
  return Current().counters;
}

void UseProgram(unsigned program) {
  Cache& c = Current();
  if (c.program == program) return;
  c.program = program;
  glUseProgram(program);
  ++c.counters.programBinds;
}

void BindTexture(int unit, unsigned texture) {
  Cache& c = Current();
  bool known = unit >= 0 && unit < kUnits;
  // The unit is switched even when the texture bind below is skipped, because callers may rely on
  // it being active.
  if (c.activeUnit != unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    c.activeUnit = unit;
  }
  if (known && c.textures[unit] == texture) return;
  if (known) c.textures[unit] = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
  ++c.counters.textureBinds;
}

void BindVertexArray(unsigned vertexArray) {
  Cache& c = Current();
  if (c.vertexArray == vertexArray) return;
  c.vertexArray = vertexArray;
  glBindVertexArray(vertexArray);
  ++c.counters.vertexArrayBinds;
}

void ForgetVertexArray() {
  Current().vertexArray = kUnknown;
}

void CountUniform() {
  ++Current().counters.uniformUploads;
}

void CountBufferUpload() {
  ++Current().counters.bufferUploads;
}

void CountVertexArrayChange() {
  ++Current().counters.vertexArrayBinds;
}

void DrawElements(int indexCount, int instances, int firstIndex) {
  if (indexCount <= 0 || instances <= 0) return;
  // GL takes a byte offset into the bound index buffer: firstIndex 6 becomes byte 24.
  const void* offset = reinterpret_cast<const void*>(static_cast<std::size_t>(firstIndex) * sizeof(GLuint));
  if (instances == 1)
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, offset);
  else
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, offset, instances);
  DrawCounters& n = Current().counters;
  ++n.drawCalls;
  n.instances += instances;
}

void DrawArrays(int first, int count) {
  if (count <= 0) return;
  glDrawArrays(GL_TRIANGLES, first, count);
  DrawCounters& n = Current().counters;
  ++n.drawCalls;
  ++n.instances;
}

}  // namespace engine::gl::state
