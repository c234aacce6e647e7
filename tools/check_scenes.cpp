// check_scenes: validates every scene of the build list (see check_scenes.h).
//
//   check_scenes [--assets DIR]
//
// Prints one summary line per level and every problem found; the exit
// status is 0 when there is none, 1 when there are problems, 2 when the
// build list cannot be read.
#include "check_scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game_flow/game_manager.h"
#include "game_flow/level_manger.h"
#include "outcome/fuel_controller.h"
#include "outcome/pickup_sphere.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/scene_io/type_registry.h"
#include "registration/register_all.h"
#include "world/boid_master.h"
#include "world/trigger_anim.h"

namespace scene_check {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kCheckPointTag = "CheckPoint";
// The problem text in CheckScenes spells this number out, so both have to change together.
constexpr int kLevels = 6;
constexpr float kFlockBerth = 60.0f;  // metres between a flock's spawn ball and the way
// Solid geometry: what a plane can hit (not the plane, not birds, not volumes).
constexpr std::uint32_t kSolidMask = engine::Layers::kAll & ~engine::Layers::Mask(engine::Layers::kPlayer) &
                                     ~engine::Layers::Mask(engine::Layers::kBirds);

// Formats up to three numbers; printf ignores arguments the format does not use. The format may
// contain only floating-point conversions, and results longer than 127 characters are cut.
std::string Fmt(const char* format, double a, double b = 0, double c = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

std::string Where(Vector3 p) {
  return Fmt("(%.0f, %.0f, %.0f)", p.x, p.y, p.z);
}

// A trigger box of the level's bounds, in its own axes.
struct BoundsBox {
  // Plain pointers into the loaded scene, valid only while its objects live.
  const GameObject* object;
  const engine::BoxCollider* box;

  // The point in the box's axes, with the box's half size, unscaled.
  bool Local(Vector3 world, Vector3& local, Vector3& half) const {
    // The inverse transform takes out position, rotation and scale, so the point can be compared
    // directly with the box's own centre and size.
    local = object->transform().InverseTransformPoint(world) - box->center;
    half = box->size * 0.5f;
    return true;
  }
  // True if the point lies in the box with the given metres to spare: wallRoom along x and z,
  // roofRoom both above and below. A point exactly on the limit counts as inside. With a scale of
  // 2, a half size of 100 and a wallRoom of 60, the room is 30 in box units, so |x| may reach 70,
  // which is 140 m of the 200 m in the world.
  bool Contains(Vector3 world, float wallRoom = 0, float roofRoom = 0) const {
    Vector3 l, h;
    Local(world, l, h);
    Vector3 s = object->transform().LossyScale();
    // Rooms are in metres; the box's axes may be scaled.
    float rx = s.x != 0 ? wallRoom / std::fabs(s.x) : 0, rz = s.z != 0 ? wallRoom / std::fabs(s.z) : 0;
    // On an axis with zero scale the room is taken as 0, which avoids a division by zero.
    float ry = s.y != 0 ? roofRoom / std::fabs(s.y) : 0;
    return std::fabs(l.x) <= h.x - rx && std::fabs(l.z) <= h.z - rz && std::fabs(l.y) <= h.y - ry;
  }
};

// Finds the tracker by its registered type name and reads the tag through reflection, so the tool
// needs no header for that component. The first tracker with a non-empty tag wins; without one the
// result is empty, which CollectBounds reports.
std::string BoundsTagOf(const GameObject& plane) {
  for (const auto& c : plane.Components()) {
    const engine::TypeInfo* t = engine::TypeRegistry::Instance().Of(*c);
    if (!t || t->name != "LevelBroundsTracker") continue;
    engine::Value tag = engine::ReadField(*c, "levelBoundsTag");
    if (tag.IsString() && !tag.AsString().empty()) return tag.AsString();
  }
  return {};
}

// The volume of a checkpoint or pickup: centre and the radius of the sphere
// it must keep clear of solids.
bool VolumeOf(const GameObject& go, Vector3& centre, float& radius) {
  // A box takes precedence over a sphere if the object has both. The return value tells whether
  // the collider is a trigger, so for a solid one the centre and radius are filled in but the
  // result is false.
  Vector3 scale = go.transform().LossyScale();
  if (auto* box = go.GetComponent<engine::BoxCollider>()) {
    centre = go.transform().TransformPoint(box->center);
    Vector3 size = engine::Scale(box->size, scale);
    // Half the larger of width and height; the depth along z is left out. A gate of 20 by 12 by 2
    // gives a radius of 10.
    radius = 0.5f * std::max(std::fabs(size.x), std::fabs(size.y));
    return box->isTrigger;
  }
  if (auto* sphere = go.GetComponent<engine::SphereCollider>()) {
    centre = go.transform().TransformPoint(sphere->center);
    // The largest axis scale counts, so an unevenly scaled sphere is measured at its widest.
    radius = sphere->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return sphere->isTrigger;
  }
  return false;
}

// Checks one level and adds its summary and problems to the shared report. The bounds and the way
// gathered during Run are not reset, so an object serves for a single Run. It keeps references to
// the engine, settings and report, which must outlive it.
class LevelChecker {
 public:
  LevelChecker(engine::Engine& e, const Settings& s, Report& r, std::string scene, int level)
      : engine_(e), settings_(s), report_(r), world_(engine::PhysicsWorld::Of(e)), sceneName_(std::move(scene)) {
    summary_.scene = sceneName_;
    summary_.level = level;
  }

  void Problem(const std::string& text) {
    report_.problems.push_back(sceneName_ + " level " + std::to_string(summary_.level) + ": " + text);
  }

  // The order of the steps matters. Authored states are read before anything is shown, volumes are
  // measured while the level and its checkpoints are active, and the level is hidden again at the
  // end for the sake of the next one. The plane and the fuel controller may be null; the checks
  // and figures that need them are then left out.
  void Run(GameObject& levelObject, GameObject* plane, const Volant::FuelController* fuel) {
    if (!levelObject.GetComponent<LevelManger>()) Problem("'" + levelObject.Path() + "' has no LevelManger");
    if (levelObject.transform().ChildCount() == 0) {
      Problem("'" + levelObject.Path() + "' has no checkpoint container (child 0)");
      // The summary is stored even when the level cannot be measured, so the level still gets its
      // line in the output.
      report_.levels.push_back(summary_);
      return;
    }
    std::vector<GameObject*> checkpoints;
    // The order of the children is the order of the course: each leg below runs from one child to
    // the next.
    for (engine::Transform* t : levelObject.transform().Child(0)->Children()) checkpoints.push_back(&t->gameObject());
    summary_.checkpoints = static_cast<int>(checkpoints.size());
    if (checkpoints.empty())
      Problem("child 0 '" + levelObject.transform().Child(0)->gameObject().Path() +
              "' holds no checkpoints: the checkpoint container must be the level's first child");
    else if (summary_.checkpoints < settings_.minCheckpoints)
      Problem(std::to_string(summary_.checkpoints) + " checkpoints, fewer than " +
              std::to_string(settings_.minCheckpoints));
    for (GameObject* cp : checkpoints) {
      if (!cp->CompareTag(kCheckPointTag)) Problem("checkpoint '" + cp->Path() + "' is not tagged CheckPoint");
      // Has to be read here, before the checkpoints are switched on for measuring.
      if (cp->activeSelf()) Problem("checkpoint '" + cp->Path() + "' is shown as authored (must start hidden)");
    }

    // The level shown, as StartGame shows it; every checkpoint shown too, so
    // that their volumes are in the world while they are measured.
    levelObject.SetActive(true);
    engine_.Step(1.0 / 60.0);
    for (GameObject* cp : checkpoints) cp->SetActive(true);
    engine_.Step(1.0 / 60.0);

    // Must come before the loop over the checkpoints, which relies on the collected bounds.
    CollectBounds(levelObject, plane);
    CountContent(levelObject);

    // The course starts 2 m above the plane's position. Without a plane it starts at the world's
    // origin, and the legs are measured but not tested for obstacles.
    Vector3 from = plane ? plane->transform().Position() + Vector3::Up() * 2.0f : Vector3{};
    const engine::Rigidbody* planeBody = plane ? plane->GetComponent<engine::Rigidbody>() : nullptr;
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
      Vector3 centre;
      float radius = 0;
      if (!VolumeOf(*checkpoints[i], centre, radius)) {
        Problem("checkpoint '" + checkpoints[i]->Path() + "' has no trigger volume");
        // A checkpoint without a volume is left out of the course, so the next leg starts from the
        // last one that had a volume.
        continue;
      }
      ClearOfSolids(*checkpoints[i], centre, radius);
      if (!bounds_.empty() && !InsideWithRoom(centre))
        Problem("checkpoint '" + checkpoints[i]->Path() + "' at " + Where(centre) + " is not inside the bounds with " +
                Fmt("%.0f", settings_.turnRoom) + " m to turn");
      if (plane)
        Reachable(from, centre, i == 0 ? std::string("the start") : checkpoints[i - 1]->name(), checkpoints[i]->name(),
                  planeBody);
      // Sums straight lines, so the course length is the shortest possible way through the
      // checkpoints: legs of 300 m and 400 m give 700 m.
      summary_.courseLength += (centre - from).Magnitude();
      if (way_.empty()) way_.push_back(from);
      way_.push_back(centre);
      from = centre;
    }
    // Needs the complete way, so it runs after the last checkpoint was added.
    FlocksClear();

    std::vector<Volant::PickupSphere*> pickups;
    levelObject.GetComponentsInChildren(pickups);
    summary_.pickups = static_cast<int>(pickups.size());
    for (Volant::PickupSphere* p : pickups) {
      Vector3 centre;
      float radius = 0;
      if (!VolumeOf(p->gameObject(), centre, radius)) {
        Problem("pickup '" + p->gameObject().Path() + "' has no trigger volume");
        continue;
      }
      ClearOfSolids(p->gameObject(), centre, radius);
      // A room of 0 asks only that the pickup is inside. Leaving the argument out would demand the
      // turning room that checkpoints need.
      if (!bounds_.empty() && !InsideWithRoom(centre, 0))
        Problem("pickup '" + p->gameObject().Path() + "' at " + Where(centre) + " is outside the bounds");
    }

    // Used when there is no plane, or when its controller gives no positive top speed.
    float speed = settings_.cruiseSpeed;
    if (plane) {
      engine::Value max = engine::Value();
      for (const auto& c : plane->Components()) {
        const engine::TypeInfo* t = engine::TypeRegistry::Instance().Of(*c);
        if (t && t->name == "AeroplaneController") max = engine::ReadField(*c, "m_MaxSpeed");
      }
      if (max.IsNumber() && max.AsNumber() > 0) speed = static_cast<float>(max.AsNumber());
    }
    summary_.minFlightSeconds = summary_.courseLength / speed;
    if (fuel) {
      // The consumption rate is taken as percent of a tank per second. A course of 3000 m at 60
      // m/s lasts 50 s, and a rate of 1 then uses 50 * 1 * 0.01 = 0.5 of a tank.
      summary_.fuelWithoutPickups = summary_.minFlightSeconds * fuel->consumptionRate * 0.01f;
      // The fuel on hand if every pickup is taken: one full tank plus the pickups. Four pickups of
      // 0.25 make 2.0 tanks.
      summary_.fuelWithPickups = 1.0f + fuel->pickupFuelAmount * static_cast<float>(summary_.pickups);
    }

    // All levels of a scene share one physics world. Left active, this level's solids would stand
    // in the way of the next level's checks, so everything is hidden and one more frame is run.
    for (GameObject* cp : checkpoints) cp->SetActive(false);
    levelObject.SetActive(false);
    engine_.Step(1.0 / 60.0);
    report_.levels.push_back(summary_);
  }

 private:
  void CollectBounds(GameObject& levelObject, GameObject* plane) {
    std::string tag = plane ? BoundsTagOf(*plane) : std::string();
    // Leaves bounds_ empty, which the later checks take as "unknown": they skip the bounds tests
    // and do not report every point as outside.
    if (tag.empty()) {
      Problem("the plane has no bounds tracker with a tag; bounds not checked");
      return;
    }
    std::vector<engine::BoxCollider*> boxes;
    levelObject.GetComponentsInChildren(boxes);
    for (engine::BoxCollider* b : boxes)
      if (b->isTrigger && b->gameObject().CompareTag(tag)) bounds_.push_back({&b->gameObject(), b});
    if (bounds_.empty()) Problem("no level-bound volumes tagged '" + tag + "'");
    if (plane && !bounds_.empty() && !Inside(plane->transform().Position()))
      Problem("the plane's start " + Where(plane->transform().Position()) + " lies outside the bounds");
  }

  // Only fills in counts for the summary line and reports no problems.
  void CountContent(GameObject& levelObject) {
    std::vector<Volant::BoidMaster*> flocks;
    levelObject.GetComponentsInChildren(flocks);
    summary_.flocks = static_cast<int>(flocks.size());
    std::vector<TriggerAnim*> triggers;
    levelObject.GetComponentsInChildren(triggers);
    // Counts just those triggers that have canSlowTime set.
    summary_.slowMotionVolumes = static_cast<int>(
        std::count_if(triggers.begin(), triggers.end(), [](TriggerAnim* t) { return t->canSlowTime; }));
    std::vector<engine::Collider*> colliders;
    levelObject.GetComponentsInChildren(colliders);
    summary_.solids = static_cast<int>(
        std::count_if(colliders.begin(), colliders.end(), [](engine::Collider* c) { return !c->isTrigger; }));
  }

  // A flock whose birds are solid is an obstacle that moves about: it keeps
  // its spawn ball and a wide berth off the way. Birds that are only
  // triggers cannot be hit and may fly anywhere. Every flock of the scene
  // counts, the level's own and the scene's.
  void FlocksClear() {
    std::vector<Volant::BoidMaster*> flocks;
    engine_.FindAll(flocks);
    for (Volant::BoidMaster* f : flocks) {
      const GameObject* bird = f->boidTemplate.Get();
      std::vector<engine::Collider*> colliders;
      if (bird) bird->GetComponentsInChildren(colliders, true);
      // none_of is true for an empty list, so a flock without a template, or whose template has no
      // colliders, is skipped here too.
      if (std::none_of(colliders.begin(), colliders.end(), [](engine::Collider* c) { return !c->isTrigger; })) continue;
      Vector3 p = f->transform().Position();
      // Stays this large when the way has no leg, so no flock is reported then.
      float nearest = 1e9f;
      for (std::size_t i = 1; i < way_.size(); ++i) {
        Vector3 a = way_[i - 1], d = way_[i] - a;
        // Finds the nearest point of the leg, with t limited to its two ends; a leg of zero length
        // uses its start. For a leg from (0,0,0) to (100,0,0) and a flock at (130,0,40), 1.3 is
        // cut to 1, the nearest point is (100,0,0) and the distance 50. With a spawn radius of 20
        // the flock needs 80 m and is reported.
        float t = d.SqrMagnitude() > 0 ? std::clamp(Dot(p - a, d) / d.SqrMagnitude(), 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, (a + d * t - p).Magnitude());
      }
      if (nearest < f->spawnRadius + kFlockBerth)
        Problem("flock '" + f->gameObject().Path() + "' of solid birds flies " + Fmt("%.0f", nearest) +
                " m from the way (keep " + Fmt("%.0f", f->spawnRadius + kFlockBerth) + " m)");
    }
  }

  // The bounds are the union of all boxes, so being in any one of them is enough.
  bool Inside(Vector3 p) const {
    for (const BoundsBox& b : bounds_)
      if (b.Contains(p)) return true;
    return false;
  }
  // A negative room selects the defaults: turnRoom at the walls and 10 m above and below.
  // Otherwise the given room applies in all directions. A single box has to provide the room, so a
  // point near the seam of two adjoining boxes can fail here and still pass Inside.
  bool InsideWithRoom(Vector3 p, float room = -1) const {
    float walls = room < 0 ? settings_.turnRoom : room;
    float roof = room < 0 ? 10.0f : room;
    for (const BoundsBox& b : bounds_)
      if (b.Contains(p, walls, roof)) return true;
    return false;
  }

  void ClearOfSolids(const GameObject& go, Vector3 centre, float radius) {
    hits_.clear();
    world_.OverlapSphere(centre, radius, hits_, kSolidMask, engine::QueryTriggers::Ignore);
    for (engine::Collider* c : hits_) {
      // The object's own colliders and those of its children do not count as obstacles to itself.
      if (c->gameObject().transform().IsChildOf(&go.transform()) || &c->gameObject() == &go) continue;
      Problem("'" + go.Path() + "' at " + Where(centre) + " overlaps solid '" + c->gameObject().Path() + "'");
    }
  }

  // A corridor from `a` to `b`: its axis and four lines on its rim must be
  // clear of solids, and the whole way must stay inside the bounds.
  void Reachable(Vector3 a, Vector3 b, const std::string& fromName, const std::string& toName,
                 const engine::Rigidbody* plane) {
    Vector3 d = b - a;
    float length = d.Magnitude();
    // Two points this close give no usable direction, and there is no way to block.
    if (length < 1e-3f) return;
    Vector3 dir = d / length;
    Vector3 side = engine::Cross(Vector3::Up(), dir).Normalized();
    // On a leg straight up or down the cross product is zero, so any horizontal direction will do.
    // For a leg along +z the side is +x and up is +y.
    if (side.SqrMagnitude() == 0) side = Vector3::Right();
    Vector3 up = engine::Cross(dir, side).Normalized();
    const float r = settings_.corridorRadius;
    // The axis and the four rim lines share one direction and length, so together they sample the
    // corridor as five parallel rays.
    const Vector3 offsets[] = {Vector3{}, side * r, side * -r, up * r, up * -r};
    for (Vector3 o : offsets) {
      engine::RaycastHit hit;
      if (world_.Raycast(a + o, dir, hit, length, kSolidMask, engine::QueryTriggers::Ignore, plane)) {
        Problem("the way from " + fromName + " to " + toName + " is blocked by '" + hit.collider->gameObject().Path() +
                "' at " + Where(hit.point));
        // One obstacle is enough: the leg is reported once, and its bounds are not examined.
        return;
      }
    }
    if (bounds_.empty()) return;
    // Samples every 10 m from the start, so a leg of 25 m is tested at 0, 10 and 20. The
    // checkpoint at its end has its own, stricter test in Run.
    for (float t = 0; t <= length; t += 10.0f) {
      Vector3 p = a + dir * t;
      if (!Inside(p)) {
        Problem("the way from " + fromName + " to " + toName + " leaves the bounds at " + Where(p));
        return;
      }
    }
  }

  engine::Engine& engine_;
  const Settings& settings_;
  Report& report_;
  engine::PhysicsWorld& world_;
  std::string sceneName_;
  LevelSummary summary_;
  std::vector<BoundsBox> bounds_;
  std::vector<Vector3> way_;  // the plane's start, then every checkpoint in order
  // Scratch list for ClearOfSolids, cleared at each use and kept as a member so its memory is
  // reused.
  std::vector<engine::Collider*> hits_;
};

}  // namespace

