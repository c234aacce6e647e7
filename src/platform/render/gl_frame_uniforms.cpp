#include "platform/render/gl_frame_uniforms.h"

#include <cstddef>

#include "platform/render/gl_api.h"
#include "platform/render/gl_state.h"

namespace engine::gl {

// Spot checks of the std140 offsets the shader block gives its members.
static_assert(offsetof(FrameUniforms, cameraPosition) == 192);
static_assert(offsetof(FrameUniforms, time) == 204);
static_assert(offsetof(FrameUniforms, skyHorizon) == 288);
static_assert(offsetof(FrameUniforms, cameraForward) == 368);

FrameUniformBuffer::~FrameUniformBuffer() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void FrameUniformBuffer::Init() {
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void FrameUniformBuffer::Upload(const FrameUniforms& values) {
  // Bound again each frame: the binding point is the context's, and another
  // renderer's context may have used it. Refilled whole (fresh storage), so
  // a driver never waits for the last frame's draws to release it.
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, buffer_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), &values, GL_DYNAMIC_DRAW);
  state::CountBufferUpload();
}

}  // namespace engine::gl
