/*
 * Carries a revive from request to grant by way of two static events. A request is raised as an
 * event and comes back to this component through its own subscription, which either waits out the
 * frame or asks the ads provider; both paths meet in GrantRevive. The notice is cleared at the
 * start of each request and grant, and shown only after a failed ad.
 */
#include "outcome/revive_permission_provider.h"

#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void RevivePermissionProvider::OnEnabled() {
  _subscriptions.Add(OnReviveRequested, SimpleAction::Of<&RevivePermissionProvider::HandleReviveRequested>(this));
}

void RevivePermissionProvider::OnDisabled() {
  // The events are static and outlive this component, so its handler must be taken off when it is
  // disabled.
  _subscriptions.Clear();
}

void RevivePermissionProvider::RequestRevive() {
  ShowNoAdNotice(false);
  OnReviveRequested.Raise();
}

void RevivePermissionProvider::GrantRevive() {
  ShowNoAdNotice(false);
  OnReviveGranted.Raise();
}

void RevivePermissionProvider::ShowNoAdNotice(bool shown) {
  if (engine::GameObject* notice = noAdNotice.Get()) notice->SetActive(shown);
}

void RevivePermissionProvider::HandleReviveRequested() {
  if (bypassAdsProvider || !adsProvider) {
    StartRoutine(ReviveNextFrame());
    return;
  }
  // The ad may report after this provider is gone (a scene reload).
  engine::Ref<RevivePermissionProvider> self(this);
  // The callback holds a reference instead of a bare pointer, and a result that arrives too late
  // is dropped without a grant.
  adsProvider->ShowRewardedAd([self](AdShowResult result) {
    if (RevivePermissionProvider* p = self.Get()) p->HandleShowResult(result);
  });
}

engine::Routine RevivePermissionProvider::ReviveNextFrame() {
  co_await engine::EndOfFrame();
  GrantRevive();
}

void RevivePermissionProvider::HandleShowResult(AdShowResult result) {
  switch (result) {
    case AdShowResult::Finished:
      engine::Log::Info("VOLANT The ad was successfully shown.");
      GrantRevive();
      break;
    case AdShowResult::Skipped:
      engine::Log::Info("VOLANT The ad was skipped before reaching the end.");
      // Nothing is raised here, so the fail menu stays as it was and the player can ask again.
      break;
    case AdShowResult::Failed:
      engine::Log::Error("VOLANT The ad failed to be shown.");
      ShowNoAdNotice(true);
      break;
    default:
      break;
  }
}

void RevivePermissionProvider::Reflect(engine::TypeBuilder<RevivePermissionProvider>& t) {
  t.Field("bypassAdsProvider", &RevivePermissionProvider::bypassAdsProvider)
      .Field("adsProvider", &RevivePermissionProvider::adsProvider)
      .Field("noAdNotice", &RevivePermissionProvider::noAdNotice)
      .Operation("RequestRevive", &RevivePermissionProvider::RequestRevive)
      .Operation("GrantRevive", &RevivePermissionProvider::GrantRevive);
}

}  // namespace Volant
