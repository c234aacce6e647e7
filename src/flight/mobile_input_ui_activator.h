// MobileInputUIActivator: shows the tilt-control interface or the
// touch-control interface, whichever matches the tilt switch. From its start
// it follows the switch's events and refreshes on the play event; it stops
// listening when disabled (and, subscribing only at start, does not listen
// again if re-enabled).
#pragma once

#include <vector>

#include "common/subscriptions.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class MobileInputUIActivator : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> tiltUIElements;
  std::vector<engine::Ref<engine::GameObject>> touchUIElements;

  bool IsTiltUiMode() const { return _isTiltUiMode; }
  void UpdateUI();

  static void Reflect(engine::TypeBuilder<MobileInputUIActivator>& t);

 protected:
  void OnStarted() override;
  void OnDisabled() override;

 private:
  void HandleTiltEnabled();
  void HandleTiltDisabled();

  bool _isTiltUiMode = false;
  Subscriptions _subscriptions;
};

}  // namespace Volant
