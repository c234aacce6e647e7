#include "flight/models/blimp.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
void Spin(const engine::Ref<engine::GameObject>& go, float degrees) {
  if (go) go->transform().Rotate({degrees, 0.0f, 0.0f});
}
}  // namespace

// Both solids go before both discs appear, so anything watching either pair
// never sees a propeller shown twice.
void Blimp::OnFrame() {
  Show(prop1, !engenOn);
  Show(prop2, !engenOn);
  Show(prop1Blured, engenOn);
  Show(prop2Blured, engenOn);
  if (!engenOn) return;
  const float degrees = PROP_SPEED * engine().time().DeltaTime();
  Spin(prop1Blured, degrees);
  Spin(prop2Blured, degrees);
}

void Blimp::Reflect(engine::TypeBuilder<Blimp>& t) {
  t.Field("prop1", &Blimp::prop1);
  t.Field("prop2", &Blimp::prop2);
  t.Field("prop1Blured", &Blimp::prop1Blured);
  t.Field("prop2Blured", &Blimp::prop2Blured);
  t.Field("engenOn", &Blimp::engenOn);
}
