/*
 * Blends two looping sources by throttle and starts or stops them as the plane becomes playable or
 * not. OnFrame works out one on/off state and two volumes, and Run brings each source into line,
 * calling Play or Stop only on a change so that a running loop isn't restarted.
 */
#include "flight/engine_sound.h"

#include "flight/aeroplane/aeroplane_controller.h"
#include "flight/airplane_user_control.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void EngineSound::OnStarted() {
  _plane = GetComponent<Aeroplane::AeroplaneController>();
  _pilot = GetComponent<AirplaneUserControl>();
}

void EngineSound::Run(engine::AudioSource* source, float v, bool on) {
  if (!source || !source->IsActiveAndEnabled()) return;
  source->SetVolume(v);
  if (on && !source->isPlaying()) {
    source->loop = true;
    source->Play();
  } else if (!on && source->isPlaying()) {
    source->Stop();
  }
}

void EngineSound::OnFrame() {
  const Aeroplane::AeroplaneController* plane = _plane.Get();
  const AirplaneUserControl* pilot = _pilot.Get();
  bool on = plane && pilot && pilot->IsActiveAndEnabled() && engine().time().TimeScale() > 0;
  float t = plane ? engine::math::Clamp01(plane->Throttle()) : 0.0f;
  // Idle keeps a floor of 0.3: with volume 0.5, t = 0.25 gives idle 0.4125 and power 0.125, and
  // full throttle gives 0.15 and 0.5.
  _idleVolume = on ? volume * (0.3f + 0.7f * (1.0f - t)) : 0.0f;
  _powerVolume = on ? volume * t : 0.0f;
  Run(idle.Get(), _idleVolume, on);
  Run(power.Get(), _powerVolume, on);
}

void EngineSound::OnDisabled() {
  // No further frame would silence the loops, so they are stopped here.
  _idleVolume = _powerVolume = 0;
  Run(idle.Get(), 0.0f, false);
  Run(power.Get(), 0.0f, false);
}

void EngineSound::Reflect(engine::TypeBuilder<EngineSound>& t) {
  t.Field("idle", &EngineSound::idle);
  t.Field("power", &EngineSound::power);
  t.Field("volume", &EngineSound::volume);
  t.ReadOnly("idleVolume", [](const EngineSound& e) { return e.IdleVolume(); });
  t.ReadOnly("powerVolume", [](const EngineSound& e) { return e.PowerVolume(); });
}

}  // namespace Volant
