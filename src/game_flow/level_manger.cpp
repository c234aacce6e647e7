/*
 * Walks a cursor over the children of the checkpoint container. currenCheckPoin is the number of
 * checkpoints shown so far, so the one on display has the child index one below it.
 * OnCheckPointTaken relies on OnStarted having run, because the container and the total are set
 * there; once the cursor reaches the total, it finishes the course instead of moving on.
 */
#include "game_flow/level_manger.h"

#include <string>

#include "game_flow/game_manager.h"
#include "game_flow/stored_level.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"

void LevelManger::OnStarted() {
  if (transform().ChildCount() == 0) {
    engine::Log::Error("level '" + gameObject().Path() + "' has no checkpoint container (child 0)");
    return;
  }
  _checkPointParent = &transform().Child(0)->gameObject();
  totalCheckpoints = _checkPointParent->transform().ChildCount();
  SetCheckpointActive(0, true);
  CheckObstacle();
}

engine::Transform* LevelManger::CheckPointParent() const {
  return _checkPointParent ? &_checkPointParent->transform() : nullptr;
}

void LevelManger::SetCheckpointActive(int index, bool on) {
  engine::Transform* parent = CheckPointParent();
  // Missing containers and out-of-range indices are ignored, so OnStarted can ask for child 0 even
  // when the container is empty.
  if (!parent || index < 0 || index >= parent->ChildCount()) return;
  parent->Child(index)->gameObject().SetActive(on);
}

void LevelManger::CheckObstacle() {
  if (!_obstaclePoint || !_obstacle) return;
  // Posed before it is activated, so the obstacle does not first appear at its authored place.
  _obstacle->transform().SetPosition(_obstaclePoint->transform().Position());
  _obstacle->transform().SetRotation(_obstaclePoint->transform().Rotation());
  _obstacle->SetActive(true);
}

void LevelManger::OnCheckPointTaken() {
  // With three checkpoints, the first call hides child 0 and shows child 1, the second hides 1 and
  // shows 2, and the third hides 2, finds 3 >= 3 and completes the course.
  SetCheckpointActive(currenCheckPoin - 1, false);
  if (currenCheckPoin >= totalCheckpoints) {
    // A course is completed once: a further report must not raise the level again.
    if (completed_) return;
    completed_ = true;
    engine::Log::Info("levelComplete");
    // Raised now, before the panel. After the last level the store holds 0
    // at once (never a level past the last), and the game manager is told.
    if (StoredLevel::Advance(engine()))
      if (GameManager* gm = engine().FindFirst<GameManager>()) gm->MarkGameComplete();
    CallLater(1.0f, [this] { CallLevelPass(); });
    return;
  }
  SetCheckpointActive(currenCheckPoin, true);
  ++currenCheckPoin;
}

void LevelManger::CallLevelPass() {
  // Looked up when the delay has run out rather than captured earlier, since the manager may be
  // gone by then.
  if (GameManager* gm = engine().FindFirst<GameManager>()) gm->LevelPass();
}

void LevelManger::Reflect(engine::TypeBuilder<LevelManger>& t) {
  t.Field("_obstaclePoint", &LevelManger::_obstaclePoint)
      .Field("_obstacle", &LevelManger::_obstacle)
      .ReadOnly("totalCheckpoints", [](const LevelManger& l) { return l.totalCheckpoints; })
      .ReadOnly("currenCheckPoin", [](const LevelManger& l) { return l.currenCheckPoin; })
      .Operation("OnCheckPointTaken", &LevelManger::OnCheckPointTaken)
      .Operation("CheckObstacle", &LevelManger::CheckObstacle);
}
