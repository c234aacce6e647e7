/*
 * Passes the propeller pair to the shared swap step each frame, scaling the angle by frame time: a
 * 0.02 s frame turns the disc 20 degrees.
 */
#include "flight/models/plane.h"

#include "flight/models/propeller_swap.h"
#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

void Plane::OnFrame() {
  models::SwapPropeller(prop, propBlured, engenOn, engine::Vector3::Right(), PROP_SPEED * engine().time().DeltaTime());
}

void Plane::Reflect(engine::TypeBuilder<Plane>& t) {
  t.Field("prop", &Plane::prop);
  t.Field("propBlured", &Plane::propBlured);
  t.Field("engenOn", &Plane::engenOn);
}