Report CheckScenes(const std::string& assetsDir, const Settings& settings) {
  Report report;
  // The loader creates components by their registered names, so the types must be known before any
  // scene is loaded.
  RegisterAllTypes();
  engine::SceneLoader loader(assetsDir);
  std::vector<engine::BuildScene> build;
  engine::Value buildSettings;
  std::string error;
  if (!loader.ReadBuildList("build.json", build, buildSettings, error)) {
    report.problems.push_back(error);
    return report;
  }
  for (const engine::BuildScene& scene : build) {
    // One engine per scene: nothing of one scene's check leaks into the next.
    engine::PreferenceStore prefs;
    // Declared after the preferences, so it is destroyed before the store it points to.
    engine::Engine e;
    e.SetPrefs(&prefs);
    e.scenes().SetBuildList(build);
    e.scenes().SetBuilder(loader.AsBuilder());
    if (!e.scenes().LoadNow(scene.index, &error)) {
      report.problems.push_back(scene.name + ": " + error);
      // A scene that fails to load becomes a problem in the report, and the remaining scenes are
      // still checked.
      continue;
    }
    e.Step(1.0 / 60.0);
    auto* gm = e.FindFirst<GameManager>(true);
    if (!gm) continue;  // not a level scene
    if (static_cast<int>(gm->_levels.size()) != kLevels)
      report.problems.push_back(scene.name + ": GameManager lists " + std::to_string(gm->_levels.size()) +
                                " levels, not 6");
    GameObject* plane = nullptr;
    for (const auto& go : e.ActiveScene().Objects())
      if (go->IsAlive() && go->CompareTag("Player") && go->GetComponent<engine::Rigidbody>()) {
        plane = go.get();
        break;
      }
    if (!plane) report.problems.push_back(scene.name + ": no plane (an object tagged Player with a Rigidbody)");
    auto* fuel = e.FindFirst<Volant::FuelController>(true);
    for (int i = 0; i < static_cast<int>(gm->_levels.size()); ++i) {
      GameObject* level = gm->_levels[i].Get();
      if (!level) {
        report.problems.push_back(scene.name + ": level " + std::to_string(i) + " is not set");
        continue;
      }
      // Read before Run, which shows the level and hides it again. A level left visible would also
      // have its solids in the world while other levels are measured.
      if (level->activeSelf())
        report.problems.push_back(scene.name + ": level object '" + level->Path() + "' is shown as authored");
      // A new checker for every level, so each starts without bounds and without a way.
      LevelChecker(e, settings, report, scene.name, i).Run(*level, plane, fuel);
    }
  }
  return report;
}

}  // namespace scene_check

