// The start-pose resetter and the "move" script action.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/physics_types.h"
#include "platform/rigs/rig_types.h"
#include "platform/rigs/start_pose_resetter.h"
#include "platform/scene_io/script_actions.h"
#include "platform/scene_io/type_registry.h"

namespace test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Checks two ways of putting a body in a given pose at rest: the resetter, which returns it to its
// start after a delay, and the "move" script action, which acts at once. ResetListener offers an
// operation that the resetter reaches by name, and stores pose and velocity inside that call,
// before later steps can change them. It reads the Rigidbody of its own object, so one must be
// present.
class ResetListener : public engine::Behaviour {
 public:
  int resets = 0;
  // The velocity starts as non-zero, so a zero found later can only have been written by Reset.
  Vector3 poseAtReset, velocityAtReset{1, 1, 1};
  void Reset() {
    ++resets;
    poseAtReset = transform().Position();
    velocityAtReset = GetComponent<engine::Rigidbody>()->velocity();
  }
  static void Reflect(engine::TypeBuilder<ResetListener>& t) { t.Operation("Reset", &ResetListener::Reset); }
};

void RegisterOnce() {
  RegisterPhysicsOnce();
  // The registry is shared by the whole process while several tests call this, so the flag keeps
  // the type from being added twice.
  static bool done = false;
  if (done) return;
  done = true;
  engine::TypeRegistry::Instance().Add<ResetListener>("PhysicsTestResetListener");
}

TEST_F(PhysicsTest, ResetterRestoresStartPoseAfterTheDelay) {
  RegisterOnce();
  Ground();
  engine::GameObject* plane = Body("Plane", {3, 10, 4});
  plane->transform().SetEulerAngles({0, 45, 0});
  auto* resetter = plane->AddComponent<engine::StartPoseResetter>();
  auto* listener = plane->AddComponent<ResetListener>();
  Step(1);
  Quaternion start = plane->transform().Rotation();
  Rb(plane).SetVelocity({20, 0, 0});
  RunFor(1.0);
  ASSERT_GT(plane->transform().Position().x, 10.0f);

  // The checks bracket the delay: after 0.4 s nothing may have happened, and after 0.6 s exactly
  // one reset.
  resetter->DelayedReset(0.5f);
  RunFor(0.4);
  EXPECT_EQ(listener->resets, 0);
  RunFor(0.2);
  ASSERT_EQ(listener->resets, 1);
  // Exact equality works because the pose was stored during the reset; by now the body may already
  // be falling again.
  EXPECT_EQ(listener->poseAtReset, (Vector3{3, 10, 4}));
  EXPECT_EQ(listener->velocityAtReset, Vector3{});
  EXPECT_LT(engine::Angle(plane->transform().Rotation(), start), 0.1f);

  // Zero delay still waits for the routines stage; the message is sent by name.
  resetter->DelayedReset(0.0f);
  EXPECT_EQ(listener->resets, 1);
  Step(1);
  EXPECT_EQ(listener->resets, 2);
  // Scenes and UI bindings reach it by name.
  struct NoObjects : engine::ReadContext {
    engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
  } ctx;
  EXPECT_EQ(engine::InvokeOperation(*resetter, "DelayedReset", {engine::Value(0.0)}, ctx), "");
  Step(1);
  EXPECT_EQ(listener->resets, 3);
}

TEST_F(PhysicsTest, MoveActionPlacesAndStopsABody) {
  RegisterOnce();
  engine::GameObject* box = Body("Box", {0, 10, 0});
  // Starting with a velocity makes the zero checked after the move meaningful.
  Rb(box).SetVelocity({5, 5, 5});
  const engine::ScriptAction* move = engine::ScriptActions::Find("move");
  ASSERT_NE(move, nullptr);
  auto step = [](std::vector<engine::Value::Member> m) { return engine::Value::MakeObject(std::move(m)); };
  auto vec = [](float x, float y, float z) {
    return engine::Value::MakeArray({engine::Value(x), engine::Value(y), engine::Value(z)});
  };
  EXPECT_EQ((*move)(Engine(), step({{"move", "Box"}, {"position", vec(1, 2, 3)}, {"rotation", vec(0, 90, 0)}})), "");
  EXPECT_EQ(box->transform().Position(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(box->transform().Forward().x, 1.0f, 1e-5f);
  EXPECT_EQ(Rb(box).velocity(), Vector3{});
  // Only the rotation.
  EXPECT_EQ((*move)(Engine(), step({{"move", "Box"}, {"rotation", vec(0, 0, 0)}})), "");
  EXPECT_EQ(box->transform().Position(), (Vector3{1, 2, 3}));

  // Each entry breaks one rule: an unknown name, a target that is not a string, a bare number
  // where an array is due, and an array of the right length holding strings.
  struct Bad {
    engine::Value step;
    const char* message;
  } bad[] = {
      {step({{"move", "Nobody"}}), "no object named 'Nobody'"},
      {step({{"move", 3}}), "'move' must name an object"},
      {step({{"move", "Box"}, {"position", vec(1, 2, 3).Items()[0]}}), "'position' must be [x, y, z]"},
      {step({{"move", "Box"}, {"rotation", engine::Value::MakeArray({"a", "b", "c"})}}),
       "'rotation' must be [x, y, z] of numbers"},
  };
  for (const Bad& b : bad) EXPECT_EQ((*move)(Engine(), b.step), b.message);
}

}  // namespace
}  // namespace test
