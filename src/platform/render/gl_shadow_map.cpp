/*
 * Owns a square depth texture and the framebuffer that draws into it. Ensure must have returned
 * true before Begin, which binds and clears the map. Begin leaves its framebuffer and viewport
 * set, so the caller restores its own afterwards.
 */
#include "platform/render/gl_shadow_map.h"

#include "platform/core/log.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_state.h"

namespace engine::gl {

bool ShadowMap::Ensure(int size) {
  if (size <= 0) return false;
  if (fbo_ && size == size_) return true;
  // A size that failed is not tried again, which would repeat the warning on each call; another
  // size gets a fresh attempt.
  if (failed_ && size == size_) return false;
  Release();
  size_ = size;
  glGenTextures(1, &depth_);
  state::BindTexture(0, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a sampler2DShadow lookup return a comparison with the stored depth; with linear
  // filtering the results are blended, which softens shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log::Warning("renderer: the driver cannot draw a shadow map; drawing without shadows");
    Release();
    // Release has just cleared the size and the failure flag, so both are recorded after it.
    size_ = size;
    failed_ = true;
  }
  return ok;
}

void ShadowMap::Begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
  fbo_ = depth_ = 0;
  size_ = 0;
  failed_ = false;
}

}  // namespace engine::gl
