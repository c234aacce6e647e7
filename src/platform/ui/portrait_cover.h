// PortraitCover: shows its `card` (a full-screen "turn the phone" card that
// catches every press) while the screen is taller than wide, and hides it
// otherwise. The game's layouts are made for landscape; in portrait the card
// says so instead of showing a squeezed menu. While the card shows it holds
// game time (a TimeHold): nothing runs behind a card the player cannot see
// past, on a phone held upright or in a desktop window taller than wide.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace engine {

template <typename T>
class TypeBuilder;

class PortraitCover : public Behaviour, public TimeHold {
 public:
  Ref<GameObject> card;

  // Taller than wide by more than a square's rounding.
  static bool IsPortrait(Vector2 screen) { return screen.y > screen.x * 1.05f; }

  // The card is shown.
  bool HoldsTime() const override;

  static void Reflect(TypeBuilder<PortraitCover>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnStarted() override { Apply(); }
  void OnFrame() override { Apply(); }

 private:
  void Apply();
};

}  // namespace engine
