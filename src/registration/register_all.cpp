/*
 * Fills the type registry once per process: the first call registers the engine's types and then
 * the game's, and later calls return at once.
 */
#include "registration/register_all.h"

#include "flight/register_types.h"
#include "game_flow/register_types.h"
#include "outcome/register_types.h"
#include "platform/audio/audio_types.h"
#include "platform/input/input_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/rigs/rig_types.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/sdk_types.h"
#include "platform/ui/ui_types.h"
#include "services/register_types.h"
#include "ui/register_types.h"
#include "world/register_types.h"

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a call made from within one of them returns instead of
  // starting over. The flag has no lock: the first call has to finish before another thread makes
  // one.
  done = true;
  auto& r = engine::TypeRegistry::Instance();
  // Engine layers first: game types may inherit from them.
  engine::RegisterInputTypes(r);
  engine::RegisterPhysicsTypes(r);
  engine::RegisterUiTypes(r);
  engine::RegisterAudioTypes(r);
  engine::RegisterRenderTypes(r);
  engine::RegisterRigTypes(r);
  engine::RegisterSdkTypes(r);
  // Game subsystems.
  RegisterGameFlowTypes(r);
  RegisterFlightTypes(r);
  RegisterOutcomeTypes(r);
  RegisterServiceTypes(r);
  RegisterGameUiTypes(r);
  RegisterWorldTypes(r);
}
