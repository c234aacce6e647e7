// AudioSystem: the engine system that plays audio sources' clips.
//
// Playback runs in virtual time: every voice (a source's clip, or a
// one-shot on it) advances by each frame's real (unscaled) duration, so a
// paused game does not pause its sounds, and a clip that does not loop ends
// when its length has passed. What the game observes (is a source playing,
// where is it) comes from this state alone; the backend only makes it heard.
// The listener volume (0..1, the master volume of all audio) scales every
// voice's volume.
//
// Backends: Of() gives the system with the null backend (headless runs and
// tests). UseDevice() switches to the sound device (SDL_mixer); when none
// can be opened it logs one warning and the game goes on silently on the
// null backend. Switching carries the playing voices over to the new backend.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine_system.h"
#include "platform/core/object.h"

namespace engine {

class Engine;
class AudioSource;
class NullAudioBackend;

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  // The engine's audio system, added with the null backend on first use.
  static AudioSystem& Of(Engine& engine);
  // Plays through the sound device from now on; false (after one warning)
  // when no device can be opened.
  static bool UseDevice(Engine& engine);

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }
  // The null backend's record, nullptr while a device plays.
  NullAudioBackend* NullBackend();

  float ListenerVolume() const { return listenerVolume_; }
  // Clamped to [0, 1]; traced as an "audio" line with op "listenerVolume".
  void SetListenerVolume(float volume);

  // Voices, for AudioSource. A voice id is never reused.
  int StartVoice(AudioSource& source, const AudioClipRef& clip, bool loop, float volumeScale);
  void StopVoice(int voice);
  void PauseVoicesOf(const AudioSource& source);
  void ResumeVoicesOf(const AudioSource& source);
  void StopVoicesOf(const AudioSource& source);
  void UpdateVolumesOf(const AudioSource& source);
  bool HasVoice(int voice) const { return Find(voice) != nullptr; }
  bool IsPaused(int voice) const;
  double PositionOf(int voice) const;
  int VoiceCountOf(const AudioSource& source) const;
  int VoiceCount() const { return static_cast<int>(voices_.size()); }

  void FrameBegin() override;

 private:
  struct Voice {
    int id;
    Ref<AudioSource> source;
    AudioClipRef clip;
    double position = 0;
    bool loop = false;
    bool paused = false;
    float scale = 1.0f;
  };
  const Voice* Find(int id) const;
  float FinalVolume(const Voice& v) const;

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  float listenerVolume_ = 1.0f;
  int nextVoice_ = 1;
};

}  // namespace engine
