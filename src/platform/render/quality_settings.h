// QualitySettings: the player's graphics choices, kept in the preference
// store under "quality-shadows" and "quality-effects" (1 on, 0 off) and
// "quality-resolution" (the scene's resolution in percent: 100, 75 or 50;
// 0, a missing key or any other value is Auto, the driver's default) and
// applied to RenderQuality. Without a stored choice the driver's defaults
// hold (RenderQuality::DefaultsFor). The optional toggles are set to the
// choices when the component starts; their onValueChanged calls SetShadows /
// SetEffects, and each resolution toggle calls ChooseResolution with its own
// percent (the four act as one choice: the chosen one shows on, the others
// off, and pressing the chosen one keeps it).
//
// Where the platform scales the resolution itself
// (RenderQuality::kPlatformScalesResolution, the web page) the stored
// percent is kept but not applied: the choice reads Auto and its other
// toggles are not interactable.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/toggle.h"

namespace engine {

template <typename T>
class TypeBuilder;

class QualitySettings : public Behaviour {
 public:
  static constexpr const char* kShadowsKey = "quality-shadows";
  static constexpr const char* kEffectsKey = "quality-effects";
  static constexpr const char* kResolutionKey = "quality-resolution";

  Ref<Toggle> shadowsToggle;
  Ref<Toggle> effectsToggle;
  Ref<Toggle> resolutionAutoToggle;
  Ref<Toggle> resolution100Toggle;
  Ref<Toggle> resolution75Toggle;
  Ref<Toggle> resolution50Toggle;

  void SetShadows(bool on);
  void SetEffects(bool on);
  // 100, 75 or 50 percent; anything else is Auto.
  void ChooseResolution(int percent);

  // The stored percent as a choice: 100, 75, 50, or 0 for Auto.
  static int ResolutionChoice(int stored);

  static void Reflect(TypeBuilder<QualitySettings>& t);

 protected:
  void OnStarted() override;

 private:
  void Store(const char* key, int value);
  void ApplyResolution(int choice);
  void ShowResolution(int choice);
};

}  // namespace engine
