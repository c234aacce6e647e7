/*
 * One call fills the given registry with this folder's component types, so that code looking types
 * up there can find them.
 */
#include "outcome/register_types.h"

#include "outcome/abstract_ads_provider.h"
#include "outcome/default_ads_provider.h"
#include "outcome/fuel_controller.h"
#include "outcome/fuel_progress_bar_circle.h"
#include "outcome/fuel_progress_bar_dial.h"
#include "outcome/fuel_progress_bar_rect.h"
#include "outcome/game_progress_tracker.h"
#include "outcome/level_complete_controller.h"
#include "outcome/level_fail_controller.h"
#include "outcome/pickup_sphere.h"
#include "outcome/revive_permission_provider.h"
#include "outcome/rewarded_ads_provider.h"
#include "platform/scene_io/type_registry.h"

void RegisterOutcomeTypes(engine::TypeRegistry& registry) {
  registry.Add<Volant::FuelController>();
  registry.Add<Volant::FuelProgressBarCircle>();
  registry.Add<Volant::FuelProgressBarDial>();
  registry.Add<Volant::FuelProgressBarRect>();
  registry.Add<Volant::PickupSphere>();
  registry.Add<Volant::GameProgressTracker>();
  registry.Add<Volant::LevelCompleteController>();
  registry.Add<Volant::LevelFailController>();
  // The base type is added as abstract because it is only a common interface:
  // RevivePermissionProvider's adsProvider field has this type, and a concrete provider such as
  // RewardedAdsProvider fills it.
  registry.AddAbstract<Volant::AbstractAdsProvider>();
  registry.Add<Volant::DefaultAdsProvider>();
  registry.Add<Volant::RewardedAdsProvider>();
  registry.Add<Volant::RevivePermissionProvider>();
}
