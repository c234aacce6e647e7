// AudioBackend: where the audio system's voices are heard. The audio
// system keeps all playback state (positions, pauses, ends) in virtual time
// itself, so what the game observes never depends on the backend; a backend
// only mirrors the voices' starts, pauses, resumptions, stops and final
// volumes (source volume × one-shot scale × listener volume).
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  virtual void Start(int voice, const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
};

// The sound device through SDL_mixer. nullptr, with the reason in `error`,
// when no device can be opened (or the build has no SDL_mixer).
std::unique_ptr<AudioBackend> OpenSdlMixerBackend(std::string& error);

}  // namespace engine
