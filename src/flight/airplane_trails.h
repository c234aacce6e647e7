// AirplaneTrails: switches and clears the plane's trail effects, which hang
// below `trailsContainer`. The crash and level-bounds handling deactivate and
// then clear them; nothing activates them again during a level. Each
// operation does nothing without a container. ClearTrails erases the drawn
// ribbon of every trail renderer below the container, looked up on each call
// (so trails added later are covered) and inactive ones included: the crash
// sequence deactivates the container first, and an active-only look-up would
// then find nothing and leave the old ribbons to reappear.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class AirplaneTrails : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> trailsContainer;

  virtual void ActivateTrails();
  virtual void DeactivateTrails();
  virtual void ClearTrails();

  static void Reflect(engine::TypeBuilder<AirplaneTrails>& t);
};

}  // namespace Volant
