/*
 * Turns the propeller by the plane's throttle each frame and picks between the solid model and a
 * blurred image. OnLoaded caches the renderers, OnFrame computes a blur state, and ApplyBlurState
 * touches the renderers only when that state differs from the last one.
 */
#include "flight/aeroplane/aeroplane_propeller_animator.h"

#include <cmath>

#include "flight/aeroplane/aeroplane_controller.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/render/renderer.h"
#include "platform/scene_io/type_registry.h"

namespace Aeroplane {

// An object left unset leaves its renderer Ref empty, and the later code skips it; the parenting
// needs both.
void AeroplanePropellerAnimator::OnLoaded() {
  m_Plane = GetComponent<AeroplaneController>();
  engine::GameObject* model = m_PropellerModel.Get();
  engine::GameObject* blur = m_PropellerBlur.Get();
  if (model) m_PropellorModelRenderer = model->GetComponent<engine::Renderer>();
  if (blur) m_PropellorBlurRenderer = blur->GetComponent<engine::Renderer>();
  if (model && blur) blur->transform().SetParent(&model->transform());
}

void AeroplanePropellerAnimator::OnFrame() {
  AeroplaneController* plane = m_Plane.Get();
  if (!plane) return;
  const float throttle = plane->Throttle();
  // Spins before the early return for an unchanged blur state, so it runs every frame; a negative
  // throttle turns it backwards.
  if (engine::GameObject* model = m_PropellerModel.Get()) {
    float degrees = m_MaxRpm * throttle * engine().time().DeltaTime() * k_RpmToDps;
    model->transform().Rotate(rotateAroundX ? engine::Vector3{degrees, 0, 0} : engine::Vector3{0, degrees, 0});
  }
  const int state = BlurStateFor(throttle);
  if (state == m_PropellorBlurState) return;
  m_PropellorBlurState = state;
  ApplyBlurState(state);
}

// With 4 images and the default range, throttle 0.375 lies halfway: 0.5 * 3 = 1.5, so image 1.
// Just above the start the floor still gives 0, so the solid propeller stays until a third of the
// range, about throttle 0.333.
int AeroplanePropellerAnimator::BlurStateFor(float throttle) const {
  if (throttle <= m_ThrottleBlurStart) return 0;
  const int images = static_cast<int>(m_PropellerBlurTextures.size());
  if (images < 2) return 0;
  const float t = engine::math::InverseLerp(m_ThrottleBlurStart, m_ThrottleBlurEnd, throttle);
  return static_cast<int>(std::floor(t * static_cast<float>(images - 1)));
}

void AeroplanePropellerAnimator::ApplyBlurState(int state) {
  engine::Renderer* model = m_PropellorModelRenderer.Get();
  engine::Renderer* blur = m_PropellorBlurRenderer.Get();
  if (model) model->SetEnabled(state == 0);
  if (blur) blur->SetEnabled(state != 0);
  // A non-zero state implies at least two images, because BlurStateFor returns 0 for shorter
  // lists.
  if (state != 0 && blur) blur->texture = m_PropellerBlurTextures[static_cast<std::size_t>(state)];
}

void AeroplanePropellerAnimator::Reflect(engine::TypeBuilder<AeroplanePropellerAnimator>& t) {
  t.Field("m_PropellerModel", &AeroplanePropellerAnimator::m_PropellerModel);
  t.Field("m_PropellerBlur", &AeroplanePropellerAnimator::m_PropellerBlur);
  t.Field("m_PropellerBlurTextures", &AeroplanePropellerAnimator::m_PropellerBlurTextures);
  t.Field("m_ThrottleBlurStart", &AeroplanePropellerAnimator::m_ThrottleBlurStart);
  t.Field("m_ThrottleBlurEnd", &AeroplanePropellerAnimator::m_ThrottleBlurEnd);
  t.Field("m_MaxRpm", &AeroplanePropellerAnimator::m_MaxRpm);
  t.Field("rotateAroundX", &AeroplanePropellerAnimator::rotateAroundX);
  t.ReadOnly("m_PropellorBlurState", [](const AeroplanePropellerAnimator& a) { return a.m_PropellorBlurState; });
}

}  // namespace Aeroplane
