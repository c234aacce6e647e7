// PreferenceSaver on a real engine: what the frame changed is on disk at the
// frame's end, and a focus loss saves.
#include "platform/prefs/preference_saver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/component.h"
#include "platform/prefs/preference_store.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Writes `value` under "level" in its frame step of frame `atFrame`.
class LevelWriter : public engine::Behaviour {
 public:
  int atFrame = -1;
  int value = 0;
  int frames = 0;
  void OnFrame() override {
    if (frames++ == atFrame) engine().prefs()->SetInt("level", value);
  }
};

class PreferenceSaverTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/volant-saver-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    store_ = std::make_unique<engine::PreferenceStore>(dir_);
    store_->Load();
    Engine().SetPrefs(store_.get());
    engine::PreferenceSaver::Install(Engine());
  }
  void TearDown() override {
    EngineFixture::TearDown();
    fs::remove_all(dir_);
  }
  int OnDisk(int missing = -1) const {
    engine::PreferenceStore reader(dir_);
    reader.Load();
    return reader.GetInt("level", missing);
  }
  std::string dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

TEST_F(PreferenceSaverTest, AChangeReachesTheDiskAtTheEndOfItsFrameAndAQuietFrameSavesNothing) {
  auto* writer = Create("writer")->AddComponent<LevelWriter>();
  writer->atFrame = 3;
  writer->value = 4;
  Step(3);
  EXPECT_EQ(OnDisk(), -1);
  EXPECT_EQ(store_->SaveCount(), 0);
  Step(1);
  EXPECT_EQ(OnDisk(), 4) << "the frame that wrote it saved it";
  EXPECT_EQ(store_->SaveCount(), 1);
  Step(30);
  EXPECT_EQ(store_->SaveCount(), 1) << "no change, no save";
  // Writing the value it already has is no change either.
  store_->SetInt("level", 4);
  Step(1);
  EXPECT_EQ(store_->SaveCount(), 1);
  // The saver is installed once.
  EXPECT_EQ(&engine::PreferenceSaver::Install(Engine()), Engine().GetSystem<engine::PreferenceSaver>());
}

TEST_F(PreferenceSaverTest, LosingFocusSavesOnceEvenWhenNothingChanged) {
  store_->SetInt("level", 2);
  Step(1);
  ASSERT_EQ(OnDisk(), 2);
  fs::remove(dir_ + "/prefs.json");  // what a save brings back
  Engine().SetFocus(false);
  Step(1);
  EXPECT_EQ(OnDisk(), 2);
  const int saves = store_->SaveCount();
  Step(10);
  Engine().SetFocus(true);
  Step(10);
  EXPECT_EQ(store_->SaveCount(), saves) << "one save per focus loss";
}

}  // namespace
