/*
 * Drives the shared propeller swap about the y axis with a negative speed and exposes the wheel
 * fields to scene data.
 */
#include "flight/models/spitfire.h"

#include "flight/models/propeller_swap.h"
#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

void Spitfire::OnFrame() {
  // A 0.02 s frame gives -1000 * 0.02 = -20 degrees.
  models::SwapPropeller(prop, propBlured, engenOn, engine::Vector3::Up(), PROP_SPEED * engine().time().DeltaTime());
}

void Spitfire::Reflect(engine::TypeBuilder<Spitfire>& t) {
  t.Field("prop", &Spitfire::prop);
  t.Field("propBlured", &Spitfire::propBlured);
  t.Field("engenOn", &Spitfire::engenOn);
  t.Field("LeftWheel", &Spitfire::LeftWheel);
  t.Field("RightWheel", &Spitfire::RightWheel);
  t.Field("wheelsUp", &Spitfire::wheelsUp);
}
