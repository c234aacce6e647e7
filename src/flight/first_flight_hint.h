// FirstFlightHint: a short hint beside an on-screen control ("Drag to
// steer", "Slide up for power") shown until the player first uses that
// control, then never again. On the hint's own object: at start it hides
// itself when its preference key is already set; while shown, once the
// virtual axis `axisName` reads beyond `threshold` it stores 1 under
// `prefKey` (saved at once) and hides itself.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace Volant {

class FirstFlightHint : public engine::Behaviour {
 public:
  std::string prefKey;
  std::string axisName;
  float threshold = 0.3f;

  static void Reflect(engine::TypeBuilder<FirstFlightHint>& t);

 protected:
  void OnStarted() override;
  void OnFrame() override;
};

}  // namespace Volant
