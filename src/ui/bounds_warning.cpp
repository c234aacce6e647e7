/*
 * Turns the plane's position into one weighed depth inside the tagged boxes and drives two scene
 * objects from it. OnLateFrame renews the box list through FindVolumes, picks a box and one of its
 * faces, and passes the on/off answer to Show. Show can hide the wall but never raises it:
 * OnLateFrame does that itself, after the wall has been moved to its face.
 */
#include "ui/bounds_warning.h"

#include <algorithm>
#include <cmath>

#include "game_flow/level_brounds_tracker.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/render/renderer.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

namespace {
float Axis(engine::Vector3 v, int i) {
  return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void SetAxis(engine::Vector3& v, int i, float value) {
  (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}
}  // namespace

void BoundsWarning::OnDisabled() {
  Show(false);
}

void BoundsWarning::Show(bool on) {
  shown_ = on;
  // Compared with the present state first, so SetActive is called only on a change, not every
  // frame.
  if (warning && warning->activeSelf() != on) warning->SetActive(on);
  if (edge && !on && edge->activeSelf()) edge->SetActive(false);
}

void BoundsWarning::FindVolumes(const std::string& tag) {
  // Room for every box of a level scene up front, so the once-a-second
  // look-up never grows the buffer in a steady frame.
  if (all_.capacity() < kBoxesReserved) all_.reserve(kBoxesReserved);
  if (volumes_.capacity() < kVolumesReserved) volumes_.reserve(kVolumesReserved);
  all_.clear();
  engine().FindAll(all_);
  volumes_.clear();
  // Kept as Refs, since the list outlives this frame and a box may be gone before the next
  // look-up.
  for (engine::BoxCollider* box : all_)
    if (box->isTrigger && box->gameObject().CompareTag(tag)) volumes_.emplace_back(box);
  all_.clear();
}

void BoundsWarning::OnLateFrame() {
  engine::Engine& e = engine();
  LevelBroundsTracker* tracker = tracker_.Get(e);
  if (!tracker) {
    Show(false);
    return;
  }
  // nextLookup_ starts at -1, so the first frame with a tracker looks up at once.
  if (e.time().RealTime() >= nextLookup_) {
    FindVolumes(boundsTag.empty() ? tracker->levelBoundsTag : boundsTag);
    nextLookup_ = e.time().RealTime() + 1.0;
  }
  const engine::Vector3 p = tracker->transform().Position();
  // The deepest box and, in it, the nearest face, each face weighed by its
  // own warning distance.
  float best = -INFINITY, bestMargin = 0, bestLimit = 1;
  engine::Vector3 facePoint, outward;
  hasVolume_ = false;
  for (const auto& ref : volumes_) {
    engine::BoxCollider* box = ref.Get();
    if (!box || !box->IsActiveAndEnabled()) continue;
    const engine::Transform& t = box->transform();
    const engine::Vector3 scale = t.LossyScale();
    // In the box's own unscaled axes and measured from its centre, so the faces lie at plus and
    // minus half the size, however the box is turned.
    engine::Vector3 local = t.InverseTransformPoint(p) - box->center;
    float depth = INFINITY, margin = 0, limit = 1;
    int axis = 0;
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
      const float half = 0.5f * std::fabs(Axis(box->size, i));
      for (float s : {1.0f, -1.0f}) {
        engine::Vector3 n;
        SetAxis(n, i, s);
        const float up = (t.Rotation() * n).y;
        // The floor of the area lies under the sea: the plane meets the water
        // first, so the face below is no edge to warn of.
        if (up < -0.7f) continue;
        // Scaled back to world length. With size 200, scale 2 and local 90, the plus face is (100
        // - 90) * 2 = 20 away and the minus face 380.
        const float m = (half - s * Axis(local, i)) * std::fabs(Axis(scale, i));
        // At least 1, so a warning distance of zero cannot divide by zero below.
        const float l = std::max(1.0f, up > 0.7f ? ceilingWarnDistance : warnDistance);
        if (m / l < depth) {
          depth = m / l;
          margin = m;
          limit = l;
          axis = i;
          sign = s;
        }
      }
    }
    // The largest depth wins: at a seam where one box gives 0.2 and its neighbour 1.5, the result
    // is 1.5 and no warning shows.
    if (!hasVolume_ || depth > best) {
      hasVolume_ = true;
      best = depth;
      bestMargin = margin;
      bestLimit = limit;
      engine::Vector3 onFace = local;
      // Only the face's axis is replaced, so the wall slides along the face with the plane.
      SetAxis(onFace, axis, sign * 0.5f * std::fabs(Axis(box->size, axis)));
      facePoint = t.TransformPoint(onFace + box->center);
      engine::Vector3 n;
      SetAxis(n, axis, sign);
      outward = (t.Rotation() * n).Normalized();
    }
  }
  if (!hasVolume_) {
    Show(false);
    return;
  }
  margin_ = bestMargin;
  const bool on = best < 1.0f;
  Show(on);
  if (!on || !edge) return;
  // LookRotation needs an up direction that is not parallel to the view direction, which world up
  // would be at a ceiling.
  const engine::Vector3 up = std::fabs(outward.y) > 0.9f ? engine::Vector3::Forward() : engine::Vector3::Up();
  // The quad faces its local -Z: looking along the outward normal turns its face to the plane.
  edge->transform().SetPositionAndRotation(facePoint, engine::Quaternion::LookRotation(outward, up));
  if (!edge->activeSelf()) edge->SetActive(true);
  // A margin of 60 with a limit of 150 gives 0.6, so the default alphas yield 0.12 + 0.43 * 0.6 =
  // 0.378. Outside the box the margin is negative and closeness stays at 1.
  const float closeness = engine::math::Clamp01(1.0f - std::max(0.0f, margin_) / bestLimit);
  if (auto* r = edge->GetComponentInChildren<engine::Renderer>())
    r->color.a = edgeAlpha.x + (edgeAlpha.y - edgeAlpha.x) * closeness;
}

void BoundsWarning::Reflect(engine::TypeBuilder<BoundsWarning>& t) {
  t.Field("warning", &BoundsWarning::warning)
      .Field("edge", &BoundsWarning::edge)
      .Field("boundsTag", &BoundsWarning::boundsTag)
      .Field("warnDistance", &BoundsWarning::warnDistance)
      .Field("ceilingWarnDistance", &BoundsWarning::ceilingWarnDistance)
      .Field("edgeAlpha", &BoundsWarning::edgeAlpha)
      .ReadOnly("shown", [](const BoundsWarning& w) { return w.shown_; })
      .ReadOnly("margin", [](const BoundsWarning& w) { return w.margin_; });
}

}  // namespace Volant
