#include "platform/render/gl_post_process.h"

#include <algorithm>
#include <string>

#include "platform/render/gl_api.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_state.h"

namespace engine::gl {

bool PostProcess::Init(std::string& error) {
  if (!brightBlur_.Build("bright blur", shaders::kFullScreenVertex, shaders::kBrightBlurFragment, error)) return false;
  if (!blur_.Build("blur", shaders::kFullScreenVertex, shaders::kBlurFragment, error)) return false;
  if (!composite_.Build("composite", shaders::kFullScreenVertex, shaders::kCompositeFragment, error)) return false;
  const std::string stretched = std::string("#define STRETCHED 1\n") + shaders::kCompositeFragment;
  if (!stretched_.Build("stretched composite", shaders::kFullScreenVertex, stretched.c_str(), error)) return false;
  // Texture units never change: set once.
  for (ShaderProgram* p : {&brightBlur_, &blur_}) {
    p->Use();
    p->Set("uSource", 0);
  }
  for (ShaderProgram* p : {&composite_, &stretched_}) {
    p->Use();
    p->Set("uScene", 0);
    p->Set("uBloom", 1);
  }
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
  state::BindVertexArray(emptyVao_);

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
      // The bright pass and the horizontal blur in one pass into B, the
      // vertical blur back into A.
      bloomB_.Bind();
      brightBlur_.Use();
      // Taps two source pixels off centre: four bilinear fetches cover the 8×8 block.
      brightBlur_.Set("uTexel", Vector2{2.0f / static_cast<float>(sceneWidth), 2.0f / static_cast<float>(sceneHeight)});
      brightBlur_.Set("uThreshold", s.bloomThreshold);
      brightBlur_.Set("uBloomSize", Vector2{static_cast<float>(bw), static_cast<float>(bh)});
      state::BindTexture(0, scene_.Texture());
      state::DrawArrays(0, 3);

      blur_.Use();
      bloomA_.Bind();
      blur_.Set("uStep", Vector2{0, 1.0f / static_cast<float>(bh)});
      state::BindTexture(0, bloomB_.Texture());
      state::DrawArrays(0, 3);
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  ShaderProgram& composite = sceneWidth == width && sceneHeight == height ? composite_ : stretched_;
  composite.Use();
  composite.Set("uBloomIntensity", bloom ? s.bloomIntensity : 0.0f);
  composite.Set("uSaturation", s.saturation);
  composite.Set("uGrain", s.grain);
  composite.Set("uTime", s.time);
  composite.Set("uResolution", Vector2{static_cast<float>(width), static_cast<float>(height)});
  state::BindTexture(1, bloom ? bloomA_.Texture() : scene_.Texture());
  state::BindTexture(0, scene_.Texture());
  state::DrawArrays(0, 3);
  state::BindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
