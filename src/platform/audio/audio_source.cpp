/*
 * Turns a source's operations into calls on the engine's AudioSystem, which holds the playing
 * voices. Starting a sound goes through AudioSystem::Of, which adds the system if needed; the
 * other paths use it only if it exists. The source remembers one voice id, that of its clip, with
 * 0 for none; the id can outlive the voice, so isPlaying asks the system about it.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/trace.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {
// Active by its own flag and its parents' (true also while a scene wakes up
// and the lifecycle has not reached the object yet).
bool ActiveByFlags(const GameObject& go) {
  // The walk starts at the object itself, so one cleared flag there or on any ancestor is enough
  // to refuse.
  for (const Transform* t = &go.transform(); t; t = t->Parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}
}  // namespace

// May be null, since this lookup does not add the system; callers check.
AudioSystem* AudioSource::System() const {
  return engine().GetSystem<AudioSystem>();
}

// NaN and infinities leave the old volume in place; 1.5 becomes 1.
void AudioSource::SetVolume(float v) {
  if (!std::isfinite(v)) return;
  volume_ = math::Clamp01(v);
  if (AudioSystem* audio = System()) audio->UpdateVolumesOf(*this);
}

bool AudioSource::CanPlay(const char* op) {
  if (enabled() && ActiveByFlags(gameObject()) && !IsDestroying()) return true;
  Log::Warning(std::string("audio: cannot ") + op + " on '" + gameObject().Path() +
               "': the source is disabled or its object is inactive");
  return false;
}

// Called after the operation, so "playing" reports its result.
void AudioSource::TraceOp(const char* op, const AudioClipRef& c) const {
  if (!Trace::Enabled()) return;
  Trace::Begin("audio")
      .Str("object", gameObject().Path())
      .Str("op", op)
      .Str("clip", c ? std::string_view(c->name()) : std::string_view())
      .Bool("playing", isPlaying())
      .End();
}

// The old voice must end before its id is overwritten, or it would play on beside the new one.
// With no clip set, Play just silences the old one.
void AudioSource::Play() {
  if (!CanPlay("play")) return;
  AudioSystem& audio = AudioSystem::Of(engine());
  if (voice_) audio.StopVoice(voice_);
  voice_ = clip ? audio.StartVoice(*this, clip, loop, 1.0f) : 0;
  TraceOp("play", clip);
}

void AudioSource::Pause() {
  if (AudioSystem* audio = System()) audio->PauseVoicesOf(*this);
  TraceOp("pause", clip);
}

void AudioSource::UnPause() {
  if (AudioSystem* audio = System()) audio->ResumeVoicesOf(*this);
  TraceOp("unpause", clip);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = System()) audio->StopVoicesOf(*this);
  voice_ = 0;
  TraceOp("stop", clip);
}

// The new voice's id is dropped, so a later Play does not cut the one-shot; Stop still reaches it
// through the source.
void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot || !CanPlay("play a one-shot")) return;
  AudioSystem::Of(engine()).StartVoice(*this, oneShot, false, volumeScale);
  TraceOp("oneshot", oneShot);
}

void AudioSource::PlayOneShotNamed(std::string name) {
  AudioClipRef c = AudioClips::Find(name);
  if (!c) {
    Log::Error("audio: unknown audio clip '" + name + "' (known: " + AudioClips::Names() + ")");
    return;
  }
  PlayOneShot(c);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* audio = voice_ ? System() : nullptr;
  return audio && audio->HasVoice(voice_) && !audio->IsPaused(voice_);
}

float AudioSource::time() const {
  const AudioSystem* audio = voice_ ? System() : nullptr;
  return audio ? static_cast<float>(audio->PositionOf(voice_)) : 0.0f;
}

int AudioSource::VoiceCount() const {
  const AudioSystem* audio = System();
  return audio ? audio->VoiceCountOf(*this) : 0;
}

void AudioSource::OnEnabled() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisabled() {
  // An idle source skips Stop and so writes no "stop" trace line.
  if (VoiceCount() > 0) Stop();
  voice_ = 0;
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip);
  // Goes through SetVolume so that values set by name are clamped and reach the playing voices
  // too.
  t.Property<float>(
      "volume", [](const AudioSource& s) { return s.volume(); }, [](AudioSource& s, float v) { s.SetVolume(v); });
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.ReadOnly("isPlaying", &AudioSource::isPlaying);
  t.ReadOnly("time", &AudioSource::time);
  t.Operation("Play", &AudioSource::Play);
  t.Operation("Pause", &AudioSource::Pause);
  t.Operation("UnPause", &AudioSource::UnPause);
  t.Operation("Stop", &AudioSource::Stop);
  t.Operation("PlayOneShot", &AudioSource::PlayOneShotNamed);
}

}  // namespace engine
