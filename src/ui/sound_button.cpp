/*
 * Both operations set an absolute volume, so repeating one changes nothing, and TurnOn replaces a
 * level such as 0.4 with 1.
 */
#include "ui/sound_button.h"

#include "platform/audio/audio_system.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void SoundButton::TurnOff() {
  engine::AudioSystem::Of(engine()).SetListenerVolume(0.0f);
}
void SoundButton::TurnOn() {
  engine::AudioSystem::Of(engine()).SetListenerVolume(1.0f);
}

void SoundButton::Reflect(engine::TypeBuilder<SoundButton>& t) {
  t.Operation("TurnOff", &SoundButton::TurnOff);
  t.Operation("TurnOn", &SoundButton::TurnOn);
}

}  // namespace Volant
