/*
 * Adds the three service components to the given registry, so that scene files can name them.
 */
#include "services/register_types.h"

#include "platform/scene_io/type_registry.h"
#include "services/ads_manger.h"
#include "services/analytics_custom.h"
#include "services/notisfication.h"

void RegisterServiceTypes(engine::TypeRegistry& registry) {
  registry.Add<AdsManger>();
  registry.Add<Analytics_Custom>();
  registry.Add<Notisfication>();
}
