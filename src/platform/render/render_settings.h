// RenderSettings: a scene's look: the sky gradient drawn behind everything,
// the ambient light, the distance fog and the clouds. The renderer uses the first active
// one in the loaded scenes; without one it uses these defaults.
//
// Fog is exponential-squared: a surface at distance d keeps
// exp(-(fogDensity · d)²) of its own colour and takes the rest from
// fogColor. A density of 0 turns fog off.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace engine {

class Engine;
template <typename T>
class TypeBuilder;

// The values themselves, with the look of a scene that sets none.
struct RenderLook {
  Color skyTopColor{0.25f, 0.5f, 0.85f};
  Color skyHorizonColor{0.75f, 0.85f, 0.95f};
  Color groundColor{0.35f, 0.4f, 0.45f};  // the sky below the horizon
  Color ambientColor{0.4f, 0.42f, 0.48f};
  Color fogColor{0.75f, 0.85f, 0.95f};
  float fogDensity = 0.002f;
  float cloudCover = 0.0f;  // 0 a clear sky .. 1 overcast
  Color cloudColor{1.0f, 1.0f, 1.0f};
};

class RenderSettings : public Behaviour, public RenderLook {
 public:
  // The settings in force: the first active one, else nullptr (use defaults).
  static const RenderSettings* Find(Engine& engine);
  // The look in force: the first active settings, else the defaults.
  static RenderLook Current(Engine& engine);
  static void Reflect(TypeBuilder<RenderSettings>& t);
};

}  // namespace engine
