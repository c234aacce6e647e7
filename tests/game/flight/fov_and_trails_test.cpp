// Field of view with speed, and the plane's trails.
#include <gtest/gtest.h>

#include "flight/airplane_trails.h"
#include "flight/airplane_user_control.h"
#include "flight/fov_controller.h"
#include "plane_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/trail_renderer.h"

namespace {

using engine::Vector3;

class FovTest : public test::PlaneFixture {
 protected:
  FovTest() {
    engine::GameObject* cam = Create("Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    model->m_MaxSpeed = 10.0f;
  }
  // The pilot input only marks the plane here; switched off so that nothing
  // flies it.
  void AddPilot() { plane->AddComponent<Volant::AirplaneUserControl>()->SetEnabled(false); }
  Volant::FOVController* AddFov() { return Create("Fov")->AddComponent<Volant::FOVController>(); }
  // Runs one physics step at the given speed, then reads the camera.
  float FovAt(float speed) {
    body->SetVelocity({0, 0, speed});
    Step(2);  // at 60 fps a physics step (50 Hz) falls within two frames
    return camera->fieldOfView;
  }
  engine::Camera* camera;
};

// fov = 60 + 12 × (v / vmax)²: half the cap adds a quarter of the increase,
// the cap itself the whole factor, and nothing clamps beyond it.
TEST_F(FovTest, GrowsWithTheSquareOfTheSpeed) {
  AddPilot();
  Volant::FOVController* fov = AddFov();
  Fly();
  EXPECT_FLOAT_EQ(fov->BaseFov(), 60.0f);
  EXPECT_FLOAT_EQ(fov->MaxFovIncrease(), 12.0f);
  struct Case {
    float speed, fov;
  } cases[] = {{0.0f, 60.0f}, {5.0f, 63.0f}, {10.0f, 72.0f}, {15.0f, 87.0f}};
  for (const Case& c : cases) EXPECT_NEAR(FovAt(c.speed), c.fov, 0.05f) << c.speed;
}

TEST_F(FovTest, OverwritesOtherChangesEveryStep) {
  AddPilot();
  AddFov();
  Fly();
  camera->fieldOfView = 30.0f;
  EXPECT_NEAR(FovAt(5.0f), 63.0f, 0.05f);
}

TEST_F(FovTest, WithoutPilotInputItReportsAndLeavesTheCamera) {
  AddFov();
  Fly();
  EXPECT_TRUE(Logged("VOLANT StartLevelSequence: an AeroplaneUserControl component is missing in the scene"));
  EXPECT_FLOAT_EQ(FovAt(10.0f), 60.0f);
}

TEST_F(FovTest, ZeroSpeedCapLeavesTheCamera) {
  model->m_MaxSpeed = 0.0f;
  AddPilot();
  AddFov();
  Fly();
  EXPECT_FLOAT_EQ(FovAt(10.0f), 60.0f);
}

class TrailsTest : public test::EngineFixture {
 protected:
  TrailsTest() {
    engine::GameObject* plane = Create("Plane");
    trails = plane->AddComponent<Volant::AirplaneTrails>();
    container = Create("Trails", &plane->transform());
    for (const char* name : {"Left", "Right", "Spare"}) {
      engine::GameObject* tip = Create(name, &container->transform());
      ribbons.push_back(tip->AddComponent<engine::TrailRenderer>());
    }
  }
  // Moves the plane so that every active trail records points.
  void FlyOn(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine::Transform& t = trails->transform();
      t.SetPosition(t.Position() + Vector3{0, 0, 1});
      Step();
    }
  }
  Volant::AirplaneTrails* trails;
  engine::GameObject* container;
  std::vector<engine::TrailRenderer*> ribbons;
};

TEST_F(TrailsTest, ClearErasesEveryRibbonBelowTheContainer) {
  trails->trailsContainer = container;
  FlyOn(10);
  // A trail switched off after drawing keeps its ribbon until cleared.
  ribbons[2]->gameObject().SetActive(false);
  for (auto* r : ribbons) ASSERT_GT(r->PointCount(), 0);
  trails->ClearTrails();
  for (auto* r : ribbons) EXPECT_EQ(r->PointCount(), 0);
  FlyOn(5);
  EXPECT_GT(ribbons[0]->PointCount(), 0) << "active trails draw on after a clear";
}

// The crash sequence: deactivate, then clear. The ribbons go and stay gone.
TEST_F(TrailsTest, DeactivateThenClearLeavesNothingToShow) {
  trails->trailsContainer = container;
  FlyOn(10);
  trails->DeactivateTrails();
  trails->ClearTrails();
  EXPECT_FALSE(container->activeSelf());
  for (auto* r : ribbons) EXPECT_EQ(r->PointCount(), 0);
  FlyOn(5);
  for (auto* r : ribbons) EXPECT_EQ(r->PointCount(), 0);
  trails->ActivateTrails();
  EXPECT_TRUE(container->activeSelf());
}

TEST_F(TrailsTest, WithoutContainerEveryOperationDoesNothing) {
  FlyOn(10);
  trails->DeactivateTrails();
  trails->ClearTrails();
  trails->ActivateTrails();
  EXPECT_TRUE(container->activeSelf());
  for (auto* r : ribbons) EXPECT_GT(r->PointCount(), 0);
}

}  // namespace
