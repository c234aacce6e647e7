// PlayerHandler: on the plane; turns the plane's entries into checkpoint
// trigger volumes (tag "CheckPoint") into course progress.
//
// Every trigger entry is logged with the entered object's name. A checkpoint
// counts once even when several colliders of the plane enter it: the
// identity of the last checkpoint taken is remembered. Taking one plays the
// burst effect `_slam` at the checkpoint's pose and reports it to the active
// level's LevelManger.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
class ParticleSystem;
}  // namespace engine

class PlayerHandler : public engine::Behaviour {
 public:
  static constexpr const char* kCheckPointTag = "CheckPoint";

  engine::Ref<engine::ParticleSystem> _slam;
  std::uint64_t lastCheckpointId = 0;

  static void Reflect(engine::TypeBuilder<PlayerHandler>& t);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
