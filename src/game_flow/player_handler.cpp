/*
 * Filters each trigger entry by tag and then by object identity, and lets only a newly entered
 * checkpoint through to the burst effect and the course.
 */
#include "game_flow/player_handler.h"

#include "game_flow/level_manger.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene_io/type_registry.h"

void PlayerHandler::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& checkpoint = other.gameObject();
  engine::Log::Info(checkpoint.name());
  if (!checkpoint.CompareTag(kCheckPointTag)) return;
  if (checkpoint.InstanceId() == lastCheckpointId) return;
  if (engine::ParticleSystem* slam = _slam.Get()) {
    slam->transform().SetPosition(checkpoint.transform().Position());
    slam->transform().SetRotation(checkpoint.transform().Rotation());
    slam->Play();
  } else {
    // A missing effect costs only the burst; the checkpoint still counts.
    engine::Log::Warning("PlayerHandler on '" + gameObject().Path() + "' has no _slam effect to play");
  }
  // Stored before the course is told, so further entries into the same object stop at the test
  // above. Only the latest identity is kept: entering A, B and A again reports three times.
  lastCheckpointId = checkpoint.InstanceId();
  if (LevelManger* course = engine().FindFirst<LevelManger>()) course->OnCheckPointTaken();
}

void PlayerHandler::Reflect(engine::TypeBuilder<PlayerHandler>& t) {
  t.Field("_slam", &PlayerHandler::_slam).ReadOnly("lastCheckpointId", [](const PlayerHandler& p) {
    return static_cast<std::int64_t>(p.lastCheckpointId);
  });
}
