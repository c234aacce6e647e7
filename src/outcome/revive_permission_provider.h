// RevivePermissionProvider: decides whether a requested revive is granted.
//
// RequestRevive (bound to the fail menu's revive control) raises
// OnReviveRequested; the provider answers its own request while it is active:
// with `bypassAdsProvider`, or without a live `adsProvider`, the grant
// follows at the end of the request's frame (so every listener of the request
// has run first); otherwise a rewarded ad is shown and only a Finished result
// grants the revive. A grant raises OnReviveGranted.
//
// A revive that is offered must work or say why not: when the provider
// answers Failed (no ad ready, a display failure) the optional `noAdNotice`
// is shown ("no ad is available right now"; Restart stays the way on) until
// the next request or grant.
#pragma once

#include "common/static_event.h"
#include "common/subscriptions.h"
#include "outcome/abstract_ads_provider.h"
#include "outcome/ad_show_result.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class RevivePermissionProvider : public engine::Behaviour {
 public:
  // Listeners: MusicController, RevivePermissionProvider.
  STATIC_EVENT(OnReviveRequested);
  // Listeners: FlightRecord, FuelController, FuelProgressBarBase, LevelFailController, MusicController,
  // SfxController.
  STATIC_EVENT(OnReviveGranted);

  bool bypassAdsProvider = false;
  engine::Ref<AbstractAdsProvider> adsProvider;
  engine::Ref<engine::GameObject> noAdNotice;

  virtual void RequestRevive();
  virtual void GrantRevive();

  static void Reflect(engine::TypeBuilder<RevivePermissionProvider>& t);

 protected:
  virtual void HandleReviveRequested();
  void HandleShowResult(AdShowResult result);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Routine ReviveNextFrame();
  void ShowNoAdNotice(bool shown);
  Subscriptions _subscriptions;
};

}  // namespace Volant
