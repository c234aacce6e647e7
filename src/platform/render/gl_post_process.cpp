#include "platform/render/gl_post_process.h"

#include <algorithm>
#include <string>

#include "platform/render/gl_api.h"
#include "platform/render/gl_shaders.h"

namespace engine::gl {

bool PostProcess::Init(std::string& error) {
  if (!bright_.Build("bright pass", shaders::kFullScreenVertex, shaders::kBrightPassFragment, error)) return false;
  if (!blur_.Build("blur", shaders::kFullScreenVertex, shaders::kBlurFragment, error)) return false;
  if (!composite_.Build("composite", shaders::kFullScreenVertex, shaders::kCompositeFragment, error)) return false;
  const std::string stretched = std::string("#define STRETCHED 1\n") + shaders::kCompositeFragment;
  if (!stretched_.Build("stretched composite", shaders::kFullScreenVertex, stretched.c_str(), error)) return false;
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

bool PostProcess::BeginScene(int width, int height) {
  if (!scene_.Ensure(width, height, true)) return false;
  scene_.Bind();
  return true;
}

void PostProcess::Finish(const EffectSettings& s, int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glActiveTexture(GL_TEXTURE0);

  // The bloom works on the scene's frame, which a lowered resolution makes
  // smaller than the window.
  const int sceneWidth = scene_.Width(), sceneHeight = scene_.Height();
  bool bloom = s.bloomIntensity > 0;
  if (bloom) {
    // An eighth of the resolution: a glow is blurry by nature, and the blur
    // is the dearest pass on a software rasteriser.
    int bw = std::max(1, sceneWidth / 8), bh = std::max(1, sceneHeight / 8);
    bloom = bloomA_.Ensure(bw, bh, false) && bloomB_.Ensure(bw, bh, false);
    if (bloom) {
      bloomA_.Bind();
      bright_.Use();
      bright_.Set("uSource", 0);
      // Taps two source pixels off centre: four bilinear fetches cover the 8×8 block.
      bright_.Set("uTexel", Vector2{2.0f / static_cast<float>(sceneWidth), 2.0f / static_cast<float>(sceneHeight)});
      bright_.Set("uThreshold", s.bloomThreshold);
      glBindTexture(GL_TEXTURE_2D, scene_.Texture());
      glDrawArrays(GL_TRIANGLES, 0, 3);

      blur_.Use();
      blur_.Set("uSource", 0);
      bloomB_.Bind();
      blur_.Set("uStep", Vector2{1.0f / static_cast<float>(bw), 0});
      glBindTexture(GL_TEXTURE_2D, bloomA_.Texture());
      glDrawArrays(GL_TRIANGLES, 0, 3);
      bloomA_.Bind();
      blur_.Set("uStep", Vector2{0, 1.0f / static_cast<float>(bh)});
      glBindTexture(GL_TEXTURE_2D, bloomB_.Texture());
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  ShaderProgram& composite = sceneWidth == width && sceneHeight == height ? composite_ : stretched_;
  composite.Use();
  composite.Set("uScene", 0);
  composite.Set("uBloom", 1);
  composite.Set("uBloomIntensity", bloom ? s.bloomIntensity : 0.0f);
  composite.Set("uSaturation", s.saturation);
  composite.Set("uGrain", s.grain);
  composite.Set("uTime", s.time);
  composite.Set("uResolution", Vector2{static_cast<float>(width), static_cast<float>(height)});
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, bloom ? bloomA_.Texture() : scene_.Texture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_.Texture());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
