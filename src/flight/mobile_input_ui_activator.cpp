/*
 * Keeps two lists of objects in opposite states according to one tilt flag. The start reads the
 * flag from the preferences, and the tilt events change it afterwards. Both handlers go through
 * UpdateUI, which also runs on play and then applies the stored flag without reading the
 * preference again.
 */
#include "flight/mobile_input_ui_activator.h"

#include "flight/controls_prefs.h"
#include "platform/scene_io/type_registry.h"
#include "ui/ui_events_publisher.h"

namespace Volant {

namespace {
void SetAll(const std::vector<engine::Ref<engine::GameObject>>& list, bool active) {
  // Empty references are skipped, so a gap in a list does not stop the entries after it.
  for (const auto& go : list)
    if (go) go->SetActive(active);
}
}  // namespace

void MobileInputUIActivator::OnStarted() {
  _subscriptions.Add(ControlsPrefs::OnTiltEnabledEvent,
                     SimpleAction::Of<&MobileInputUIActivator::HandleTiltEnabled>(this));
  _subscriptions.Add(ControlsPrefs::OnTiltDisabledEvent,
                     SimpleAction::Of<&MobileInputUIActivator::HandleTiltDisabled>(this));
  _isTiltUiMode = ControlsPrefs::IsTiltEnabled();
  UpdateUI();
  _subscriptions.Add(UIEventsPublisher::OnPlayEvent, SimpleAction::Of<&MobileInputUIActivator::UpdateUI>(this));
}

void MobileInputUIActivator::OnDisabled() {
  // The subscribed actions are bound to this object, so they are dropped here rather than left to
  // switch the interface for a disabled component.
  _subscriptions.Clear();
}

void MobileInputUIActivator::HandleTiltEnabled() {
  _isTiltUiMode = true;
  UpdateUI();
}

void MobileInputUIActivator::HandleTiltDisabled() {
  _isTiltUiMode = false;
  UpdateUI();
}

// Deactivate first, then activate: the two interfaces feed the same axis
// names, so the outgoing controls give their names up before the incoming
// ones register them.
void MobileInputUIActivator::UpdateUI() {
  if (_isTiltUiMode) {
    // An object placed in both lists ends up active, because activation comes second.
    SetAll(touchUIElements, false);
    SetAll(tiltUIElements, true);
  } else {
    SetAll(tiltUIElements, false);
    SetAll(touchUIElements, true);
  }
}

void MobileInputUIActivator::Reflect(engine::TypeBuilder<MobileInputUIActivator>& t) {
  t.Field("tiltUIElements", &MobileInputUIActivator::tiltUIElements);
  t.Field("touchUIElements", &MobileInputUIActivator::touchUIElements);
  t.ReadOnly("_isTiltUiMode", [](const MobileInputUIActivator& a) { return a._isTiltUiMode; });
  t.Operation("UpdateUI", &MobileInputUIActivator::UpdateUI);
}

}  // namespace Volant
