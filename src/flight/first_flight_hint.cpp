/*
 * The preference store is the link between flights: the start reads the flag that an earlier use
 * of the control wrote, so both must go by the same key.
 */
#include "flight/first_flight_hint.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/type_registry.h"

namespace Volant {

void FirstFlightHint::OnStarted() {
  engine::PreferenceStore* prefs = engine().prefs();
  // Without a key or a store the hint starts visible and can still hide later, but nothing is
  // remembered.
  if (!prefKey.empty() && prefs && prefs->GetInt(prefKey, 0) != 0) gameObject().SetActive(false);
}

void FirstFlightHint::OnFrame() {
  if (axisName.empty()) return;
  // The absolute value lets either direction count: with the default 0.3, a reading of -0.5 passes
  // and exactly 0.3 does not.
  if (std::fabs(engine::InputSystem::Of(engine()).GetAxis(axisName)) <= threshold) return;
  if (engine::PreferenceStore* prefs = engine().prefs(); prefs && !prefKey.empty()) {
    prefs->SetInt(prefKey, 1);
    prefs->Save();
  }
  gameObject().SetActive(false);
}

void FirstFlightHint::Reflect(engine::TypeBuilder<FirstFlightHint>& t) {
  t.Field("prefKey", &FirstFlightHint::prefKey);
  t.Field("axisName", &FirstFlightHint::axisName);
  t.Field("threshold", &FirstFlightHint::threshold);
}

}  // namespace Volant
