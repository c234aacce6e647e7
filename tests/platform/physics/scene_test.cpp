// Bodies, colliders and wheels built from a scene description, by the names
// scene files use.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/scene_loader.h"

namespace test {
namespace {

using engine::Vector3;

// Feeds JSON scene text through the parser and the scene loader and checks the bodies, colliders
// and wheels that come out. Build() goes from text to a Value, to a filled scene, to an awake one,
// and stops at the first failure with the reason in its error argument. This text is the good
// case, a compound plane above flat terrain with a trigger gate further on; the second test wraps
// single faulty components in a minimal scene instead. Both keep the result in scene_, which
// TearDown() clears away.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ground", "layer": "Ground", "position": [-50, 0, -50], "components": [
    {"type": "TerrainCollider", "fields": {"columns": 2, "rows": 2, "spacing": 100, "heights": [0, 0, 0, 0]}}]},
  {"name": "Plane", "tag": "Player", "position": [0, 3, 0], "components": [
    {"type": "Rigidbody", "fields": {"mass": 2, "drag": 0.1, "angularDrag": 0.2, "useGravity": true,
      "isKinematic": false, "centerOfMass": [0, -0.1, 0], "sleepingAllowed": false}},
    {"type": "BoxCollider", "fields": {"size": [1, 0.5, 4], "center": [0, 0, 0.5]}}],
   "children": [
    {"name": "Gear", "position": [0, -0.3, 1], "components": [{"type": "WheelCollider", "fields": {
      "radius": 0.2, "suspensionDistance": 0.2, "spring": 500, "damper": 50, "motorTorque": 0.1,
      "brakeTorque": 0, "rollingResistance": 0.01, "sidewaysGrip": 0.8, "center": [0, 0, 0]}}]},
    {"name": "Sensor", "components": [{"type": "SphereCollider", "fields": {"radius": 2, "isTrigger": true}}]},
    {"name": "Tail", "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 2, "direction": 2}}]}]},
  {"name": "Gate", "layer": "Ignore Raycast", "tag": "CheckPoint", "position": [0, 3, 20], "components": [
    {"type": "BoxCollider", "fields": {"size": [10, 10, 0.2], "isTrigger": true}}]}
]})";

class SceneTest : public PhysicsTest {
 protected:
  // Builds a scene description into a scene of its own, awake.
  bool Build(const std::string& text, std::string& error) {
    // Comes before the loader runs, which has to turn type names such as "BoxCollider" into
    // components.
    RegisterPhysicsOnce();
    engine::Value description;
    if (!engine::ParseJson(text, "test.json", description, error)) return false;
    // Stored before loading, so a failed BuildFrom() leaves a scene in scene_ that was never
    // awoken. A parse error returns earlier and leaves scene_ as it was.
    scene_ = std::make_unique<engine::Scene>(Engine(), "Test", 7);
    engine::SceneLoader loader(".");
    if (!loader.BuildFrom(*scene_, description, "test.json", error)) return false;
    scene_->Awaken();
    return true;
  }
  // The scene was built on the fixture's engine, so it is unloaded and destroyed before the base
  // class tears down. A scene that never awoke is only destroyed.
  void TearDown() override {
    if (scene_ && scene_->IsAwake()) Engine().UnloadScene(*scene_);
    scene_.reset();
    PhysicsTest::TearDown();
  }
  std::unique_ptr<engine::Scene> scene_;
};

TEST_F(SceneTest, SceneFieldsBuildBodiesCollidersAndWheels) {
  std::string error;
  ASSERT_TRUE(Build(kScene, error)) << error;
  engine::GameObject* plane = scene_->FindObject("Plane");
  ASSERT_NE(plane, nullptr);
  auto* rb = plane->GetComponent<engine::Rigidbody>();
  EXPECT_EQ(rb->mass(), 2.0f);
  EXPECT_FLOAT_EQ(rb->drag(), 0.1f);
  EXPECT_FLOAT_EQ(rb->angularDrag(), 0.2f);
  EXPECT_FALSE(rb->sleepingAllowed());
  EXPECT_EQ(rb->centerOfMass(), (Vector3{0, -0.1f, 0}));
  auto* tail = scene_->FindObject("Tail")->GetComponent<engine::CapsuleCollider>();
  EXPECT_EQ(tail->direction, 2);
  // The tail is a child object without a Rigidbody, so its collider belongs to the one on the
  // plane above it.
  EXPECT_EQ(tail->attachedRigidbody(), rb);
  // Looked up by the base class, which finds the SphereCollider; triggers are attached to the
  // parent's body as well.
  EXPECT_EQ(scene_->FindObject("Sensor")->GetComponent<engine::Collider>()->attachedRigidbody(), rb);
  auto* wheel = scene_->FindObject("Gear")->GetComponent<engine::WheelCollider>();
  EXPECT_FLOAT_EQ(wheel->sidewaysGrip, 0.8f);
  EXPECT_TRUE(scene_->FindObject("Ground")->GetComponent<engine::TerrainCollider>()->IsInWorld());
  // Terrain, the compound plane, its sensor and the gate.
  EXPECT_EQ(World().ObjectCount(), 4);

  // The plane lands on the terrain on its wheel and hull; the default ray
  // cast ignores the gate, a trigger on the "Ignore Raycast" layer.
  RunFor(2.0);
  // It starts at y = 3 and two seconds are ample for the fall, so this shows it has come down.
  EXPECT_LT(plane->transform().Position().y, 1.0f);
  engine::RaycastHit hit;
  ASSERT_TRUE(
      World().Raycast({0, 3, 25}, {0, 0, -1}, hit, 10.0f, engine::Layers::kAll, engine::QueryTriggers::Collide));
  // The ray runs back along z from 25 and meets the gate's near face at 20.1 after 4.9 units.
  EXPECT_EQ(hit.collider->gameObject().name(), "Gate");
  EXPECT_FALSE(World().Raycast({0, 3, 25}, {0, 0, -1}, hit, 3.0f));
}

TEST_F(SceneTest, UnknownFieldsAndWrongTypesNameTheObjectAndField) {
  struct Case {
    const char* component;
    const char* expected;
  } cases[] = {
      {R"({"type": "BoxCollider", "fields": {"sise": [1, 1, 1]}})", "sise"},
      {R"({"type": "Rigidbody", "fields": {"mass": "heavy"}})", "mass"},
      {R"({"type": "TerrainCollider", "fields": {"heights": [0, "x"]}})", "heights"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Places the faulty component on an object called "Thing", whose name the error must then
    // contain.
    std::string text = std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.component + "]}]}";
    EXPECT_FALSE(Build(text, error));
    EXPECT_NE(error.find("Thing"), std::string::npos) << error;
    // The field's name has to appear too, whether it is misspelt, holds the wrong type or has one
    // bad element in its list.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    scene_.reset();  // never awoken: nothing joined the world
  }
}

}  // namespace
}  // namespace test
