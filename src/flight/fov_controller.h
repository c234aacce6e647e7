// FOVController: widens the main camera's field of view with the plane's
// speed. At its start it finds the scene's AirplaneUserControl (the plane),
// the plane's rigid body and flight model, and the main camera, and takes the
// camera's field of view as the base. Each physics step then sets
//   fov = base + base × (maxFovChangeFactor − 1) × speed² / m_MaxSpeed²,
// so the factor is reached at the speed cap (60 degrees become 72 with the
// default), with no clamp of its own. Without a pilot input in the scene it
// logs an error and never touches the camera; without a camera, body or a
// positive speed cap it stays idle as well.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Camera;
class Rigidbody;
}  // namespace engine

namespace Volant {

class FOVController : public engine::Behaviour {
 public:
  float maxFovChangeFactor = 1.2f;

  float BaseFov() const { return _baseFov; }
  float MaxFovIncrease() const { return _maxFovIncrease; }

  static void Reflect(engine::TypeBuilder<FOVController>& t);

 protected:
  void OnStarted() override;
  void OnPhysicsStep() override;

 private:
  engine::Ref<engine::GameObject> _airplane;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::Rigidbody> _airplaneRigidBody;
  float _baseFov = 0.0f;
  float _maxFovIncrease = 0.0f;
  float _maxSpeedSqr = 0.0f;
};

}  // namespace Volant
