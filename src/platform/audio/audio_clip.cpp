/*
 * Keeps one process-wide table of sounds, filled from the synth list on first use, and turns names
 * into shared clips and back. An entry costs little until a device asks for samples; the generator
 * then runs and the clip caches the result. Scene fields go through the same lookup, so a clip
 * added at run time can be named there too.
 */
#include "platform/audio/audio_clip.h"

#include <map>

#include "platform/audio/synth.h"

namespace engine {

AudioClip::AudioClip(std::string name, double lengthSeconds, Generator generator)
    : name_(std::move(name)), length_(lengthSeconds), generator_(std::move(generator)) {}

const std::vector<float>& AudioClip::Samples(int sampleRate) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // rate_ starts at 0, so the first request generates. One rate is kept: asking for another
  // replaces the samples.
  if (rate_ != sampleRate) {
    samples_ = generator_ ? generator_(sampleRate) : std::vector<float>{};
    rate_ = sampleRate;
  }
  return samples_;
}

namespace {

std::map<std::string, AudioClipRef, std::less<>>& Library() {
  static std::map<std::string, AudioClipRef, std::less<>> clips = [] {
    std::map<std::string, AudioClipRef, std::less<>> m;
    for (const SynthClip& s : SynthClips())
      m.emplace(s.name, std::make_shared<AudioClip>(s.name, s.lengthSeconds, s.generate));
    return m;
  }();
  return clips;
}

}  // namespace

AudioClipRef AudioClips::Find(std::string_view name) {
  auto& lib = Library();
  auto it = lib.find(name);
  return it == lib.end() ? nullptr : it->second;
}

void AudioClips::Add(AudioClipRef clip) {
  // std::move is just a cast, so the name is still readable for the key; the assignment empties
  // the pointer.
  if (clip) Library()[clip->name()] = std::move(clip);
}

std::string AudioClips::Names() {
  std::string out;
  for (const auto& [name, clip] : Library()) out += (out.empty() ? "" : ", ") + name;
  return out;
}

std::string FieldCodec<AudioClipRef>::Read(const Value& v, AudioClipRef& out, ReadContext&) {
  if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
    out = nullptr;
    return {};
  }
  if (!v.IsString()) return codec_detail::Expected("clip name", v);
  AudioClipRef clip = AudioClips::Find(v.AsString());
  // Both error returns leave `out` as it was.
  if (!clip) return "unknown audio clip '" + v.AsString() + "' (known: " + AudioClips::Names() + ")";
  out = std::move(clip);
  return {};
}

Value FieldCodec<AudioClipRef>::Write(const AudioClipRef& clip) {
  return clip ? Value(clip->name()) : Value();
}

}  // namespace engine
