// PickupSphere: holder of the collect event; the pickup component itself
// comes with its own change.
#pragma once

#include "common/static_event.h"
#include "platform/core/component.h"

namespace Volant {

class PickupSphere : public engine::Behaviour {
 public:
  using OnCollectAction = SimpleAction;
  static inline StaticEvent OnCollectEvent{"OnCollectEvent"};
};

}  // namespace Volant
