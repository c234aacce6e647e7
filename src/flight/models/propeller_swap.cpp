/*
 * Resolves each reference once per call and tests it, so a missing solid propeller does not keep
 * the disc from being switched and turned.
 */
#include "flight/models/propeller_swap.h"

namespace models {

void SwapPropeller(const engine::Ref<engine::GameObject>& solid, const engine::Ref<engine::GameObject>& blurred,
                   bool running, engine::Vector3 axis, float degrees) {
  if (engine::GameObject* s = solid.Get()) s->SetActive(!running);
  engine::GameObject* b = blurred.Get();
  if (!b) return;
  b->SetActive(running);
  if (running) b->transform().Rotate(axis * degrees);
}

}  // namespace models
