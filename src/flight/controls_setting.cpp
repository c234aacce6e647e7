/*
 * Carries the control switches between the settings toggles and ControlsPrefs in both directions.
 * At the start the stored values decide which toggles are turned on; later each handler passes a
 * toggle's new state to the matching setter, which saves it at once.
 */
#include "flight/controls_setting.h"

#include "flight/controls_prefs.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void ControlsSetting::OnStarted() {
  // Mouse is tested first because choosing it also turns roll on, so a roll test in front would
  // show classic instead. Mouse off with roll on gives classic, and both off gives casual.
  engine::Toggle* desktop = ControlsPrefs::IsMouseEnabled()  ? mouseControls.Get()
                            : ControlsPrefs::IsRollEnabled() ? classicControls.Get()
                                                             : casualControls.Get();
  // Only the chosen toggle is touched; the others keep the state they had.
  if (desktop) desktop->SetIsOn(true);
  if (inversePitchStandalone) inversePitchStandalone->SetIsOn(ControlsPrefs::IsInversePitch());
  engine::Toggle* phone = ControlsPrefs::IsTiltEnabled() ? tiltControls.Get() : touchControls.Get();
  if (phone) phone->SetIsOn(true);
  if (inversePitchMobile) inversePitchMobile->SetIsOn(ControlsPrefs::IsInversePitch());
}

void ControlsSetting::OnRollEnabledChanged(bool activated) {
  ControlsPrefs::IsRollEnabled(activated);
}

void ControlsSetting::OnMouseEnabledChanged(bool activated) {
  ControlsPrefs::IsMouseEnabled(activated);
  // Turning the mouse off writes nothing to roll, which stays on until OnRollEnabledChanged clears
  // it.
  if (activated) ControlsPrefs::IsRollEnabled(true);
}

void ControlsSetting::OnInversePitchChanged(bool activated) {
  ControlsPrefs::IsInversePitch(activated);
}

void ControlsSetting::OnTiltEnabledChanged(bool activated) {
  // The setter raises an event for either value, which is how MobileInputUIActivator learns to
  // swap its elements.
  ControlsPrefs::IsTiltEnabled(activated);
}

void ControlsSetting::Reflect(engine::TypeBuilder<ControlsSetting>& t) {
  t.Field("classicControls", &ControlsSetting::classicControls);
  t.Field("mouseControls", &ControlsSetting::mouseControls);
  t.Field("casualControls", &ControlsSetting::casualControls);
  t.Field("inversePitchStandalone", &ControlsSetting::inversePitchStandalone);
  t.Field("touchControls", &ControlsSetting::touchControls);
  t.Field("tiltControls", &ControlsSetting::tiltControls);
  t.Field("inversePitchMobile", &ControlsSetting::inversePitchMobile);
  t.Operation("OnRollEnabledChanged", &ControlsSetting::OnRollEnabledChanged);
  t.Operation("OnMouseEnabledChanged", &ControlsSetting::OnMouseEnabledChanged);
  t.Operation("OnInversePitchChanged", &ControlsSetting::OnInversePitchChanged);
  t.Operation("OnTiltEnabledChanged", &ControlsSetting::OnTiltEnabledChanged);
}

}  // namespace Volant
