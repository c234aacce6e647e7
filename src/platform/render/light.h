// Light: a directional light (the sun) shining along its object's forward
// axis. The renderer lights the scene with the first active, enabled light;
// without one it uses a soft default sun from above.
#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Light : public Behaviour {
 public:
  // Only "directional" is drawn; other kinds are reported once and ignored.
  std::string type = "directional";
  Color color = Color::White();
  float intensity = 1.0f;

  static void Reflect(TypeBuilder<Light>& t);

 protected:
  void OnLoaded() override;
};

}  // namespace engine
