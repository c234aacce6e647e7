// RingPassFeedback: what the player hears and sees as the plane flies
// through a ring of the course. On the plane, playing on `audioSource` (a
// source of its own, so the plane's source keeps to knocks and resets): each
// time the plane enters a checkpoint volume (tag "CheckPoint", once per
// checkpoint, as the course counts them) it plays the chime of that ring's
// place in the course (`chimePrefix` + its number from 1, so the pitch rises
// along the course; past the last chime the highest one repeats), flashes
// the optional full-screen `flash` image up to `flashAlpha` and fades it out
// over `flashSeconds` of real time, and after the course's last ring also
// plays `levelCompleteSound`. It must come before the plane's PlayerHandler,
// which hides the ring it takes (a hidden ring sends no more contacts).
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
template <typename T>
class TypeBuilder;
class AudioSource;
class Image;
}  // namespace engine

namespace Volant {

class RingPassFeedback : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  std::string chimePrefix = "synth:ring-";
  int chimeCount = 16;
  engine::AudioClipRef levelCompleteSound;
  engine::Ref<engine::Image> flash;
  // Without `flash`, the image on the scene object of this name, found at start (optional).
  std::string flashName = "RingFlash";
  float flashAlpha = 0.35f;
  float flashSeconds = 0.4f;

  // Rings taken in this flight, and the chime of the last one.
  int RingsPassed() const { return _passed; }
  const std::string& LastChime() const { return _lastChime; }

  static void Reflect(engine::TypeBuilder<RingPassFeedback>& t);

 protected:
  void OnStarted() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnFrame() override;

 private:
  void SetFlash(float alpha);

  std::uint64_t _lastCheckpoint = 0;
  int _passed = 0;
  std::string _lastChime;
  float _flashLeft = 0;
};

}  // namespace Volant
