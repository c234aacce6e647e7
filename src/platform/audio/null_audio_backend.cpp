/*
 * Logs each start, pause, resume and stop with the clip's name, which is remembered from Start
 * because the later calls carry just the voice id. Volume changes are kept apart and add no
 * record.
 */
#include "platform/audio/null_audio_backend.h"

namespace engine {

void NullAudioBackend::Start(int voice, const AudioClip& clip, bool /*loop*/, float volume) {
  clips_[voice] = clip.name();
  volumes_[voice] = volume;
  records_.push_back({"start", voice, clip.name()});
}

void NullAudioBackend::Pause(int voice) {
  records_.push_back({"pause", voice, clips_[voice]});
}
void NullAudioBackend::Resume(int voice) {
  records_.push_back({"resume", voice, clips_[voice]});
}

void NullAudioBackend::Stop(int voice) {
  records_.push_back({"stop", voice, clips_[voice]});
  // The volume entry stays, so VolumeOf still answers after a stop.
  clips_.erase(voice);
}

float NullAudioBackend::VolumeOf(int voice) const {
  auto it = volumes_.find(voice);
  return it == volumes_.end() ? -1.0f : it->second;
}

}  // namespace engine
