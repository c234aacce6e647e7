// Renderer: the part of a game object that the renderer draws. Its enable
// switch shows or hides the drawing without touching the object (a propeller
// swaps its solid model for a blurred disc this way); an inactive object draws
// nothing either.
//
// The material is a base colour (alpha below 1 draws blended, after the
// opaque geometry), an emission colour added unlit on top (bright emission is
// what the camera's bloom picks up) and an optional generated texture by name
// (see texture_library.h); an unknown texture name draws untextured.
#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Renderer : public Behaviour {
 public:
  Color color = Color::White();
  Color emission = Color::Black();
  std::string texture;

  // Registers the material fields on a derived renderer type.
  template <typename T>
  static void ReflectMaterial(TypeBuilder<T>& t);
  static void Reflect(TypeBuilder<Renderer>& t);
};

template <typename T>
void Renderer::ReflectMaterial(TypeBuilder<T>& t) {
  t.Field("color", &Renderer::color);
  t.Field("emission", &Renderer::emission);
  t.Field("texture", &Renderer::texture);
}

}  // namespace engine
