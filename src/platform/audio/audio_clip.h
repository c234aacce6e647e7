// AudioClip: a sound by name, with its length known up front and its
// samples made only when a device needs them (the null backend never does).
//
// The game ships no sound files: clips are synthesised from their names
// ("synth:click", "synth:menu-theme", …; AudioClips::Names() lists them).
// Clips are immutable and shared; scene fields name them by string.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/scene_io/field_codec.h"

namespace engine {

class AudioClip {
 public:
  // Makes mono samples in [-1, 1] at a sample rate.
  using Generator = std::function<std::vector<float>(int sampleRate)>;

  AudioClip(std::string name, double lengthSeconds, Generator generator);

  const std::string& name() const { return name_; }
  double length() const { return length_; }
  // Mono samples at `sampleRate`, made on first use and kept.
  const std::vector<float>& Samples(int sampleRate) const;

 private:
  std::string name_;
  double length_;
  Generator generator_;
  mutable std::mutex mutex_;
  mutable int rate_ = 0;
  mutable std::vector<float> samples_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClips {
 public:
  // The clip of that name, nullptr when the name is unknown.
  static AudioClipRef Find(std::string_view name);
  // Adds (or replaces) a clip under its name, e.g. a test's own sound.
  static void Add(AudioClipRef clip);
  // The known names, comma-separated, for messages.
  static std::string Names();
};

// A clip field is written as the clip's name; "" or null is no clip.
template <>
struct FieldCodec<AudioClipRef> {
  static std::string Read(const Value& v, AudioClipRef& out, ReadContext&);
  static Value Write(const AudioClipRef& clip);
};

}  // namespace engine
