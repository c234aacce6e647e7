// EngineSound: the plane's engine, heard as its throttle goes. On the plane
// beside its flight model, with two looping sources on child objects: `idle`
// (a low drone) and `power` (a higher one). While the player has the plane
// (its pilot input is enabled) and game time runs, both loop and are
// blended by the throttle setting t in [0, 1]: idle at volume × (1 − t) ×
// 0.7 + 0.3 share, power at volume × t, so the note climbs and swells as
// the throttle opens. Frozen game time (pause, end panels) and a plane not
// yet handed over silence both.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
}  // namespace engine
namespace Aeroplane {
class AeroplaneController;
}

namespace Volant {

class AirplaneUserControl;

class EngineSound : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> idle;
  engine::Ref<engine::AudioSource> power;
  float volume = 0.5f;

  // The volumes set in the last frame.
  float IdleVolume() const { return _idleVolume; }
  float PowerVolume() const { return _powerVolume; }

  static void Reflect(engine::TypeBuilder<EngineSound>& t);

 protected:
  void OnStarted() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Run(engine::AudioSource* source, float v, bool on);

  engine::Ref<Aeroplane::AeroplaneController> _plane;
  engine::Ref<AirplaneUserControl> _pilot;
  float _idleVolume = 0;
  float _powerVolume = 0;
};

}  // namespace Volant
