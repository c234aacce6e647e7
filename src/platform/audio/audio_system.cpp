/*
 * Keeps the list of current voices, advances them once per frame and mirrors each change to the
 * backend under the same voice id. StartVoice adds an entry, FrameBegin removes it when its clip
 * has run out, and the stop methods remove it earlier. Lookups search the list by id, so the id of
 * an ended voice finds nothing and reads as not paused, at position 0.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/trace.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  for (const Voice& v : voices_) backend_->Stop(v.id);
}

AudioSystem& AudioSystem::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<AudioSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<AudioSystem>(engine));
}

bool AudioSystem::UseDevice(Engine& engine) {
  AudioSystem& audio = Of(engine);
  std::string error;
  std::unique_ptr<AudioBackend> device = OpenSdlMixerBackend(error);
  // The backend is replaced only once a device is open, so a failure leaves the present one in
  // use.
  if (!device) {
    Log::Warning("audio: no sound device could be opened (" + error + "); the game goes on without sound");
    return false;
  }
  audio.SetBackend(std::move(device));
  return true;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  // The old backend must hear the stops before the next line destroys it.
  for (const Voice& v : voices_) backend_->Stop(v.id);
  backend_ = std::move(backend);
  for (const Voice& v : voices_) {
    backend_->Start(v.id, *v.clip, v.loop, FinalVolume(v));
    // Start has no paused form, so a held voice is started and paused at once.
    if (v.paused) backend_->Pause(v.id);
  }
}

NullAudioBackend* AudioSystem::NullBackend() {
  return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void AudioSystem::SetListenerVolume(float volume) {
  if (!std::isfinite(volume)) return;
  listenerVolume_ = math::Clamp01(volume);
  Trace::Begin("audio").Str("op", "listenerVolume").Num("value", listenerVolume_).End();
  // Each voice is recomputed because the backend receives finished products, not separate factors.
  for (const Voice& v : voices_) backend_->SetVolume(v.id, FinalVolume(v));
}

float AudioSystem::FinalVolume(const Voice& v) const {
  const AudioSource* s = v.source.Get();
  // A source at 0.5 playing a one-shot at scale 0.8 under listener volume 0.5 gives 0.2. A voice
  // whose source is gone gets 0.
  return (s ? s->volume() : 0.0f) * v.scale * listenerVolume_;
}

const AudioSystem::Voice* AudioSystem::Find(int id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

int AudioSystem::StartVoice(AudioSource& source, const AudioClipRef& clip, bool loop, float volumeScale) {
  if (!clip) return 0;
  // Ids count up from 1, which leaves 0 free to mean "no voice"; a null clip uses up no id.
  Voice v{nextVoice_++, &source, clip};
  v.loop = loop;
  // Negative scales become 0 and non-finite ones 1. There is no upper limit here, so a scale of 2
  // can make up for a low source volume.
  v.scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  voices_.push_back(v);
  backend_->Start(v.id, *clip, loop, FinalVolume(v));
  return v.id;
}

void AudioSystem::StopVoice(int id) {
  for (auto it = voices_.begin(); it != voices_.end(); ++it) {
    if (it->id == id) {
      backend_->Stop(id);
      voices_.erase(it);
      return;
    }
  }
}

void AudioSystem::PauseVoicesOf(const AudioSource& source) {
  for (Voice& v : voices_) {
    // Voices already paused are skipped, so the backend gets one pause per actual change.
    if (v.source.RawUnchecked() == &source && !v.paused) {
      v.paused = true;
      backend_->Pause(v.id);
    }
  }
}

void AudioSystem::ResumeVoicesOf(const AudioSource& source) {
  for (Voice& v : voices_) {
    if (v.source.RawUnchecked() == &source && v.paused) {
      v.paused = false;
      backend_->Resume(v.id);
    }
  }
}

void AudioSystem::StopVoicesOf(const AudioSource& source) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.source.RawUnchecked() != &source) return false;
    // The backend is told before the entry goes, since the entry holds the id.
    backend_->Stop(v.id);
    return true;
  });
}

void AudioSystem::UpdateVolumesOf(const AudioSource& source) {
  for (const Voice& v : voices_)
    if (v.source.RawUnchecked() == &source) backend_->SetVolume(v.id, FinalVolume(v));
}

bool AudioSystem::IsPaused(int id) const {
  const Voice* v = Find(id);
  return v && v->paused;
}

double AudioSystem::PositionOf(int id) const {
  const Voice* v = Find(id);
  return v ? v->position : 0.0;
}

int AudioSystem::VoiceCountOf(const AudioSource& source) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [&](const Voice& v) { return v.source.RawUnchecked() == &source; }));
}

void AudioSystem::FrameBegin() {
  const double dt = engine_.time().UnscaledDeltaTime();
  // Returning true drops the voice from the list; each such path first stops it in the backend.
  std::erase_if(voices_, [&](Voice& v) {
    if (!v.source) {  // the source went without stopping (never enabled)
      backend_->Stop(v.id);
      return true;
    }
    // A paused voice keeps its position and cannot end.
    if (v.paused) return false;
    v.position += dt;
    const double length = v.clip->length();
    if (v.position < length) return false;
    // A looping clip of length 0 ends here like any other, since fmod by 0 would make the position
    // NaN.
    if (v.loop && length > 0) {
      // The remainder keeps the overshoot, even when a frame is longer than the clip: at length
      // 0.06, position 0.05 plus a frame of 0.1 gives 0.15, which wraps to 0.03.
      v.position = std::fmod(v.position, length);
      return false;
    }
    backend_->Stop(v.id);
    return true;
  });
}

}  // namespace engine
