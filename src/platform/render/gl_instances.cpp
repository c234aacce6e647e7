/*
 * Keeps a frame's mesh copies in one vertex buffer and points vertex arrays at runs of them. Init
 * comes first; then, each frame, the copies are filled in, Upload sends them, and Bind prepares a
 * mesh for its draw, leaving its vertex array bound.
 */
#include "platform/render/gl_instances.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/gl_api.h"
#include "platform/render/gl_resources.h"
#include "platform/render/gl_state.h"

namespace engine::gl {

InstanceBuffer::~InstanceBuffer() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::Init() {
  glGenBuffers(1, &buffer_);
}

void InstanceBuffer::Upload() {
  if (copies_.empty()) return;
  std::size_t bytes = copies_.size() * sizeof(Instance);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Grows at least twofold and never shrinks: at 1280 bytes, a need of 1408 makes it 2560.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), copies_.data());
  state::CountBufferUpload();
}

void InstanceBuffer::Bind(GpuMesh& mesh, int first) {
  state::BindVertexArray(mesh.vao);
  // A pointer names the buffer, not its storage: one set in an earlier frame
  // still reads this frame's copies.
  if (mesh.firstInstance == first) return;
  mesh.firstInstance = first;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  auto at = [first](std::size_t offset) {
    // A byte offset into the buffer, passed as a pointer: copy 3 starts at 3 * 128 = 384.
    return reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(Instance) + offset);
  };
  auto attribute = [](GLuint index, GLint size, const void* pointer) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Instance), pointer);
    glVertexAttribDivisor(index, 1);
  };
  // An attribute holds at most four floats, so a matrix takes one location per column.
  for (GLuint c = 0; c < 4; ++c) attribute(4 + c, 4, at(offsetof(Instance, model) + c * 4 * sizeof(float)));
  for (GLuint c = 0; c < 3; ++c) attribute(8 + c, 3, at(offsetof(Instance, normals) + c * 3 * sizeof(float)));
  attribute(11, 4, at(offsetof(Instance, color)));
  attribute(12, 3, at(offsetof(Instance, emission)));
  state::CountVertexArrayChange();
}

}  // namespace engine::gl
