// BoundsWarning: warns the player before the level's bounds put the plane
// back at its start.
//
// The bound volumes are the box colliders on active objects tagged
// `boundsTag` (empty: the tag of the plane's LevelBroundsTracker). Each frame
// the plane's margin is measured: inside a box, the distance to its nearest
// face; the margin is that of the box that holds the plane deepest (so
// overlapping boxes count as one area), negative once the plane is outside
// all of them. A face whose outward side points down (the floor, under the
// sea) is not counted. While the margin is below `warnDistance` the `warning` object
// ("Turn back") is shown and the `edge` object, a translucent wall, stands on
// the nearest face of that box where the plane would cross it, facing the
// plane; its renderer's alpha rises from `edgeAlpha.x` at `warnDistance` to
// `edgeAlpha.y` at the face. Outside every box the warning stays up until the
// reset puts the plane back. The volumes are looked up again each second of
// real time, so a level object shown later is found.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/vector.h"

namespace engine {
template <typename T>
class TypeBuilder;
class BoxCollider;
}  // namespace engine

namespace Volant {

class BoundsWarning : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> warning;
  engine::Ref<engine::GameObject> edge;
  std::string boundsTag;
  float warnDistance = 150.0f;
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

  std::vector<engine::BoxCollider*> all_;
  std::vector<engine::Ref<engine::BoxCollider>> volumes_;
  double nextLookup_ = -1;
  bool shown_ = false;
  bool hasVolume_ = false;
  float margin_ = 0;
};

}  // namespace Volant
