/*
 * Copies the flight record's figures into text labels each frame and works the low-fuel warning
 * from them. The record is looked up until found, and until then a frame leaves the labels and the
 * warning as they were. The speed label takes another path: it is handed over at load to the plane
 * controller.
 */
#include "ui/flight_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flight/aeroplane/aeroplane_controller.h"
#include "outcome/fuel_controller.h"
#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui/flight_record.h"
#include "ui/level_progress.h"

namespace Volant {

namespace {
void ShowCount(engine::Text* label, int count, int total) {
  if (!label) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d/%d", count, total);
  label->SetText(buf);
}
}  // namespace

void FlightHud::OnLoaded() {
  // A speedText already set on the plane is kept.
  if (!speedLabel) return;
  // The plane loads before the display in the level scenes, and neither has run a step yet.
  if (auto* plane = engine().FindFirst<Aeroplane::AeroplaneController>(true); plane && !plane->speedText)
    plane->speedText = speedLabel;
}

void FlightHud::OnFrame() {
  engine::Engine& e = engine();
  if (!record_) record_ = e.FindFirst<FlightRecord>();
  if (!record_) return;
  const FlightRecord& r = *record_;
  ShowCount(ringsText.Get(), r.RingsPassed(), r.RingsTotal());
  ShowCount(pickupsText.Get(), r.PickupsCollected(), r.PickupsTotal());
  if (engine::Text* t = timeText.Get()) {
    char buf[32];
    LevelProgress::FormatTime(r.Elapsed(), buf, sizeof buf);
    t->SetText(buf);
  }
  if (engine::Text* t = fuelText.Get()) {
    char buf[16];
    // Clamping comes before rounding: 1.25 reads 100%, 0.296 reads 30%, and 0.004 reads 0% though
    // some fuel remains.
    std::snprintf(buf, sizeof buf, "%d%%", static_cast<int>(std::lround(std::clamp(r.Fuel(), 0.0f, 1.0f) * 100.0f)));
    t->SetText(buf);
  }
  lowFuel_ = r.TookOff() && !r.CourseFlown() && r.Fuel() > 0 && r.Fuel() < FuelController::LOW_FUEL_PERCENT;
  if (engine::GameObject* w = lowFuelWarning.Get()) {
    // A period of 0.05 s or less falls back to 0.8 s; a zero period would make fmod return NaN. At
    // 0.8 s the warning is bright for 0.52 s and dim for 0.28 s.
    const double period = blinkPeriod > 0.05f ? blinkPeriod : 0.8;
    const bool lit = std::fmod(e.time().RealTime(), period) < period * 0.65;
    if (w->activeSelf() != lowFuel_) w->SetActive(lowFuel_);
    if (engine::CanvasGroup* g = w->GetComponent<engine::CanvasGroup>()) g->SetAlpha(lit ? 1.0f : 0.35f);
  }
}

void FlightHud::Reflect(engine::TypeBuilder<FlightHud>& t) {
  t.Field("speedLabel", &FlightHud::speedLabel)
      .Field("ringsText", &FlightHud::ringsText)
      .Field("pickupsText", &FlightHud::pickupsText)
      .Field("timeText", &FlightHud::timeText)
      .Field("fuelText", &FlightHud::fuelText)
      .Field("lowFuelWarning", &FlightHud::lowFuelWarning)
      .Field("blinkPeriod", &FlightHud::blinkPeriod)
      .ReadOnly("lowFuel", [](const FlightHud& h) { return h.lowFuel_; });
}

}  // namespace Volant
