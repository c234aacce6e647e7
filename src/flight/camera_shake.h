// CameraShake: a short shake of the camera it sits on (a crash, a hard
// knock). Shake(seconds, metres) starts one; the camera's local position is
// offset by smooth noise whose size falls to nothing over the shake, on real
// time, so a shake that starts as the game freezes under an end panel still
// plays out and ends with the camera exactly where it was. A stronger shake
// replaces a weaker one under way.
#pragma once

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class CameraShake : public engine::Behaviour {
 public:
  float frequency = 18.0f;  // noise cycles per second

  void Shake(float seconds, float amplitude);
  bool Shaking() const { return _left > 0; }
  // The offset applied in the last frame (metres, camera's local axes).
  engine::Vector3 Offset() const { return _offset; }

  static void Reflect(engine::TypeBuilder<CameraShake>& t);

 protected:
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  void Restore();

  float _length = 0;
  float _left = 0;
  float _amplitude = 0;
  float _phase = 0;
  engine::Vector3 _offset;
};

}  // namespace Volant
