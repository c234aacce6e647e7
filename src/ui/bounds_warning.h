// BoundsWarning: warns the player before the level's bounds put the plane
// back at its start.
//
// The bound volumes are the box colliders on active objects tagged
// `boundsTag` (empty: the tag of the plane's LevelBroundsTracker). Each frame
// every face of each box is weighed: the plane's distance to it (negative
// outside) over the face's warning distance, `ceilingWarnDistance` for the
// top and `warnDistance` for the sides. A face whose outward side points down
// (the floor, under the sea) is not counted. A box's depth is its lowest
// weighed face, and the box holding the plane deepest counts (so overlapping
// boxes make one area). While that depth is below 1 the `warning` object
// ("Turn back") is shown and the `edge` object, a translucent wall, stands on
// that face where the plane would cross it, facing the plane; its renderer's
// alpha rises from `edgeAlpha.x` at the warning distance to `edgeAlpha.y` at
// the face. `Margin()` is the distance to that face. Outside every box the
// warning stays up until the reset puts the plane back. The volumes are
// looked up again each second of real time, so a level object shown later is
// found.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/vector.h"
#include "ui/scene_lookup.h"

namespace engine {
template <typename T>
class TypeBuilder;
class BoxCollider;
}  // namespace engine

namespace Volant {

class LevelBroundsTracker;

class BoundsWarning : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> warning;
  engine::Ref<engine::GameObject> edge;
  std::string boundsTag;
  float warnDistance = 150.0f;
  // The ceiling is neared slowly and flown under often: a shorter distance.
  float ceilingWarnDistance = 40.0f;
  engine::Vector2 edgeAlpha{0.12f, 0.55f};

  bool Shown() const { return shown_; }
  float Margin() const { return margin_; }

  static void Reflect(engine::TypeBuilder<BoundsWarning>& t);

 protected:
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  void FindVolumes(const std::string& tag);
  void Show(bool on);

  static constexpr std::size_t kBoxesReserved = 1024;
  static constexpr std::size_t kVolumesReserved = 16;
  std::vector<engine::BoxCollider*> all_;
  std::vector<engine::Ref<engine::BoxCollider>> volumes_;
  SceneLookup<LevelBroundsTracker> tracker_;
  double nextLookup_ = -1;
  bool shown_ = false;
  bool hasVolume_ = false;
  float margin_ = 0;
};

}  // namespace Volant
