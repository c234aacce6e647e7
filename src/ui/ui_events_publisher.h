// UIEventsPublisher: owner of the play event, raised when the player
// presses Play. The scene's Play control is bound to PublishPlay; the level
// start sequence, the menu fades, the music and the touch and tilt controls
// listen to the event.
#pragma once

#include "common/static_event.h"
#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class UIEventsPublisher : public engine::Behaviour {
 public:
  // Listeners: FadeInOnStart, MenuFadeOutController, MobileInputUIActivator, MusicController, StartLevelController,
  // TiltInputCalibration.
  STATIC_EVENT(OnPlayEvent);

  // Invokes every subscriber of OnPlayEvent in subscription order (over a
  // snapshot of the list); nothing when there is none.
  virtual void PublishPlay();

  static void Reflect(engine::TypeBuilder<UIEventsPublisher>& t);
};

}  // namespace Volant
