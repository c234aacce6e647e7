// Audio sources on the null backend: play, pause, resume, stop, one-shots,
// clip ends and loops in virtual time, volumes and the listener volume.
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/trace.h"
#include "platform/scene_io/json.h"
#include "support/engine_fixture.h"

namespace {

// Each test starts with a fresh source on an object called Music, with its clip set but not yet
// playing. If the clip lookup fails, the fatal assertion in SetUp keeps the test body from
// running.
class AudioSourceTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    source = Create("Music")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClips::Find("synth:menu-theme");  // 8 s
    ASSERT_NE(source->clip, nullptr);
  }
  engine::AudioSystem& Audio() { return engine::AudioSystem::Of(Engine()); }
  // Dereferences the null backend, so this is usable only while that backend is active; after a
  // switch to a sound device NullBackend() returns nullptr.
  engine::NullAudioBackend& Backend() { return *Audio().NullBackend(); }
  engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PauseHoldsResumeContinuesAndAStoppedSourceStaysSilent) {
  source->Play();
  RunFor(1.0);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.0f, 0.02f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // The position has to stay at 1.0 s through these two seconds, so that UnPause goes on from
  // there and half a second more gives 1.5 s.
  RunFor(2.0);
  EXPECT_NEAR(source->time(), 1.0f, 0.02f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  RunFor(0.5);
  EXPECT_NEAR(source->time(), 1.5f, 0.02f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  // Stop discards the position, so nothing is left to resume: the source stays silent and the
  // backend records no operation for this call.
  source->UnPause();
  RunFor(0.5);
  EXPECT_FALSE(source->isPlaying());
  // Play restarts from the beginning, also while playing.
  source->Play();
  RunFor(0.5);
  source->Play();
  // No time has passed since the second Play, hence the much tighter tolerance than in the checks
  // after RunFor.
  EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
  // Audio runs on real time: a frozen game does not hold it.
  Engine().time().SetTimeScale(0.0f);
  RunFor(1.0);
  EXPECT_NEAR(source->time(), 1.0f, 0.02f);
  std::vector<std::string> ops;
  for (const auto& r : Backend().Records()) ops.push_back(r.op);
  // A Play on a source that is already playing reaches the backend as a stop followed by a start.
  // That accounts for the last three entries: start, then stop and start for the restart.
  EXPECT_EQ(ops, (std::vector<std::string>{"start", "pause", "resume", "stop", "start", "stop", "start"}));
}

TEST_F(AudioSourceTest, ClipsEndAfterTheirLengthUnlessTheyLoop) {
  source->Play();
  // 7.9 s is just short of the 8 s clip and the further 0.2 s takes it to 8.1 s, so the end must
  // fall between the two checks and free the voice.
  RunFor(7.9);
  EXPECT_TRUE(source->isPlaying());
  RunFor(0.2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio().VoiceCount(), 0);
  source->loop = true;
  source->Play();
  RunFor(9.0);
  EXPECT_TRUE(source->isPlaying());
  // The position wraps at the clip length: 9.0 s played minus one pass of 8 s leaves 1.0 s.
  EXPECT_NEAR(source->time(), 1.0f, 0.05f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheSourcesPauseAndStop) {
  auto click = engine::AudioClips::Find("synth:click");    // 0.06 s
  auto beep = engine::AudioClips::Find("synth:fuel-low");  // 1.2 s
  source->PlayOneShot(beep);
  source->PlayOneShot(beep, 0.5f);
  source->PlayOneShot(click);
  EXPECT_EQ(source->VoiceCount(), 3);
  EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's clip
  // The 0.06 s click ends within this 0.1 s, while both beeps have 1.1 s left.
  RunFor(0.1);
  EXPECT_EQ(source->VoiceCount(), 2);  // the click is over
  source->Play();
  source->Pause();
  // Two seconds would outlast both beeps if Pause held only the clip. The count of three is the
  // two beeps plus the paused clip.
  RunFor(2.0);
  EXPECT_EQ(source->VoiceCount(), 3);  // held, with the clip
  source->UnPause();
  // The beeps need 1.1 s more, so both are over after 1.3 s, and the 8 s clip is the one voice
  // left.
  RunFor(1.3);
  EXPECT_EQ(source->VoiceCount(), 1);  // only the clip goes on
  source->PlayOneShot(beep);
  source->Stop();
  EXPECT_EQ(source->VoiceCount(), 0);
}

TEST_F(AudioSourceTest, VolumesMultiplyWithTheListenerVolume) {
  source->SetVolume(0.8f);
  source->Play();
  // The newest record belongs to the voice just started, so its id has to be read before the next
  // operation adds a record.
  int clipVoice = Backend().Records().back().voice;
  source->PlayOneShot(engine::AudioClips::Find("synth:fuel-low"), 0.5f);
  int shotVoice = Backend().Records().back().voice;
  EXPECT_FLOAT_EQ(Backend().VolumeOf(clipVoice), 0.8f);
  // A one-shot's own scale multiplies with the source volume: 0.8 * 0.5 = 0.4. The listener volume
  // of 0.5 below then halves both voices, to 0.4 and 0.2.
  EXPECT_FLOAT_EQ(Backend().VolumeOf(shotVoice), 0.4f);
  Audio().SetListenerVolume(0.5f);
  EXPECT_FLOAT_EQ(Backend().VolumeOf(clipVoice), 0.4f);
  EXPECT_FLOAT_EQ(Backend().VolumeOf(shotVoice), 0.2f);
  source->SetVolume(1.5f);  // clamped
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  // The source volume is limited to 1.0 before the listener volume applies: 1.0 * 0.5 = 0.5.
  EXPECT_FLOAT_EQ(Backend().VolumeOf(clipVoice), 0.5f);
  Audio().SetListenerVolume(-2.0f);
  EXPECT_FLOAT_EQ(Audio().ListenerVolume(), 0.0f);
  EXPECT_FLOAT_EQ(Backend().VolumeOf(clipVoice), 0.0f);
  Audio().SetListenerVolume(1.0f);
  // Passing through zero loses nothing, because the one-shot keeps its own scale: source 1.0 *
  // scale 0.5 * listener 1.0 = 0.5.
  EXPECT_FLOAT_EQ(Backend().VolumeOf(shotVoice), 0.5f);
}

TEST_F(AudioSourceTest, DisabledSourcesStopAndRefuseToPlay) {
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Logged("audio: cannot play on 'Music'"));
  // The object goes inactive before the component is enabled again, so here the inactive object
  // alone is what refuses the one-shot.
  source->gameObject().SetActive(false);
  source->SetEnabled(true);
  source->PlayOneShot(engine::AudioClips::Find("synth:click"));
  EXPECT_EQ(source->VoiceCount(), 0);
  // playOnAwake starts the clip each time the source is enabled.
  source->playOnAwake = true;
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, EveryOperationIsTraced) {
  const std::string path = ::testing::TempDir() + "audio_trace.jsonl";
  ASSERT_TRUE(engine::Trace::Open(path));
  source->Play();
  source->Pause();
  source->UnPause();
  source->PlayOneShot(engine::AudioClips::Find("synth:click"));
  source->Stop();
  source->UnPause();
  // The trace is closed before it is read back, so that the file is complete.
  engine::Trace::Close();
  std::ifstream in(path);
  std::vector<std::string> got;
  for (std::string line; std::getline(in, line);) {
    engine::Value v;
    std::string err;
    ASSERT_TRUE(engine::ParseJson(line, "trace", v, err)) << err;
    // The trace may hold records of other kinds; only the audio ones are compared.
    if (v.Find("k")->AsString() != "audio") continue;
    got.push_back(v.Find("object")->AsString() + " " + v.Find("op")->AsString() + " " + v.Find("clip")->AsString() +
                  (v.Find("playing")->AsBool() ? " playing" : " silent"));
  }
  std::remove(path.c_str());
  // Requests are traced even when they change nothing: the last unpause follows a stop and is
  // written as silent. A one-shot names its own clip, the other operations name the source's clip.
  EXPECT_EQ(got,
            (std::vector<std::string>{"Music play synth:menu-theme playing", "Music pause synth:menu-theme silent",
                                      "Music unpause synth:menu-theme playing", "Music oneshot synth:click playing",
                                      "Music stop synth:menu-theme silent", "Music unpause synth:menu-theme silent"}));
}

}  // namespace
