// FlightHud: the in-flight read-outs beside the plane's own speed label and
// the fuel gauge, drawn from the scene's FlightRecord every frame:
// `ringsText` "3/8" (rings passed of the course), `pickupsText` "2/6",
// `timeText` the flight time ("1:05.3"), `fuelText` the fuel left in whole
// per cent of a tank (pickups can fill it past full; it reads 100 % then).
// `lowFuelWarning` is shown while the tank holds less than
// FuelController::LOW_FUEL_PERCENT after take-off and is not yet empty; a
// CanvasGroup on it blinks (alpha 1 / 0.35) with a period of `blinkPeriod`
// seconds of real time, so it still reads while time is slowed. Any label
// left unset is skipped.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Text;
}  // namespace engine

namespace Volant {

class FlightRecord;

class FlightHud : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> speedLabel;
  engine::Ref<engine::Text> ringsText;
  engine::Ref<engine::Text> pickupsText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> fuelText;
  engine::Ref<engine::GameObject> lowFuelWarning;
  float blinkPeriod = 0.8f;

  bool LowFuelShown() const { return lowFuel_; }

  static void Reflect(engine::TypeBuilder<FlightHud>& t);

 protected:
  void OnLoaded() override;
  void OnFrame() override;

 private:
  engine::Ref<FlightRecord> record_;
  bool lowFuel_ = false;
};

}  // namespace Volant