#ifndef VOLANT_SCENE_CHECK_NO_MAIN
int main(int argc, char** argv) {
#ifndef VOLANT_DEFAULT_ASSETS
#define VOLANT_DEFAULT_ASSETS "assets"
#endif
  // The --assets option overrides the VOLANT_ASSETS variable, which overrides the default compiled
  // in.
  std::string assets = std::getenv("VOLANT_ASSETS") ? std::getenv("VOLANT_ASSETS") : VOLANT_DEFAULT_ASSETS;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An --assets without a directory after it falls through to the usage message, like an unknown
    // argument.
    if (a == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else {
      std::fprintf(stderr, "usage: check_scenes [--assets DIR]\n");
      return 2;
    }
  }
  // Keeps the engine's log off stderr; problems reach the user through the report printed below.
  engine::Log::SetStderrEnabled(false);
  scene_check::Report r = scene_check::CheckScenes(assets);
  for (const auto& l : r.levels)
    std::printf(
        "%s level %d: %d checkpoints, %d pickups, %d flocks, %d slow-motion volumes, %d solids, course %.0f m, "
        ">= %.0f s at top speed, fuel %.2f tank without pickups, %.2f with all\n",
        l.scene.c_str(), l.level, l.checkpoints, l.pickups, l.flocks, l.slowMotionVolumes, l.solids,
        static_cast<double>(l.courseLength), static_cast<double>(l.minFlightSeconds),
        static_cast<double>(l.fuelWithoutPickups), static_cast<double>(l.fuelWithPickups));
  for (const auto& p : r.problems) std::printf("problem: %s\n", p.c_str());
  std::printf("%s: %zu level(s), %zu problem(s)\n", r.ok() ? "ok" : "FAILED", r.levels.size(), r.problems.size());
  return r.ok() ? 0 : 1;
}
#endif
