/*
 * Adds the game-flow component types to the registry it is given, in a single call that keeps no
 * state of its own.
 */
#include "game_flow/register_types.h"

#include "game_flow/activate_on_take_off.h"
#include "game_flow/airplanes_models.h"
#include "game_flow/crash_controller.h"
#include "game_flow/game_manager.h"
#include "game_flow/level_brounds_tracker.h"
#include "game_flow/level_manger.h"
#include "game_flow/parent_manager.h"
#include "game_flow/player_handler.h"
#include "game_flow/setting.h"
#include "game_flow/start_level_controller.h"
#include "game_flow/take_off_publisher.h"
#include "platform/scene_io/type_registry.h"

void RegisterGameFlowTypes(engine::TypeRegistry& registry) {
  // The list is kept by hand: a new component needs its header included above and an Add line
  // here. Some types live in the global namespace and others in Volant, hence the mixed
  // qualification.
  registry.Add<ParentManager>();
  registry.Add<GameManager>();
  registry.Add<LevelManger>();
  registry.Add<PlayerHandler>();
  registry.Add<Volant::CrashController>();
  registry.Add<Volant::LevelBroundsTracker>();
  registry.Add<Setting>();
  registry.Add<Volant::TakeOffPublisher>();
  registry.Add<Volant::ActivateOnTakeOff>();
  registry.Add<Volant::StartLevelController>();
  registry.Add<AirplanesModels>();
}
