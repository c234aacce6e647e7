#include "platform/render/camera.h"

#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

Camera* Camera::Main(Engine& engine) {
  // The walk of engine.FindAll<Camera> (active scene, then the persistent
  // one; objects and components in order), asked every frame: a camera is
  // told by its exact type, a cheap test beside a cast on each of the
  // scene's many other components.
  Camera* any = nullptr;
  for (const Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
    for (const auto& go : scene->Objects()) {
      if (!go->IsAlive() || !go->activeInHierarchy()) continue;
      for (const auto& c : go->Components()) {
        if (!c->IsAlive()) continue;
        const Component& component = *c;
        if (typeid(component) != typeid(Camera)) continue;
        auto* camera = static_cast<Camera*>(c.get());
        if (!camera->IsActiveAndEnabled()) continue;
        if (go->CompareTag(kMainCameraTag)) return camera;
        if (!any) any = camera;
      }
    }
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
