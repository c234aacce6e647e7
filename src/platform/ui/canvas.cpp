/*
 * Works out a canvas's scale for a screen, finds the canvases that govern an object by walking up
 * its parents, and keeps the canvas listed in the UiSystem while it is enabled.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFactor(Vector2 screen) const {
  // A zero or negative size has no usable ratio or logarithm, so the scale falls back to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  // With reference 1920x1080, screen 3840x1080 and match 0.5, the logs are 1 and 0, the blend is
  // 0.5 and the factor is about 1.41.
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(math::LerpUnclamped(logW, logH, math::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::Size(Vector2 screen) const {
  return screen / ScaleFactor(screen);
}

bool Canvas::Shows(const GameObject& go) {
  bool any = false;
  for (const Transform* t = &go.transform(); t; t = t->Parent()) {
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) {
      if (!c->enabled()) return false;
      any = true;
    }
  }
  return any;
}

Canvas* Canvas::RootOf(const GameObject& go) {
  Canvas* root = nullptr;
  // The walk does not stop at the first canvas: each one found higher up replaces it, leaving the
  // outermost.
  for (const Transform* t = &go.transform(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::OnEnabled() {
  UiSystem::Of(engine()).AddCanvas(*this);
}
void Canvas::OnDisabled() {
  if (UiSystem* ui = engine().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("sortOrder", &Canvas::sortOrder);
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace engine
