// CanvasGroup: a switchboard for a whole UI subtree.
//
// - alpha (0..1) multiplies the opacity of every graphic below the group,
//   nested groups multiplying in turn;
// - interactable off makes every control below it refuse pointer input and
//   report itself not interactable;
// - blocksRaycasts off lets pointer rays pass through every graphic below it.
// A group with ignoreParentGroups stops the walk up: the groups above it have
// no say over its subtree. The alpha is clamped to [0, 1] on every write.
#pragma once

#include "platform/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;

class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float value);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Product of the alphas of the enabled groups on `go` and above it.
  static float EffectiveAlpha(const GameObject& go);
  // False when an enabled group on `go` or above it is not interactable.
  static bool AllowsInteraction(const GameObject& go);
  // False when an enabled group on `go` or above it does not block raycasts.
  static bool AllowsRaycasts(const GameObject& go);

  static void Reflect(TypeBuilder<CanvasGroup>& t);

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
