// QualitySettings: the player's graphics choices, kept in the preference
// store under "quality-shadows" and "quality-effects" (1 on, 0 off) and
// applied to RenderQuality. Without a stored choice the driver's defaults
// hold (RenderQuality::DefaultsFor). The optional
// toggles are set to the choices when the component starts; their
// onValueChanged calls SetShadows / SetEffects.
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

  Ref<Toggle> shadowsToggle;
  Ref<Toggle> effectsToggle;

  void SetShadows(bool on);
  void SetEffects(bool on);

  static void Reflect(TypeBuilder<QualitySettings>& t);

 protected:
  void OnStarted() override;

 private:
  void Store(const char* key, bool on);
};

}  // namespace engine
