/*
 * Turns contacts with tagged rings into a chime, a count and a screen flash. The contact handler
 * plays the sounds at once and loads a countdown; the frame handler runs it down and derives the
 * flash's opacity from what is left.
 */
#include "flight/ring_pass_feedback.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/physics/collider.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/image.h"

namespace Volant {

namespace {
constexpr const char* kCheckPointTag = "CheckPoint";
}

void RingPassFeedback::OnStarted() {
  // An image already set wins over the name lookup. Whichever is used, it is then hidden until the
  // first ring.
  if (!flash && !flashName.empty())
    if (engine::GameObject* go = engine().FindObject(flashName)) flash = go->GetComponent<engine::Image>();
  SetFlash(0.0f);
}

void RingPassFeedback::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& ring = other.gameObject();
  // Repeated contacts with the same ring count once. Only the latest id is kept, so coming back to
  // a ring after taking another counts again.
  if (!ring.CompareTag(kCheckPointTag) || ring.InstanceId() == _lastCheckpoint) return;
  _lastCheckpoint = ring.InstanceId();
  ++_passed;
  int place = ring.transform().SiblingIndex();
  engine::Transform* course = ring.transform().Parent();
  // The place is the sibling index, so the order of the course's children decides it: of 10
  // children, index 9 is last. A ring without a parent is never last.
  bool last = course && place == course->ChildCount() - 1;
  // With 16 chimes, place 0 gives 1 and place 20 gives 21, clamped to 16. The inner max keeps the
  // upper bound at 1 or more, since std::clamp is undefined when it lies below the lower bound.
  _lastChime = chimePrefix + std::to_string(std::clamp(place + 1, 1, std::max(1, chimeCount)));
  if (engine::AudioSource* source = audioSource.Get()) {
    if (engine::AudioClipRef chime = engine::AudioClips::Find(_lastChime)) source->PlayOneShot(chime);
    if (last && levelCompleteSound) source->PlayOneShot(levelCompleteSound);
  }
  _flashLeft = flashSeconds;
  SetFlash(flashAlpha);
  engine::Trace::Begin("feedback")
      .Str("op", "ring")
      .Int("ring", place)
      .Str("chime", _lastChime)
      .Bool("last", last)
      .End();
}

void RingPassFeedback::OnFrame() {
  if (_flashLeft <= 0) return;
  // Unscaled time keeps the fade running while game time stands still. With the defaults, 0.1 s
  // left gives 0.35 × 0.25 = 0.0875.
  _flashLeft = std::max(0.0f, _flashLeft - engine().time().UnscaledDeltaTime());
  SetFlash(flashSeconds > 0 ? flashAlpha * (_flashLeft / flashSeconds) : 0.0f);
}

void RingPassFeedback::SetFlash(float alpha) {
  if (engine::Image* image = flash.Get()) {
    engine::Color c = image->color;
    c.a = alpha;
    image->color = c;
    image->SetEnabled(alpha > 0.0f);
  }
}

void RingPassFeedback::Reflect(engine::TypeBuilder<RingPassFeedback>& t) {
  t.Field("audioSource", &RingPassFeedback::audioSource);
  t.Field("chimePrefix", &RingPassFeedback::chimePrefix);
  t.Field("chimeCount", &RingPassFeedback::chimeCount);
  t.Field("levelCompleteSound", &RingPassFeedback::levelCompleteSound);
  t.Field("flash", &RingPassFeedback::flash);
  t.Field("flashName", &RingPassFeedback::flashName);
  t.Field("flashAlpha", &RingPassFeedback::flashAlpha);
  t.Field("flashSeconds", &RingPassFeedback::flashSeconds);
  t.ReadOnly("ringsPassed", [](const RingPassFeedback& f) { return f.RingsPassed(); });
  t.ReadOnly("lastChime", [](const RingPassFeedback& f) { return f.LastChime(); });
}

}  // namespace Volant
