// The graphics choices on the controls card: what the store holds is what
// the renderer uses and what the toggles show, the four resolution toggles
// act as one choice, and a stored value that is no choice reads as Auto.
#include "platform/render/quality_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/render_quality.h"
#include "platform/ui/toggle.h"
#include "support/engine_fixture.h"

namespace {

// Checks that the stored resolution choice, the renderer's global quality settings and the four
// resolution toggles agree. Make wires toggles to a settings component and steps the engine; tests
// then press toggles or preset the store and compare all three through Prefs,
// RenderQuality::Current and Shown. Because the quality settings are global, the fixture saves
// them before each test and restores them afterwards. A value meant to be read at startup has to
// be in the store before Make runs.
class QualitySettingsTest : public test::EngineFixture {
 protected:
  void SetUp() override { saved_ = engine::RenderQuality::Current(); }
  void TearDown() override {
    engine::RenderQuality::Current() = saved_;
    EngineFixture::TearDown();
  }

  // The settings component with its six toggles, started.
  void Make() {
    auto* go = Create("Settings");
    settings = go->AddComponent<engine::QualitySettings>();
    auto toggle = [&](const char* name) {
      auto* t = Create(name, &go->transform())->AddComponent<engine::Toggle>();
      auto choose = [this, t](int percent) {
        // The listener ignores the new value, so switching a toggle off also calls
        // ChooseResolution with its percentage. It reads settings through this when it fires, so
        // after another Make it reaches the newer component.
        t->onValueChanged.AddListener([this, percent](const engine::Value&) { settings->ChooseResolution(percent); });
      };
      // As a std::string the name is compared by text; comparing the char pointers would compare
      // addresses. Shadows and Effects match none of the names and get no listener here.
      const std::string n = name;
      if (n == "Auto") choose(0);
      if (n == "100") choose(100);
      if (n == "75") choose(75);
      if (n == "50") choose(50);
      return t;
    };
    settings->shadowsToggle = toggle("Shadows");
    settings->effectsToggle = toggle("Effects");
    automatic = toggle("Auto");
    full = toggle("100");
    threeQuarters = toggle("75");
    half = toggle("50");
    settings->resolutionAutoToggle = automatic;
    settings->resolution100Toggle = full;
    settings->resolution75Toggle = threeQuarters;
    settings->resolution50Toggle = half;
    // Runs only after every toggle is assigned, so the component starts with its references in
    // place.
    Step();
  }

  // A press on a toggle, as its click flips it.
  static void Press(engine::Toggle* t) { t->SetIsOn(!t->isOn()); }

  // One digit per toggle in the order Auto, 100, 75, 50, so "0010" means only 75 is on. Two lit
  // toggles or none would show as well.
  std::string Shown() const {
    std::string s;
    for (const engine::Toggle* t : {automatic, full, threeQuarters, half}) s += t->isOn() ? '1' : '0';
    return s;
  }

  engine::QualitySettings* settings = nullptr;
  engine::Toggle *automatic = nullptr, *full = nullptr, *threeQuarters = nullptr, *half = nullptr;

 private:
  engine::RenderQuality saved_;
};

TEST_F(QualitySettingsTest, AStoredChoiceIsAppliedAndShownAndAnythingElseIsAuto) {
  struct Case {
    int stored;  // -1: no key
    bool automatic;
    float scale;
    const char* shown;
  } cases[] = {
      {-1, true, 1.0f, "1000"},  {0, true, 1.0f, "1000"},  {100, false, 1.0f, "0100"}, {75, false, 0.75f, "0010"},
      {50, false, 0.5f, "0001"}, {60, true, 1.0f, "1000"}, {-5, true, 1.0f, "1000"},   {1000, true, 1.0f, "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored);
    // Clears what the previous case left in the global, so the result comes from this case's
    // stored value.
    engine::RenderQuality::Current() = {};
    Prefs().DeleteAll();
    if (c.stored != -1) Prefs().SetInt(engine::QualitySettings::kResolutionKey, c.stored);
    Make();
    const engine::RenderQuality& q = engine::RenderQuality::Current();
    EXPECT_EQ(q.resolutionAuto, c.automatic);
    // The scale is compared only for a fixed choice; under Auto the table's 1.0 goes unchecked.
    if (!c.automatic) {
      EXPECT_FLOAT_EQ(q.resolutionScale, c.scale);
    }
    EXPECT_EQ(Shown(), c.shown);
    // Each pass makes a new component, so the old one is deactivated first.
    settings->gameObject().SetActive(false);
  }
}

TEST_F(QualitySettingsTest, TheResolutionTogglesActAsOneChoiceKeptInTheStore) {
  Make();
  ASSERT_EQ(Shown(), "1000");
  Press(half);
  EXPECT_EQ(Shown(), "0001");
  EXPECT_EQ(Prefs().GetInt(engine::QualitySettings::kResolutionKey, -1), 50);
  EXPECT_FALSE(engine::RenderQuality::Current().resolutionAuto);
  EXPECT_FLOAT_EQ(engine::RenderQuality::Current().resolutionScale, 0.5f);
  // The press flips 50 off, and its listener chooses 50 again, which must light it once more.
  Press(half);  // pressing the chosen one keeps it
  EXPECT_EQ(Shown(), "0001");
  EXPECT_EQ(Prefs().GetInt(engine::QualitySettings::kResolutionKey, -1), 50);
  Press(threeQuarters);
  EXPECT_EQ(Shown(), "0010");
  EXPECT_FLOAT_EQ(engine::RenderQuality::Current().resolutionScale, 0.75f);
  Press(automatic);
  EXPECT_EQ(Shown(), "1000");
  // Auto is stored as 0, and the fallback of -1 tells that apart from a missing key.
  EXPECT_EQ(Prefs().GetInt(engine::QualitySettings::kResolutionKey, -1), 0);
  EXPECT_TRUE(engine::RenderQuality::Current().resolutionAuto);
  // The other graphics switches keep their own keys.
  settings->SetShadows(false);
  EXPECT_EQ(Prefs().GetInt(engine::QualitySettings::kShadowsKey, -1), 0);
  EXPECT_EQ(Prefs().GetInt(engine::QualitySettings::kResolutionKey, -1), 0);
}

}  // namespace
