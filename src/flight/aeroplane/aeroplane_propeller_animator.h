// AeroplanePropellerAnimator: spins the propeller with the throttle, like
// SimplePropellerAnimator, and swaps the solid propeller for a motion-blurred
// disc at higher throttle.
//
// When loaded it finds the AeroplaneController on its own object and the
// renderers of the propeller and of the disc, and makes the disc a child of
// the propeller (keeping its pose) so that the disc turns with it.
//
// Blur state, each frame: 0 (solid propeller) while the throttle is at or
// below m_ThrottleBlurStart; above it, floor(InverseLerp(start, end,
// throttle) × (images − 1)), so image 0 is never shown and the last image is
// reached at m_ThrottleBlurEnd. With fewer than two images the disc never
// shows. Renderers are switched, and the disc's texture set, only when the
// state changes (the first frame always applies it).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Renderer;
}  // namespace engine

namespace Aeroplane {

class AeroplaneController;

class AeroplanePropellerAnimator : public engine::Behaviour {
 public:
  static constexpr float k_RpmToDps = 60.0f;

  engine::Ref<engine::GameObject> m_PropellerModel;
  engine::Ref<engine::GameObject> m_PropellerBlur;
  // Texture names in order of increasing speed; index 0 is never shown.
  std::vector<std::string> m_PropellerBlurTextures;
  float m_ThrottleBlurStart = 0.25f;
  float m_ThrottleBlurEnd = 0.5f;
  float m_MaxRpm = 2000.0f;
  bool rotateAroundX = false;

  // Index of the shown image: 0 the solid propeller, -1 not decided yet.
  int BlurState() const { return m_PropellorBlurState; }

  static void Reflect(engine::TypeBuilder<AeroplanePropellerAnimator>& t);

 protected:
  void OnLoaded() override;
  void OnFrame() override;

 private:
  int BlurStateFor(float throttle) const;
  void ApplyBlurState(int state);

  engine::Ref<AeroplaneController> m_Plane;
  int m_PropellorBlurState = -1;
  engine::Ref<engine::Renderer> m_PropellorModelRenderer;
  engine::Ref<engine::Renderer> m_PropellorBlurRenderer;
};

}  // namespace Aeroplane
