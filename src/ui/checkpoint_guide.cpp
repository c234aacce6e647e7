/*
 * Leads the player to the ring the flight record shows: a marker on the ring while it is in clear
 * view, otherwise an arrow near the screen's edge, with a preview object standing at the ring
 * after it. OnLateFrame finds the ring, projects it, then takes either the marker or the arrow
 * branch. Screen work is done in pixels and divided by the canvas scale only when it is written to
 * a rectangle. Each object is placed and turned before MarkerOverlap or ClearArrow measures it,
 * because both read the rectangles as they stand.
 */
#include "ui/checkpoint_guide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flight/aeroplane/aeroplane_controller.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/screen_projection.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "ui/flight_record.h"

namespace Volant {

namespace {
// Accepts null, so optional scene references need no check at the call, and skips a call that
// would change nothing.
void SetActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void CheckpointGuide::OnDisabled() {
  HideAll();
}

void CheckpointGuide::HideAll() {
  SetActive(marker.Get(), false);
  SetActive(arrow.Get(), false);
  SetActive(preview.Get(), false);
  // -1 stands for no ring.
  target_ = -1;
  onScreen_ = false;
}

void CheckpointGuide::Place(engine::GameObject& go, engine::Vector2 canvasPoint) {
  if (auto* rt = go.GetComponent<engine::RectTransform>()) rt->anchoredPosition = canvasPoint;
}

namespace {
// The drawn extent of a guide object: its own rectangle and its shown
// children's, in screen pixels. False when it has none.
bool ShownBounds(const engine::GameObject& go, engine::Vector2 screen, engine::UiRect& out) {
  bool any = engine::ui::ScreenBounds(go, screen, out);
  for (engine::Transform* child : go.transform().Children()) {
    engine::UiRect r;
    if (!child->gameObject().activeSelf() || !engine::ui::ScreenBounds(child->gameObject(), screen, r)) continue;
    // Until something has been measured, out holds no usable extent, so the first rectangle is
    // copied before it is merged.
    if (!any) out = r;
    out.min = {std::min(out.min.x, r.min.x), std::min(out.min.y, r.min.y)};
    out.max = {std::max(out.max.x, r.max.x), std::max(out.max.y, r.max.y)};
    any = true;
  }
  return any;
}
}  // namespace

// Returns how many pixels the marker must go down to sit a gap below the lowest control it
// touches, or 0 when it is free. With a gap of 20, a marker top at 900 and a control's bottom at
// 850, the drop is 900 - 830 = 70.
float CheckpointGuide::MarkerOverlap(engine::Vector2 screen, float scale) const {
  if (!marker || keepClearOf.empty() || scale <= 0) return 0;
  engine::UiRect m;
  if (!ShownBounds(*marker, screen, m)) return 0;
  float drop = 0;
  const float gap = clearance * scale;
  for (const auto& ref : keepClearOf) {
    const engine::GameObject* go = ref.Get();
    engine::UiRect r;
    if (!go || !go->activeInHierarchy() || !engine::ui::ScreenBounds(*go, screen, r)) continue;
    // The gap counts only vertically; side by side, the two may stand close. The comparisons are
    // strict, so a marker moved by exactly the drop no longer counts as touching.
    if (m.min.x < r.max.x && r.min.x < m.max.x && m.min.y < r.max.y + gap && r.min.y - gap < m.max.y)
      drop = std::max(drop, m.max.y - (r.min.y - gap));
  }
  return drop;
}

// Pushes the arrow along inward, a unit step on one axis, until no listed control is within the
// gap. The caller must have checked that arrow is set.
void CheckpointGuide::ClearArrow(engine::Vector2 screen, float scale, engine::Vector2 inward) {
  auto* rt = arrow->GetComponent<engine::RectTransform>();
  if (!rt || arrowKeepsClearOf.empty() || scale <= 0) return;
  const float gap = clearance * scale;
  // Each pass clears one control; moving in can meet another beside it.
  for (std::size_t pass = 0; pass < arrowKeepsClearOf.size(); ++pass) {
    // Measured again on each pass, since the last pass moved the arrow.
    engine::UiRect a;
    if (!ShownBounds(*arrow, screen, a)) return;
    float move = 0;
    for (const auto& ref : arrowKeepsClearOf) {
      const engine::GameObject* go = ref.Get();
      engine::UiRect r;
      if (!go || !go->activeInHierarchy() || !engine::ui::ScreenBounds(*go, screen, r)) continue;
      if (!(a.min.x < r.max.x + gap && r.min.x - gap < a.max.x && a.min.y < r.max.y + gap && r.min.y - gap < a.max.y))
        continue;
      // How far along `inward` the arrow's trailing side must go to pass the
      // control's leading side.
      float need = inward.x > 0   ? r.max.x + gap - a.min.x
                   : inward.x < 0 ? a.max.x - (r.min.x - gap)
                   : inward.y > 0 ? r.max.y + gap - a.min.y
                                  : a.max.y - (r.min.y - gap);
      // The largest need clears every control hit in this pass. Moving right from a left side at
      // 40 past a control ending at 300, with a gap of 20, needs 280.
      move = std::max(move, need);
    }
    if (move <= 0) return;
    rt->anchoredPosition += inward * (move / scale);
  }
}

// Mirrors the marker's children about its origin and turns the pointer over. The absolute value
// makes repeated calls harmless: a child at 24 goes to -24 below and returns to 24 above.
void CheckpointGuide::OrientMarker(bool below) {
  markerBelow_ = below;
  for (engine::Transform* child : marker->transform().Children())
    if (auto* rt = child->gameObject().GetComponent<engine::RectTransform>())
      rt->anchoredPosition.y = below ? -std::fabs(rt->anchoredPosition.y) : std::fabs(rt->anchoredPosition.y);
  if (markerPointer)
    markerPointer->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, below ? 180.0f : 0.0f));
}

