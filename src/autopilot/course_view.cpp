/*
 * Reads the level scene for the pilot through weak references that are looked up again once they
 * go stale. The game controller, the plane and the course share one search clock, so a search for
 * one of them delays the next search for the others. Finding the course also refills the pickup
 * list and the pickup counter, which is why the pickup queries call FindCourse first and ignore
 * its result. Plane readings combine the body's motion, the flight model's angles and ray casts,
 * with defaults standing in for whatever is absent.
 */
#include "autopilot/course_view.h"

#include <algorithm>

#include "flight/aeroplane/aeroplane_controller.h"
#include "flight/airplane_user_control.h"
#include "game_flow/game_manager.h"
#include "game_flow/level_manger.h"
#include "outcome/fuel_controller.h"
#include "outcome/game_progress_tracker.h"
#include "outcome/pickup_sphere.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace Volant::autopilot {

using engine::Vector3;

namespace {

// Rays the pilot "looks" along: solid things only, never the plane itself or birds.
constexpr std::uint32_t kSightMask = engine::Layers::kDefaultRaycastMask &
                                     ~engine::Layers::Mask(engine::Layers::kPlayer) &
                                     ~engine::Layers::Mask(engine::Layers::kBirds);
// Stands for "nothing in the way"; it is larger than the distances it gets compared with, so no
// special case is needed.
constexpr float kFarAway = 1e9f;
constexpr double kSearchEvery = 0.25;  // real seconds between searches for what is missing

FlyThrough VolumeOf(engine::GameObject& go) {
  FlyThrough t;
  t.object = &go;
  // One walk up the parents for the centre (asked for every pickup every
  // frame): the collider's centre where there is one, else the position.
  if (auto* box = go.GetComponent<engine::BoxCollider>()) {
    t.centre = go.transform().TransformPoint(box->center);
    Vector3 size = engine::Scale(box->size, go.transform().LossyScale());
    // Half the shortest edge, so the radius fits inside the box: a 20 x 10 x 4 box gives 2. The
    // absolute values keep a mirrored (negative) scale from making it negative.
    t.radius = 0.5f * std::min({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
  } else if (auto* sphere = go.GetComponent<engine::SphereCollider>()) {
    t.centre = go.transform().TransformPoint(sphere->center);
    const Vector3 scale = go.transform().LossyScale();
    // The largest axis scale counts here: radius 2 under a scale of (1, 3, 2) gives 6.
    t.radius = sphere->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  } else {
    t.centre = go.transform().Position();
  }
  return t;
}

}  // namespace

// Answering true also uses up the turn, whether or not the search then finds anything. After one
// at 10.0 s the next is due at 10.25 s, for whichever caller asks first.
bool CourseView::SearchDue() {
  double now = engine_.time().RealTime();
  if (now - lastSearch_ < kSearchEvery) return false;
  lastSearch_ = now;
  return true;
}

void CourseView::Forget() {
  game_ = {};
  course_ = {};
  pickups_.clear();
  tracker_ = {};
  plane_ = {};
  body_ = {};
  model_ = {};
  // Far in the past, so the first lookup after a scene change may search at once.
  lastSearch_ = -1e9;
}

GameManager* CourseView::Game() {
  if (!game_ && SearchDue()) game_ = engine_.FindFirst<GameManager>();
  return game_.Get();
}

LevelManger* CourseView::FindCourse() {
  LevelManger* course = course_.Get();
  // A course that is merely switched off counts as gone too, so that another level's course can
  // take its place.
  if (course && course->IsActiveAndEnabled()) return course;
  if (!SearchDue()) return nullptr;
  course = engine_.FindFirst<LevelManger>();
  course_ = course;
  // Cleared before the null check, so a failed search leaves no pickups or counter of the previous
  // level behind.
  pickups_.clear();
  tracker_ = {};
  if (!course) return nullptr;
  std::vector<PickupSphere*> found;
  engine_.FindAll(found);
  for (PickupSphere* p : found) pickups_.emplace_back(p);
  tracker_ = engine_.FindFirst<GameProgressTracker>();
  return course;
}

bool CourseView::FindPlane() {
  // Once found, the plane is kept until it is destroyed or Forget is called; body and model may be
  // null, which ReadPlane allows for.
  if (plane_) return true;
  if (!SearchDue()) return false;
  auto* pilot = engine_.FindFirst<AirplaneUserControl>(true);
  if (!pilot) return false;
  plane_ = &pilot->gameObject();
  body_ = pilot->gameObject().GetComponent<engine::Rigidbody>();
  model_ = pilot->gameObject().GetComponent<Aeroplane::AeroplaneController>();
  return true;
}

bool CourseView::PlayerHasControl() const {
  engine::GameObject* plane = plane_.Get();
  if (!plane) return false;
  auto* pilot = plane->GetComponent<AirplaneUserControl>();
  return pilot && pilot->IsActiveAndEnabled();
}

// Without a plane the result is all defaults, so it reads as not airborne. The clearance to the
// target stays at its default here, since no target is known.
PlaneState CourseView::ReadPlane() const {
  PlaneState s;
  engine::GameObject* plane = plane_.Get();
  if (!plane) return s;
  const engine::Transform& t = plane->transform();
  s.position = t.Position();
  s.forward = t.Forward();
  engine::Rigidbody* body = body_.Get();
  if (body) {
    s.velocity = body->velocity();
    s.yawRate = body->angularVelocity().y;
  }
  if (Aeroplane::AeroplaneController* m = model_.Get()) {
    s.rollAngle = m->RollAngle();
    s.pitchAngle = m->PitchAngle();
    s.forwardSpeed = m->ForwardSpeed();
    s.maxSpeed = m->MaxSpeed();
  }
  auto& world = engine::PhysicsWorld::Of(engine_);
  engine::RaycastHit hit;
  // With nothing below, the altitude becomes the far value, which also makes the plane count as
  // airborne.
  s.altitude = world.Raycast(s.position, Vector3::Down(), hit, engine::PhysicsWorld::kInfinity, kSightMask,
                             engine::QueryTriggers::Ignore, body)
                   ? hit.distance
                   : kFarAway;
  s.clearanceAhead = kFarAway;
  // The look ahead covers four seconds of flight, 160 m at 40 m/s. At 1 m/s or less the direction
  // of travel means little, so no ray is cast.
  float speed = s.velocity.Magnitude();
  if (speed > 1.0f &&
      world.Raycast(s.position, s.velocity, hit, speed * 4.0f, kSightMask, engine::QueryTriggers::Ignore, body))
    s.clearanceAhead = hit.distance;
  // On the platform the plane's wheels (or belly) are within a couple of
  // metres of what carries it.
  s.airborne = s.altitude > 2.5f;
  return s;
}

float CourseView::Clearance(Vector3 from, Vector3 to) const {
  Vector3 d = to - from;
  float length = d.Magnitude();
  engine::RaycastHit hit;
  // Two points that nearly coincide give no usable ray direction and count as clear.
  if (length > 1e-3f && engine::PhysicsWorld::Of(engine_).Raycast(from, d, hit, length, kSightMask,
                                                                  engine::QueryTriggers::Ignore, body_.Get()))
    return hit.distance;
  return kFarAway;
}

CourseProgress CourseView::Course() {
  CourseProgress p;
  LevelManger* course = FindCourse();
  if (!course) return p;
  engine::Transform* container = course->CheckPointParent();
  if (!container) return p;
  p.total = container->ChildCount();
  // The first active child in order is the one shown: with children 0 and 1 inactive and 2 active,
  // shown is 2. With none active it stays -1 while total still holds the count.
  for (int i = 0; i < p.total; ++i) {
    engine::GameObject& cp = container->Child(i)->gameObject();
    if (cp.activeInHierarchy()) {
      p.shown = i;
      p.checkpoint = VolumeOf(cp);
      break;
    }
  }
  return p;
}

// Appends to the list without clearing it; emptying it between frames is up to the caller.
void CourseView::Pickups(std::vector<FlyThrough>& out) {
  FindCourse();
  for (const auto& ref : pickups_) {
    PickupSphere* p = ref.Get();
    if (p && p->gameObject().activeInHierarchy() && !p->IsActivated()) out.push_back(VolumeOf(p->gameObject()));
  }
}

bool CourseView::NextPickupEndsLevel() {
  FindCourse();
  GameProgressTracker* tracker = tracker_.Get();
  // With 4 of 5 collected, 4 + 1 reaches 5 and the answer is true; before the tracker has started
  // it is false.
  return tracker && tracker->HasStarted() && tracker->PickupsCollected() + 1 >= tracker->PickupsTotal();
}

void CourseView::PickupCounts(int& collected, int& total) {
  FindCourse();
  collected = total = 0;
  // A pickup whose object has been destroyed drops out of both numbers.
  for (const auto& ref : pickups_) {
    if (PickupSphere* p = ref.Get()) {
      ++total;
      collected += p->IsActivated() ? 1 : 0;
    }
  }
}

float CourseView::Fuel() const {
  auto* fuel = engine_.FindFirst<FuelController>(true);
  // An empty tank reads 0, so the negative value can only mean that there is no fuel controller.
  return fuel ? fuel->fuelAmount() : -1.0f;
}

}  // namespace Volant::autopilot
