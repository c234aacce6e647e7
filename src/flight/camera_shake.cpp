/*
 * Lays a shrinking noise offset on the camera's local position in each late frame and remembers
 * it, so that the next frame can subtract what this one added. Shake only sets the timer and
 * strength that OnLateFrame then uses up.
 */
#include "flight/camera_shake.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void CameraShake::Shake(float seconds, float amplitude) {
  if (seconds <= 0 || amplitude <= 0) return;
  // What is left of the running shake falls linearly: amplitude 0.5 with 0.3 of 0.6 seconds left
  // counts as 0.25, so a new 0.2 is dropped and a new 0.3 takes over.
  float current = _length > 0 ? _amplitude * (_left / _length) : 0.0f;
  if (_left > 0 && current >= amplitude) return;
  _length = _left = seconds;
  _amplitude = amplitude;
}

void CameraShake::OnLateFrame() {
  if (_left <= 0) return;
  float dt = engine().time().UnscaledDeltaTime();
  // Take the last frame's offset back before laying on this one, so
  // whatever else moves the camera keeps its say.
  transform().SetLocalPosition(transform().LocalPosition() - _offset);
  _left = std::max(0.0f, _left - dt);
  // The old offset is already subtracted, so clearing it ends the shake at rest.
  if (_left <= 0) {
    _offset = {};
    return;
  }
  _phase += dt * frequency;
  float size = _amplitude * (_left / _length);
  _offset = {size * (engine::math::PerlinNoise(_phase, 1.7f) * 2 - 1),
             size * (engine::math::PerlinNoise(3.1f, _phase) * 2 - 1), 0.0f};
  transform().SetLocalPosition(transform().LocalPosition() + _offset);
}

void CameraShake::Restore() {
  transform().SetLocalPosition(transform().LocalPosition() - _offset);
  _offset = {};
  _left = 0;
}

void CameraShake::OnDisabled() {
  Restore();
}

void CameraShake::Reflect(engine::TypeBuilder<CameraShake>& t) {
  t.Field("frequency", &CameraShake::frequency);
  t.ReadOnly("shaking", [](const CameraShake& c) { return c.Shaking(); });
  t.Operation("Shake", &CameraShake::Shake);
}

}  // namespace Volant
