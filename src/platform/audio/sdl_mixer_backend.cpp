// The SDL_mixer backend: each voice plays on a mixer channel; clips become
// chunks in the device's format on first use.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

// The header and the library come in the same package, which the build
// links when it finds it.
#if __has_include(<SDL_mixer.h>)
#define VOLANT_HAVE_SDL_MIXER 1
#include <SDL.h>
#include <SDL_mixer.h>
#else
#define VOLANT_HAVE_SDL_MIXER 0
#endif

namespace engine {

#if VOLANT_HAVE_SDL_MIXER

namespace {

class SdlMixerBackend : public AudioBackend {
 public:
  SdlMixerBackend(int rate, int channels) : rate_(rate), channels_(channels) { Mix_AllocateChannels(32); }
  ~SdlMixerBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* Name() const override { return "sdl_mixer"; }

  void Start(int voice, const AudioClip& clip, bool loop, float volume) override {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this voice stays silent
    Mix_Volume(channel, ToMixer(volume));
    voices_[voice] = {channel, chunk};
  }
  void Pause(int voice) override {
    if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
  }
  void Resume(int voice) override {
    if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
  }
  void Stop(int voice) override {
    if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
    voices_.erase(voice);
  }
  void SetVolume(int voice, float volume) override {
    if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMixer(volume));
  }

 private:
  struct Chunk {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int channel;
    Mix_Chunk* chunk;
  };

  static int ToMixer(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

  // The voice's channel while it still plays this voice's chunk (a channel
  // freed by a finished clip may already carry another voice).
  int Channel(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    return Mix_GetChunk(it->second.channel) == it->second.chunk ? it->second.channel : -1;
  }

  Mix_Chunk* ChunkOf(const AudioClip& clip) {
    auto it = chunks_.find(clip.name());
    if (it != chunks_.end()) return it->second.chunk;
    const std::vector<float>& mono = clip.Samples(rate_);
    Chunk c;
    c.pcm.reserve(mono.size() * static_cast<std::size_t>(channels_));
    for (float s : mono) {
      auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
      for (int k = 0; k < channels_; ++k) c.pcm.push_back(v);
    }
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                static_cast<Uint32>(c.pcm.size() * sizeof(std::int16_t)));
    Mix_Chunk* chunk = c.chunk;
    chunks_.emplace(clip.name(), std::move(c));  // the vector's buffer moves with it
    return chunk;
  }

  int rate_;
  int channels_;
  std::unordered_map<std::string, Chunk> chunks_;
  std::unordered_map<int, Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlMixerBackend(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) {
    error = "the device does not take 16-bit samples";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<SdlMixerBackend>(rate, channels);
}

#else

std::unique_ptr<AudioBackend> OpenSdlMixerBackend(std::string& error) {
  error = "this build has no SDL_mixer";
  return nullptr;
}

#endif

}  // namespace engine
