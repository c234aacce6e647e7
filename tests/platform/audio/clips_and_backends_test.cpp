// Synthesised clips, the clip field, and the sound-device backend's fallback.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/audio/synth.h"
#include "platform/scene_io/type_registry.h"
#include "support/engine_fixture.h"

namespace {

class ClipsTest : public test::EngineFixture {};

TEST_F(ClipsTest, SynthClipsHaveTheirLengthAreAudibleAndRepeatable) {
  for (const engine::SynthClip& s : engine::SynthClips()) {
    engine::AudioClipRef clip = engine::AudioClips::Find(s.name);
    ASSERT_NE(clip, nullptr) << s.name;
    const std::vector<float>& samples = clip->Samples(8000);
    // At 8000 samples per second the tolerance of 1e-3 s allows a difference of about 8 samples.
    EXPECT_NEAR(static_cast<double>(samples.size()) / 8000.0, clip->length(), 1e-3) << s.name;
    float peak = 0;
    double energy = 0;
    for (float x : samples) {
      peak = std::fmax(peak, std::fabs(x));
      energy += static_cast<double>(x) * x;
    }
    EXPECT_LE(peak, 0.9f + 1e-6f) << s.name;
    // The root mean square is a measure of loudness over the whole clip, so a clip that is silent
    // but for one short peak would not pass as audible.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.02) << s.name;
    // Exact equality is intended: a generator must depend on the sample rate alone, not on
    // unseeded noise or on state left by an earlier call.
    EXPECT_EQ(s.generate(8000), samples) << s.name;
  }
  // The two themes differ in character: the flight theme is driven by kick
  // and bass, so far more of its energy lies below 150 Hz.
  auto lowShare = [](const std::vector<float>& v) {
    // Smoothing factor of a one-pole low-pass filter with its cutoff at 150 Hz: 1 - exp(-0.118) is
    // about 0.11 at 8000 samples per second.
    const double a = 1.0 - std::exp(-2.0 * 3.141592653589793 * 150.0 / 8000.0);
    double y = 0, low = 0, all = 0;
    for (float x : v) {
      // The filter output moves about 11% of the way to each new sample, so slow waves pass and
      // fast ones average out. Its squared sum is therefore the energy in the bass.
      y += a * (x - y);
      low += y * y;
      all += static_cast<double>(x) * x;
    }
    // Dividing by the total energy makes the two themes comparable whatever their loudness or
    // length. The clip must not be silent, or this would divide by zero.
    return low / all;
  };
  double flight = lowShare(engine::AudioClips::Find("synth:flight-theme")->Samples(8000));
  double menu = lowShare(engine::AudioClips::Find("synth:menu-theme")->Samples(8000));
  EXPECT_GT(flight, 1.5 * menu) << flight << " vs " << menu;
}

// Reading a field needs a context for looking up scene objects. Clips are found by name, so one
// that resolves nothing is enough here.
class NullContext : public engine::ReadContext {
 public:
  engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
};

TEST_F(ClipsTest, ClipFieldsNameKnownClips) {
  engine::RegisterAudioTypes(engine::TypeRegistry::Instance());
  NullContext ctx;
  engine::AudioClipRef clip;
  EXPECT_EQ(engine::FieldCodec<engine::AudioClipRef>::Read(engine::Value("synth:click"), clip, ctx), "");
  EXPECT_EQ(clip->name(), "synth:click");
  // Read hands a problem back as text instead of throwing, and that text lists the known clips so
  // that a wrong name in a scene can be corrected.
  std::string err = engine::FieldCodec<engine::AudioClipRef>::Read(engine::Value("boom.wav"), clip, ctx);
  EXPECT_NE(err.find("unknown audio clip 'boom.wav' (known: synth:click"), std::string::npos) << err;
  EXPECT_EQ(engine::FieldCodec<engine::AudioClipRef>::Read(engine::Value(""), clip, ctx), "");
  EXPECT_EQ(clip, nullptr);
  EXPECT_NE(engine::FieldCodec<engine::AudioClipRef>::Read(engine::Value(3), clip, ctx), "");
}

// SDL picks its audio driver from the environment, so both the working
// device path and the failing one can be exercised without sound hardware.
TEST_F(ClipsTest, DeviceBackendPlaysOrFallsBackSilentlyWithOneWarning) {
  auto* source = Create("Music")->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClips::Find("synth:click");

  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // A failed switch must leave the audio system usable: it reports false, logs one problem and
  // stays on the null backend, where the source can still play.
  EXPECT_FALSE(engine::AudioSystem::UseDevice(Engine()));
  int warnings = 0;
  // Each match adds one, since a true comparison counts as 1.
  for (const auto& p : Problems()) warnings += p.find("audio: no sound device could be opened") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_NE(engine::AudioSystem::Of(Engine()).NullBackend(), nullptr);
  source->Play();
  EXPECT_TRUE(source->isPlaying());  // playback state goes on, silently

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (engine::AudioSystem::UseDevice(Engine())) {
    EXPECT_STREQ(engine::AudioSystem::Of(Engine()).Backend().Name(), "sdl_mixer");
    EXPECT_EQ(engine::AudioSystem::Of(Engine()).NullBackend(), nullptr);
    // No time passes between Play and the switch, so the 0.06 s click is still going and has to be
    // handed to the new backend.
    EXPECT_TRUE(source->isPlaying());  // carried over to the device
    source->SetVolume(0.3f);
    source->Pause();
    source->UnPause();
    // 0.1 s is longer than the whole click, so after the pause and resume it must have ended on
    // the device as well.
    RunFor(0.1);
    EXPECT_FALSE(source->isPlaying());
  } else {
    GTEST_SKIP() << "SDL has no dummy audio driver here";
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
