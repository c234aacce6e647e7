/*
 * Runs a pickup through three states held in flags: waiting, shrinking after the player's entry,
 * and inert. OnFrame animates according to these flags, OnTriggerEnter moves the pickup from the
 * first state to the second, and a delayed DestroyNow moves it to the third. The bloom is shared
 * with the rest of the scene, so the pickup notes its intensity at start and returns it there
 * after the flash.
 */
#include "outcome/pickup_sphere.h"

#include "common/tags.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/physics/collider.h"
#include "platform/render/image_effects.h"
#include "platform/scene_io/type_registry.h"
#include "world/boid_master.h"

namespace Volant {

using engine::math::Lerp;

void PickupSphere::OnStarted() {
  _bloom = engine().FindFirst<engine::Bloom>();
  if (_bloom) _bloomInitValue = _bloom->intensity;
  engine::Random& random = engine().random();
  // A random start orientation makes the rings of different pickups spin about different axes.
  transform().SetLocalRotation(random.Rotation());
}

void PickupSphere::OnFrame() {
  // The rings are gone by now, and the scale and bloom must no longer be touched.
  if (_isDestroyed) return;
  float dt = engine().time().DeltaTime();
  // Degrees for this frame: 150 per second at a 0.02 s frame gives 3.
  float angle = ringRotationSpeed * dt;
  if (ring1) ring1->transform().Rotate({angle, 0, 0});
  if (ring2) ring2->transform().Rotate({0, angle, 0});
  engine::Vector3 scale = transform().LocalScale();
  // The limit is tested before the step, so the scale can end up to one step above maxScale.
  if (growingEnabled && scale.x < maxScale) {
    float step = growthSpeed * dt;
    scale = scale + engine::Vector3{step, step, step};
    transform().SetLocalScale(scale);
  }
  if (_isTweeningOut) {
    // At a 0.02 s frame t is 0.1, so a tenth of the remaining size goes each frame.
    float t = 5.0f * dt;
    transform().SetLocalScale({Lerp(scale.x, 0, t), Lerp(scale.y, 0, t), Lerp(scale.z, 0, t)});
    if (_bloom) _bloom->intensity = Lerp(_bloom->intensity, _bloomInitValue, t);
  }
}

void PickupSphere::OnTriggerEnter(engine::Collider& other) {
  if (_activated) return;
  if (!other.gameObject().CompareTag(Tags::Player)) return;
  // Set before the event is raised, so a second player collider, or a listener that causes another
  // entry, cannot collect the pickup again.
  _activated = true;
  OnCollectEvent.Raise();
  if (engine::AudioSource* sound = gameObject().GetComponentInParent<engine::AudioSource>()) sound->Play();
  _isTweeningOut = true;
  if (_bloom) _bloom->intensity = 0.5f;
  if (BoidMaster* flock = gameObject().GetComponentInParent<BoidMaster>()) flock->neighborDistance = 250.0f;
  // The delay gives the shrinking time to finish: at rate 5, well under 1 % of the size is left
  // after one second.
  CallLater(1.0f, [this] { DestroyNow(); });
}

void PickupSphere::DestroyNow() {
  // The easing in OnFrame merely approaches the start value, so it is set exactly here.
  if (_bloom) _bloom->intensity = _bloomInitValue;
  for (engine::Ref<engine::GameObject>* visual : {&sphere, &ring1, &ring2})
    if (*visual) engine().Destroy(visual->Get());
  _isDestroyed = true;
}

void PickupSphere::TweenBloom(float value) {
  if (engine::Bloom* bloom = engine().FindFirst<engine::Bloom>()) bloom->intensity = value;
}

void PickupSphere::Reflect(engine::TypeBuilder<PickupSphere>& t) {
  t.Field("growthSpeed", &PickupSphere::growthSpeed)
      .Field("maxScale", &PickupSphere::maxScale)
      .Field("ringRotationSpeed", &PickupSphere::ringRotationSpeed)
      .Field("ring1", &PickupSphere::ring1)
      .Field("ring2", &PickupSphere::ring2)
      .Field("sphere", &PickupSphere::sphere)
      .ReadOnly("_activated", [](const PickupSphere& p) { return p._activated; })
      .ReadOnly("_isTweeningOut", [](const PickupSphere& p) { return p._isTweeningOut; })
      .ReadOnly("_isDestroyed", [](const PickupSphere& p) { return p._isDestroyed; })
      .ReadOnly("_bloomInitValue", [](const PickupSphere& p) { return p._bloomInitValue; })
      .Operation("TweenBloom", &PickupSphere::TweenBloom);
}

}  // namespace Volant
