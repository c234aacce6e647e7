// CheckpointGuide: points the player at the checkpoint the course shows.
//
// Each frame, after the frame steps, the shown ring (from the scene's
// FlightRecord) is projected through the main camera onto the screen:
// - in front and on screen (clear of the screen edge by `edgeMargin`): the
//   `marker` sits on the top of the ring (`ringRadius` metres above its
//   centre, as the camera sees "above") and `markerDistance` reads the plane's distance to
//   it ("240 m"); the arrow is hidden. Where the marker (with its shown
//   children) would come within `clearance` canvas units of one of the
//   `keepClearOf` read-outs, it hangs below the ring instead (`ringRadius`
//   below its centre, its children mirrored to hang down, `markerPointer`
//   turned to point up at the ring), and if even there it would meet a
//   read-out it is moved straight down until it clears them;
// - otherwise (to a side, above, below or behind): the `arrow` sits at the
//   screen edge, `edgeMargin` inside it, on the line from the screen centre
//   towards the ring, `arrowHead` turned to point that way (an unturned head
//   points up) and `arrowDistance` reads the distance; the marker is hidden.
//   For a ring behind the camera the arrow goes to the side of the shorter
//   turn (tilted at most a little up or down), not to the top or bottom.
//   Where the arrow (with its shown children) would come within
//   `clearance` canvas units of one of the shown `arrowKeepsClearOf`
//   controls (the touch throttle lever at the right edge), it moves in from
//   its edge, across the screen, until it clears them.
// The `preview` object (a faint copy of a ring) stands at the pose of the
// checkpoint after the shown one, and is hidden when there is none. With no
// shown ring (before the level object is shown, once the course is flown)
// all of them are hidden.
//
// Layout contract: `marker` and `arrow` are direct children of a canvas
// object that covers the screen, with both anchors at (0, 0), so their
// anchoredPosition is a point of the canvas in canvas units.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/vector.h"
#include "ui/main_camera_lookup.h"
#include "ui/scene_lookup.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Text;
}  // namespace engine

namespace Aeroplane {
class AeroplaneController;
}  // namespace Aeroplane

namespace Volant {

class FlightRecord;

class CheckpointGuide : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> marker;
  engine::Ref<engine::Text> markerDistance;
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::GameObject> arrowHead;
  engine::Ref<engine::Text> arrowDistance;
  engine::Ref<engine::GameObject> preview;
  // Canvas units kept clear between the arrow and the screen edge.
  float edgeMargin = 90.0f;
  // Metres from a ring's centre to its top, so the marker clears the ring.
  float ringRadius = 10.0f;
  // Read-outs the marker never covers (the course and speed boxes).
  std::vector<engine::Ref<engine::GameObject>> keepClearOf;
  float clearance = 8.0f;
  // Controls the edge arrow never covers (the touch throttle lever).
  std::vector<engine::Ref<engine::GameObject>> arrowKeepsClearOf;
  // The marker's child that points at the ring (down while above it).
  engine::Ref<engine::GameObject> markerPointer;

  // Whether the marker hangs below the ring (the read-outs left no room above).
  bool MarkerBelow() const { return markerBelow_; }

  int Target() const { return target_; }
  bool TargetOnScreen() const { return onScreen_; }
  float Distance() const { return distance_; }
  // Direction from the screen centre towards the ring, degrees
  // counter-clockwise from the right.
  float Bearing() const { return bearing_; }
  engine::Vector2 ScreenPoint() const { return screenPoint_; }

  static void Reflect(engine::TypeBuilder<CheckpointGuide>& t);

 protected:
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  void HideAll();
  void Place(engine::GameObject& go, engine::Vector2 canvasPoint);
  void ShowDistance(engine::Text* label);
  // How far (pixels) the marker must go down to clear every keepClearOf
  // rectangle; 0 when it is clear.
  float MarkerOverlap(engine::Vector2 screen, float scale) const;
  // Moves the arrow, standing at an edge, in from that edge (`inward`, a
  // unit axis vector) until it clears every shown arrowKeepsClearOf control.
  void ClearArrow(engine::Vector2 screen, float scale, engine::Vector2 inward);
  // Mirrors the marker's children to hang below its point (or above).
  void OrientMarker(bool below);

  engine::Ref<FlightRecord> record_;
  SceneLookup<Aeroplane::AeroplaneController> plane_;
  MainCameraLookup camera_;
  int target_ = -1;
  bool onScreen_ = false;
  bool markerBelow_ = false;
  float distance_ = 0;
  float bearing_ = 0;
  engine::Vector2 screenPoint_;
};

}  // namespace Volant
