/*
 * Chooses the camera to draw through by searching the engine's cameras afresh on each call, and
 * registers the camera's four settings by name.
 */
#include "platform/render/camera.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

Camera* Camera::Main(Engine& engine) {
  // Reused between calls (main thread only): the renderer asks every frame.
  static std::vector<Camera*> cams;
  cams.clear();
  engine.FindAll(cams);
  Camera* any = nullptr;
  for (Camera* c : cams) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag(kMainCameraTag)) return c;
    // Only a fallback: a tagged camera later in the list still wins.
    if (!any) any = c;
  }
  return any;
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("nearClip", &Camera::nearClip);
  t.Field("farClip", &Camera::farClip);
  t.Field("depth", &Camera::depth);
}

}  // namespace engine
