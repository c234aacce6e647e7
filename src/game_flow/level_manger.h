// LevelManger: the checkpoint course of one level object.
// The spelling "LevelManger" is part of the scene format: scene files name the type so.
//
// The level object's child 0 is the checkpoint container; its children, in
// child order, are the checkpoints (authored inactive). The course shows one
// checkpoint at a time: taking the shown one hides it and shows the next.
// Taking the last raises the stored level (StoredLevel::Advance) at once and
// calls GameManager::LevelPass one second of scaled game time later (so a
// pause or an end panel holds the call back); a course counts as completed
// once. At start it also places the level's optional obstacle.
#pragma once

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

class LevelManger final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _obstaclePoint;
  engine::Ref<engine::GameObject> _obstacle;
  int totalCheckpoints = 0;
  int currenCheckPoin = 1;

  // The shown checkpoint has been flown through (called by PlayerHandler).
  void OnCheckPointTaken();
  void CallLevelPass();
  void CheckObstacle();

  engine::Transform* CheckPointParent() const;

  static void Reflect(engine::TypeBuilder<LevelManger>& t);

 protected:
  void OnStarted() override;

 private:
  void SetCheckpointActive(int index, bool on);

  engine::Ref<engine::GameObject> _checkPointParent;
  bool completed_ = false;
};
