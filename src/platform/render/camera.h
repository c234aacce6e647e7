// Camera: a view into the scene from its object's pose, looking along +Z.
// The renderer draws through the main camera: the first active, enabled
// camera on an object tagged "MainCamera" (else the first active camera).
#pragma once

#include "platform/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;

// Final: Main tells a camera among components by its exact type.
class Camera final : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 2000.0f;
  int depth = 0;  // cameras draw in ascending depth

  static Camera* Main(Engine& engine);
  static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace engine
