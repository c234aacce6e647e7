// A plane for the flight-model tests: a box body with the flight model and a
// test driver that calls Move once per physics step with scripted control
// values (standing in for the pilot input), and a speed label.
#pragma once

#include <functional>
#include <vector>

#include "flight/aeroplane/aeroplane_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/text.h"
#include "registration/register_all.h"
#include "support/engine_fixture.h"

namespace test {

struct Controls {
  float roll = 0, pitch = 0, yaw = 0, throttle = 0;
  bool airBrakes = false;
};

// Calls Move in every physics step and notes what Move left on the body
// before the simulation consumed it.
class FlightDriver : public engine::Behaviour {
 public:
  Controls controls;
  bool flying = true;
  std::function<void(FlightDriver&)> beforeMove;
  engine::Vector3 force, torque, velocity;
  engine::Quaternion rotation;
  int moves = 0;

 protected:
  void OnPhysicsStep() override {
    if (!flying) return;
    if (beforeMove) beforeMove(*this);
    auto* model = GetComponent<Aeroplane::AeroplaneController>();
    auto* rb = GetComponent<engine::Rigidbody>();
    model->Move(controls.roll, controls.pitch, controls.yaw, controls.throttle, controls.airBrakes);
    force = rb->accumulatedForce();
    torque = rb->accumulatedTorque();
    velocity = rb->velocity();
    rotation = rb->rotation();
    ++moves;
  }
};

class FlightTest : public EngineFixture {
 protected:
  FlightTest() {
    RegisterAllTypes();  // "Reset" reaches the model by name
    labelObject = Create("Speed");
    label = labelObject->AddComponent<engine::Text>();
    plane = Create("Plane");
    plane->SetLayer(8);
    auto* box = plane->AddComponent<engine::BoxCollider>();
    box->size = {3, 0.5f, 3};
    box->Refresh();
    rb = plane->AddComponent<engine::Rigidbody>();
    model = plane->AddComponent<Aeroplane::AeroplaneController>();
    model->speedText = label;
    driver = plane->AddComponent<FlightDriver>();
    driver->flying = false;
    Step(1);  // starts the model: it takes the body's drag values now
  }

  // A static box whose top face lies at `top`.
  engine::GameObject* Ground(float top = 0.0f) {
    engine::GameObject* g = Create("Ground");
    g->transform().SetPosition({0, top - 5.0f, 0});
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size = {4000, 10, 4000};
    box->Refresh();
    return g;
  }

  // Runs exactly one physics step with the driver on (frames of the fixed step).
  void MoveOnce(Controls c) {
    driver->controls = c;
    driver->flying = true;
    int before = driver->moves;
    while (driver->moves == before) Step(1, Engine().time().FixedDeltaTime());
    driver->flying = false;
  }

  void Fly(Controls c, double seconds) {
    driver->controls = c;
    driver->flying = true;
    RunFor(seconds, Engine().time().FixedDeltaTime());
    driver->flying = false;
  }

  engine::GameObject* labelObject = nullptr;
  engine::Text* label = nullptr;
  engine::GameObject* plane = nullptr;
  engine::Rigidbody* rb = nullptr;
  Aeroplane::AeroplaneController* model = nullptr;
  FlightDriver* driver = nullptr;
};

}  // namespace test