void CheckpointGuide::ShowDistance(engine::Text* label) {
  if (!label) return;
  char buf[32];
  // lround rounds halves away from zero, so 12.5 reads "13 m".
  std::snprintf(buf, sizeof buf, "%d m", static_cast<int>(std::lround(distance_)));
  label->SetText(buf);
}

void CheckpointGuide::OnLateFrame() {
  engine::Engine& e = engine();
  // Searched for only while none is held, so the scene is not scanned each frame once a record is
  // found.
  if (!record_) record_ = e.FindFirst<FlightRecord>();
  engine::GameObject* ring = record_ ? record_->ShownRingObject() : nullptr;
  if (!ring || !ring->activeInHierarchy()) {
    HideAll();
    return;
  }
  target_ = record_->ShownRing();

  if (engine::GameObject* next = record_->NextRingObject(); next && preview) {
    preview->transform().SetPositionAndRotation(next->transform().Position(), next->transform().Rotation());
    SetActive(preview.Get(), true);
  } else {
    SetActive(preview.Get(), false);
  }

  const engine::Vector3 ringPos = ring->transform().Position();
  // Starts at the ring itself, so without a plane the distance reads 0.
  engine::Vector3 from = ringPos;
  if (auto* plane = plane_.Get(e)) from = plane->transform().Position();
  distance_ = (ringPos - from).Magnitude();

  engine::Camera* camera = camera_.Get(e);
  const engine::Vector2 screen = engine::UiSystem::Of(e).ScreenSize();
  const engine::CameraView view =
      engine::CameraView::From(camera, static_cast<int>(screen.x), static_cast<int>(screen.y));
  const engine::ScreenProjection p = engine::ProjectToScreen(view, screen, ringPos);
  screenPoint_ = p.position;
  const engine::Vector2 centre = screen * 0.5f;
  engine::Vector2 toRing = p.position - centre;
  if (!p.inFront) {
    // Behind: point along the shorter turn, to the side, never "dive" or
    // "climb" into a loop.
    const engine::Vector2 d = toRing.Normalized();
    // A direction of (0.1, -0.99) becomes (1, -0.35), so the arrow points right and about 19
    // degrees down. The length is kept, as only the direction matters to the edge point below.
    const float side = d.x >= 0 ? 1.0f : -1.0f;
    toRing = engine::Vector2{side, std::clamp(d.y, -0.35f, 0.35f)} * toRing.Magnitude();
  }
  // Degrees counter-clockwise from screen right, so straight up is 90. The arrow head subtracts
  // 90, which leaves it unturned when the ring is straight up.
  bearing_ = std::atan2(toRing.y, toRing.x) * engine::math::kRadToDeg;

  // Either object can supply the canvas; with neither, the scale stays 1.
  engine::GameObject* layoutRef = marker ? marker.Get() : arrow.Get();
  engine::Canvas* canvas = layoutRef ? engine::Canvas::RootOf(*layoutRef) : nullptr;
  const float scale = canvas ? canvas->ScaleFactor(screen) : 1.0f;
  const float margin = edgeMargin * scale;  // in pixels
  // Half the margin is enough to count as clear, while the arrow stands a full margin in. With a
  // margin of 80, the marker is used from x = 40 on.
  const bool clear = p.inFront && p.position.x >= margin * 0.5f && p.position.x <= screen.x - margin * 0.5f &&
                     p.position.y >= margin * 0.5f && p.position.y <= screen.y - margin * 0.5f;
  onScreen_ = clear;
  if (clear) {
    SetActive(arrow.Get(), false);
    if (marker) {
      SetActive(marker.Get(), true);
      // Offset along the camera's up, not the ring's, so the marker sits above the ring as seen on
      // screen even when the camera rolls.
      const engine::ScreenProjection top = engine::ProjectToScreen(view, screen, ringPos + view.Up() * ringRadius);
      // Set upright every frame before the overlap test, so a marker flipped below goes back above
      // as soon as there is room.
      OrientMarker(false);
      Place(*marker, (top.inFront ? top.position : p.position) / scale);
      ShowDistance(markerDistance.Get());
      if (MarkerOverlap(screen, scale) > 0) {
        const engine::ScreenProjection bottom = engine::ProjectToScreen(view, screen, ringPos - view.Up() * ringRadius);
        OrientMarker(true);
        Place(*marker, (bottom.inFront ? bottom.position : p.position) / scale);
        // Each pass clears one read-out; moving down can meet another below it.
        for (std::size_t pass = 0; pass < keepClearOf.size(); ++pass) {
          const float drop = MarkerOverlap(screen, scale);
          if (drop <= 0) break;
          if (auto* rt = marker->GetComponent<engine::RectTransform>()) rt->anchoredPosition.y -= drop / scale;
        }
      }
    }
    return;
  }
  SetActive(marker.Get(), false);
  if (!arrow) return;
  // The point where the line from the centre leaves the inset screen rectangle.
  const engine::Vector2 half{std::max(1.0f, centre.x - margin), std::max(1.0f, centre.y - margin)};
  // On a 1920 by 1080 screen with a margin of 80, half is (880, 460). A ring at (1200, 300) from
  // the centre gives t = min(0.733, 1.533), so the arrow stands at (1840, 760). A t above 1 pushes
  // a point near the centre, as from a ring behind, out to the edge.
  float t = 1e9f;
  if (std::fabs(toRing.x) > 1e-4f) t = std::min(t, half.x / std::fabs(toRing.x));
  if (std::fabs(toRing.y) > 1e-4f) t = std::min(t, half.y / std::fabs(toRing.y));
  // Both components were close to zero, so there is no direction to follow and the arrow stays at
  // the centre.
  if (t > 1e8f) t = 0;
  const engine::Vector2 edge = centre + toRing * t;
  SetActive(arrow.Get(), true);
  Place(*arrow, edge / scale);
  // Turned before it is measured: a turned head reaches further out.
  if (arrowHead) arrowHead->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, bearing_ - 90.0f));
  // In from the edge the line left by: a side edge moves it across, the top
  // or bottom edge up or down.
  const bool sideEdge = std::fabs(edge.x - centre.x) >= half.x - 0.5f;
  // A corner counts as a side edge. In the example above the arrow is on the right edge, so it
  // moves left.
  const engine::Vector2 inward = sideEdge ? engine::Vector2{edge.x > centre.x ? -1.0f : 1.0f, 0.0f}
                                          : engine::Vector2{0.0f, edge.y > centre.y ? -1.0f : 1.0f};
  ClearArrow(screen, scale, inward);
  ShowDistance(arrowDistance.Get());
}

