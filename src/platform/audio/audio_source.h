// AudioSource: plays a clip (and one-shots) from an object.
//
//   Play()        starts `clip` from its beginning (restarting it if it plays)
//   Pause()       holds the clip, and the source's one-shots, where they are
//   UnPause()     continues what Pause held; a stopped source stays silent
//   Stop()        ends the clip and the one-shots; position back to 0
//   PlayOneShot() plays a clip once on top of whatever the source plays,
//                 overlapping other one-shots; volumeScale multiplies volume
// isPlaying() tells whether the source's clip plays (not paused, not ended,
// not stopped); one-shots do not count. Volume is clamped to [0, 1] and
// applies at once to everything the source plays. A source plays while its
// component is switched on and its object is active by its own and its
// parents' flags (also while the scene is still waking up); elsewhere a
// play is refused with a warning. Disabling the source stops it; with
// playOnAwake it starts its clip each time it is enabled. Every operation is
// traced as an "audio" line (object, op, clip, playing afterwards).
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;
class AudioSystem;

class AudioSource final : public Behaviour {
 public:
  AudioClipRef clip;
  bool loop = false;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float v);

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);

  bool isPlaying() const;
  // Seconds into the clip (0 when stopped).
  float time() const;
  // Voices the source has now: its clip (playing or paused) and one-shots.
  int VoiceCount() const;

  static void Reflect(TypeBuilder<AudioSource>& t);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool CanPlay(const char* op);
  AudioSystem* System() const;
  void TraceOp(const char* op, const AudioClipRef& c) const;
  // Registered form of PlayOneShot: a clip by name.
  void PlayOneShotNamed(std::string name);

  float volume_ = 1.0f;
  int voice_ = 0;
};

}  // namespace engine
