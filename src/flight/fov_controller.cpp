/*
 * Ties the camera's field of view to the plane's speed in two stages: the start gathers the
 * references and derives the constants, and each physics step computes from these alone. Later
 * changes to the factor or to the model's speed cap therefore have no effect.
 */
#include "flight/fov_controller.h"

#include "flight/aeroplane/aeroplane_controller.h"
#include "flight/airplane_user_control.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void FOVController::OnStarted() {
  AirplaneUserControl* control = engine().FindFirst<AirplaneUserControl>();
  if (!control) {
    engine::Log::Error("VOLANT StartLevelSequence: an AeroplaneUserControl component is missing in the scene");
    // Leaving here keeps the references empty, which is what makes OnPhysicsStep return early.
    return;
  }
  engine::GameObject& plane = control->gameObject();
  _airplane = &plane;
  _mainCamera = engine::Camera::Main(engine());
  if (engine::Camera* camera = _mainCamera.Get()) {
    _baseFov = camera->fieldOfView;
    _maxFovIncrease = _baseFov * (maxFovChangeFactor - 1.0f);
  }
  _airplaneRigidBody = plane.GetComponent<engine::Rigidbody>();
  // Without a flight model the squared cap stays 0 and the camera is left alone.
  if (auto* model = plane.GetComponent<Aeroplane::AeroplaneController>())
    _maxSpeedSqr = model->MaxSpeed() * model->MaxSpeed();
}

void FOVController::OnPhysicsStep() {
  engine::Camera* camera = _mainCamera.Get();
  engine::Rigidbody* body = _airplaneRigidBody.Get();
  // A speed cap of 0 would put an infinite field of view on the camera.
  if (!camera || !body || !(_maxSpeedSqr > 0.0f)) return;
  // The widening grows with the square of the speed: with base 60 and an increase of 12, half the
  // cap speed gives 60 + 12 × 0.25 = 63 degrees.
  camera->fieldOfView = _baseFov + _maxFovIncrease * (body->velocity().SqrMagnitude() / _maxSpeedSqr);
}

void FOVController::Reflect(engine::TypeBuilder<FOVController>& t) {
  t.Field("maxFovChangeFactor", &FOVController::maxFovChangeFactor);
  t.ReadOnly("_baseFov", [](const FOVController& f) { return f._baseFov; });
}

}  // namespace Volant