// The per-frame results are registered read-only, apart from the settable references and
// distances.
void CheckpointGuide::Reflect(engine::TypeBuilder<CheckpointGuide>& t) {
  t.Field("marker", &CheckpointGuide::marker)
      .Field("markerDistance", &CheckpointGuide::markerDistance)
      .Field("arrow", &CheckpointGuide::arrow)
      .Field("arrowHead", &CheckpointGuide::arrowHead)
      .Field("arrowDistance", &CheckpointGuide::arrowDistance)
      .Field("preview", &CheckpointGuide::preview)
      .Field("edgeMargin", &CheckpointGuide::edgeMargin)
      .Field("ringRadius", &CheckpointGuide::ringRadius)
      .Field("keepClearOf", &CheckpointGuide::keepClearOf)
      .Field("clearance", &CheckpointGuide::clearance)
      .Field("arrowKeepsClearOf", &CheckpointGuide::arrowKeepsClearOf)
      .Field("markerPointer", &CheckpointGuide::markerPointer)
      .ReadOnly("target", [](const CheckpointGuide& g) { return g.target_; })
      .ReadOnly("onScreen", [](const CheckpointGuide& g) { return g.onScreen_; })
      .ReadOnly("markerBelow", [](const CheckpointGuide& g) { return g.markerBelow_; })
      .ReadOnly("distance", [](const CheckpointGuide& g) { return g.distance_; })
      .ReadOnly("bearing", [](const CheckpointGuide& g) { return g.bearing_; })
      .ReadOnly("screenPoint", [](const CheckpointGuide& g) { return g.screenPoint_; });
}

}  // namespace Volant
