/*
 * Checks how the control switches are loaded from the preference store, what they write back, and
 * which events a tilt write raises. The fixture resets them around each test, so the stored values
 * a test wants must be set before its first call to a switch. A listener component counts the tilt
 * events, and whether it subscribes before or after the load decides if the load's own event is
 * counted.
 */
#include "flight/controls_prefs.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

struct TiltListener : engine::Behaviour {
  int on = 0, off = 0;
  void On() { ++on; }
  void Off() { ++off; }
  void Listen() {
    ControlsPrefs::OnTiltEnabledEvent += SimpleAction::Of<&TiltListener::On>(this);
    ControlsPrefs::OnTiltDisabledEvent += SimpleAction::Of<&TiltListener::Off>(this);
  }
  // The events are static and outlive the component, so its handlers must be removed before it
  // goes.
  void OnDestroyed() override {
    ControlsPrefs::OnTiltEnabledEvent -= SimpleAction::Of<&TiltListener::On>(this);
    ControlsPrefs::OnTiltDisabledEvent -= SimpleAction::Of<&TiltListener::Off>(this);
  }
};

class ControlsPrefsTest : public test::EngineFixture {
 protected:
  void SetUp() override { ControlsPrefs::ResetForNewStore(); }
  void TearDown() override {
    EngineFixture::TearDown();
    ControlsPrefs::ResetForNewStore();
  }
};

TEST_F(ControlsPrefsTest, FirstRunWritesTheFourDefaults) {
  auto* l = Create("L")->AddComponent<TiltListener>();
  l->Listen();
  EXPECT_TRUE(ControlsPrefs::IsRollEnabled());
  EXPECT_FALSE(ControlsPrefs::IsMouseEnabled());
  EXPECT_TRUE(ControlsPrefs::IsTiltEnabled());
  EXPECT_FALSE(ControlsPrefs::IsInversePitch());
  EXPECT_EQ(Prefs().All(), (std::map<std::string, int>{{"FlightControls_InversePitch", 0},
                                                       {"FlightControls_MouseEnabled", 0},
                                                       {"FlightControls_RollEnabled", 1},
                                                       {"FlightControls_TiltEnabled", 1}}));
  // One save for each default written.
  EXPECT_EQ(Prefs().SaveCount(), 4);
  EXPECT_EQ(l->on, 1);
}

// A stored 2 reads as false and is written back as 0. The fallback of -1 tells a written 0 from a
// key that is still absent.
TEST_F(ControlsPrefsTest, StoredValuesOnlyOneCountsAsTrueAndMissingKeysBecomeZero) {
  Prefs().SetInt("FlightControls_RollEnabled", 2);
  Prefs().SetInt("FlightControls_TiltEnabled", 1);
  EXPECT_FALSE(ControlsPrefs::IsRollEnabled());
  EXPECT_TRUE(ControlsPrefs::IsTiltEnabled());
  EXPECT_FALSE(ControlsPrefs::IsMouseEnabled());
  EXPECT_EQ(Prefs().GetInt("FlightControls_RollEnabled", -1), 0);
  EXPECT_EQ(Prefs().GetInt("FlightControls_MouseEnabled", -1), 0);
  EXPECT_EQ(Prefs().GetInt("FlightControls_InversePitch", -1), 0);
}

TEST_F(ControlsPrefsTest, EveryTiltWriteRaisesItsEventEvenWithoutChange) {
  // A first-run load raises the enabled event itself, which could add to the single one expected
  // below.
  ControlsPrefs::IsTiltEnabled();  // load first
  auto* l = Create("L")->AddComponent<TiltListener>();
  l->Listen();
  ControlsPrefs::IsTiltEnabled(false);
  ControlsPrefs::IsTiltEnabled(false);
  ControlsPrefs::IsTiltEnabled(true);
  EXPECT_EQ(l->off, 2);
  EXPECT_EQ(l->on, 1);
  EXPECT_EQ(Prefs().GetInt("FlightControls_TiltEnabled"), 1);
}

}  // namespace
