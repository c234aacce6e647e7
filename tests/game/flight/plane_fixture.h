// A headless engine with a plane built in code: rigid body (no gravity) and
// flight model, its throttle set by hand through the model's own Move.
#pragma once

#include <algorithm>
#include <cmath>

#include "flight/aeroplane/aeroplane_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace test {

class PlaneFixture : public EngineFixture {
 protected:
  // The plane's object stays inactive until Fly(), so components added to it
  // see their fields set when they load.
  PlaneFixture() {
    plane = ActiveScene().CreateObject("Plane", nullptr, false);
    body = plane->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    model = plane->AddComponent<Aeroplane::AeroplaneController>();
  }
  void Fly() {
    plane->SetActive(true);
    Step();
  }
  // Moves whose throttle changes land exactly on `value` (a throttle value
  // lies in [-10, 1] per Move, so large changes take several). Needs a frame with a
  // non-zero scaled duration behind it.
  void SetThrottle(float value) {
    float dt = Engine().time().DeltaTime();
    ASSERT_GT(dt, 0.0f);
    model->m_ThrottleChangeSpeed = 1.0f / dt;
    for (int i = 0; i < 16 && std::fabs(model->Throttle() - value) > 1e-5f; ++i)
      model->Move(0, 0, 0, std::clamp(value - model->Throttle(), -10.0f, 1.0f), false);
    ASSERT_NEAR(model->Throttle(), value, 1e-4f);
  }
  engine::GameObject* Part(const char* name) { return ActiveScene().CreateObject(name, &plane->transform()); }

  engine::GameObject* plane;
  engine::Rigidbody* body;
  Aeroplane::AeroplaneController* model;
};

}  // namespace test
