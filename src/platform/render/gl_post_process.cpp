#include "platform/render/gl_post_process.h"

#include <algorithm>

#include "platform/render/gl_api.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_state.h"

namespace engine::gl {

bool PostProcess::Init(std::string& error) {
  if (!bright_.Build("bright pass", shaders::kFullScreenVertex, shaders::kBrightPassFragment, error)) return false;
  if (!blur_.Build("blur", shaders::kFullScreenVertex, shaders::kBlurFragment, error)) return false;
  if (!composite_.Build("composite", shaders::kFullScreenVertex, shaders::kCompositeFragment, error)) return false;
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

  bool bloom = s.bloomIntensity > 0;
  if (bloom) {
    // An eighth of the resolution: a glow is blurry by nature, and the blur
    // is the dearest pass on a software rasteriser.
    int bw = std::max(1, width / 8), bh = std::max(1, height / 8);
    bloom = bloomA_.Ensure(bw, bh, false) && bloomB_.Ensure(bw, bh, false);
    if (bloom) {
      bloomA_.Bind();
      bright_.Use();
      bright_.Set("uSource", 0);
      // Taps two source pixels off centre: four bilinear fetches cover the 8×8 block.
      bright_.Set("uTexel", Vector2{2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height)});
      bright_.Set("uThreshold", s.bloomThreshold);
      state::BindTexture(0, scene_.Texture());
      state::DrawArrays(0, 3);

      blur_.Use();
      blur_.Set("uSource", 0);
      bloomB_.Bind();
      blur_.Set("uStep", Vector2{1.0f / static_cast<float>(bw), 0});
      state::BindTexture(0, bloomA_.Texture());
      state::DrawArrays(0, 3);
      bloomA_.Bind();
      blur_.Set("uStep", Vector2{0, 1.0f / static_cast<float>(bh)});
      state::BindTexture(0, bloomB_.Texture());
      state::DrawArrays(0, 3);
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  composite_.Use();
  composite_.Set("uScene", 0);
  composite_.Set("uBloom", 1);
  composite_.Set("uBloomIntensity", bloom ? s.bloomIntensity : 0.0f);
  composite_.Set("uSaturation", s.saturation);
  composite_.Set("uGrain", s.grain);
  composite_.Set("uTime", s.time);
  composite_.Set("uResolution", Vector2{static_cast<float>(width), static_cast<float>(height)});
  state::BindTexture(1, bloom ? bloomA_.Texture() : scene_.Texture());
  state::BindTexture(0, scene_.Texture());
  state::DrawArrays(0, 3);
  state::BindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
