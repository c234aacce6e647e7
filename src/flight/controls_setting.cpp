/*
 * Keeps the settings toggles and ControlsPrefs in step in both directions. Handlers write a switch
 * and then refresh every toggle from the stored values, while the tilt events bring in writes made
 * elsewhere. The refresh is silent, so it can't set off the handlers again.
 */
#include "flight/controls_setting.h"

#include "common/simple_action.h"
#include "flight/controls_prefs.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void ControlsSetting::OnStarted() {
  // Mouse is tested before roll because both switches are on in mouse mode; roll only tells
  // classic from casual once mouse is off.
  engine::Toggle* desktop = ControlsPrefs::IsMouseEnabled()  ? mouseControls.Get()
                            : ControlsPrefs::IsRollEnabled() ? classicControls.Get()
                                                             : casualControls.Get();
  if (desktop) desktop->SetIsOn(true);
  if (inversePitchStandalone) inversePitchStandalone->SetIsOn(ControlsPrefs::IsInversePitch());
  engine::Toggle* phone = ControlsPrefs::IsTiltEnabled() ? tiltControls.Get() : touchControls.Get();
  if (phone) phone->SetIsOn(true);
  if (inversePitchMobile) inversePitchMobile->SetIsOn(ControlsPrefs::IsInversePitch());
  // The calls above set only the chosen toggle of each group, so this also switches the others
  // off.
  ShowStored();
}

void ControlsSetting::OnEnabled() {
  _subscriptions.Add(ControlsPrefs::OnTiltEnabledEvent, SimpleAction::Of<&ControlsSetting::ShowStored>(this));
  _subscriptions.Add(ControlsPrefs::OnTiltDisabledEvent, SimpleAction::Of<&ControlsSetting::ShowStored>(this));
  // Before the start OnStarted does the first fill. On a later enabling this catches up with
  // changes made while the tilt events were unsubscribed.
  if (HasStarted()) ShowStored();
}

void ControlsSetting::OnDisabled() {
  _subscriptions.Clear();
}

namespace {
void Show(const engine::Ref<engine::Toggle>& toggle, bool on) {
  // A notifying set would run the handlers bound to the toggle, which write the switches and come
  // back to ShowStored.
  if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
}
}  // namespace

void ControlsSetting::ShowStored() {
  const bool mouse = ControlsPrefs::IsMouseEnabled();
  const bool roll = ControlsPrefs::IsRollEnabled();
  Show(mouseControls, mouse);
  // Mouse on shows mouse whatever roll says; mouse off with roll on shows classic, and both off
  // shows casual.
  Show(classicControls, !mouse && roll);
  Show(casualControls, !mouse && !roll);
  Show(inversePitchStandalone, ControlsPrefs::IsInversePitch());
  const bool tilt = ControlsPrefs::IsTiltEnabled();
  Show(tiltControls, tilt);
  Show(touchControls, !tilt);
  Show(inversePitchMobile, ControlsPrefs::IsInversePitch());
}

void ControlsSetting::OnRollEnabledChanged(bool activated) {
  ControlsPrefs::IsRollEnabled(activated);
  ShowStored();
}

void ControlsSetting::OnMouseEnabledChanged(bool activated) {
  ControlsPrefs::IsMouseEnabled(activated);
  // Only switching mouse on touches roll. Switching it off leaves roll on, so classic shows until
  // the roll handler says otherwise.
  if (activated) ControlsPrefs::IsRollEnabled(true);
  ShowStored();
}

void ControlsSetting::OnInversePitchChanged(bool activated) {
  // Both pages share this one switch, so the refresh carries the change to the other page's
  // toggle.
  ControlsPrefs::IsInversePitch(activated);
  ShowStored();
}

void ControlsSetting::OnTiltEnabledChanged(bool activated) {
  ControlsPrefs::IsTiltEnabled(activated);  // its event shows the store again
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
