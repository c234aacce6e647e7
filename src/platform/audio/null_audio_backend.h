// NullAudioBackend: plays nothing and records what it was asked to do, in
// order: the backend of headless runs and tests.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  struct Record {
    std::string op;  // "start", "pause", "resume", "stop"
    int voice;
    std::string clip;
  };

  const char* Name() const override { return "null"; }
  void Start(int voice, const AudioClip& clip, bool loop, float volume) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override { volumes_[voice] = volume; }

  const std::vector<Record>& Records() const { return records_; }
  // The last volume given to a voice (-1 when none).
  float VolumeOf(int voice) const;
  void ClearRecords() { records_.clear(); }

 private:
  std::vector<Record> records_;
  std::unordered_map<int, std::string> clips_;
  std::unordered_map<int, float> volumes_;
};

}  // namespace engine
