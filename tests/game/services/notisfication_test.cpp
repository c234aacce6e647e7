// Notisfication: initialises the notification service at its first start,
// asks for one reminder per loss of focus, and cancels pending reminders when
// the player comes back.
#include "services/notisfication.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene_io/build_settings.h"
#include "platform/sdk/notification_simulator.h"
#include "support/engine_fixture.h"

namespace {

// Drives focus changes by hand and looks at what the notification simulator holds or has shown.
// The simulator asks the fixture for the time, so a test moves hours ahead by adding to wallClock_
// and needs no frames for it. SetUp only creates the component; the first Step() starts it, which
// is why the tests step before they change the focus.
class NotisficationTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    engine::BuildSettings::Set(engine::Value::MakeObject({{"displayTitle", engine::Value("Volant Test")}}));
    // The lambda captures the fixture, so later changes to wallClock_ are seen by the simulator.
    sim_ = Engine().AddSystem(std::make_unique<engine::NotificationSimulator>("", [this] { return wallClock_; }));
    Create("Services")->AddComponent<Notisfication>();
  }
  void TearDown() override {
    // The build settings are static and outlive the test; resetting them keeps this title out of
    // the next one.
    engine::BuildSettings::Set(engine::Value::MakeObject());
    EngineFixture::TearDown();
  }
  double wallClock_ = 5000;
  engine::NotificationSimulator* sim_ = nullptr;
};

TEST_F(NotisficationTest, InitialisesTheServiceAtItsFirstStart) {
  EXPECT_FALSE(sim_->IsInitialized());
  Step();
  EXPECT_TRUE(sim_->IsInitialized());
}

TEST_F(NotisficationTest, LosingFocusTwiceAsksForTwoReminders) {
  Step();
  Engine().SetFocus(false);
  wallClock_ += 30;
  Engine().SetFocus(false);
  const auto& pending = sim_->PendingNotifications();
  ASSERT_EQ(pending.size(), 2u);
  for (const auto& p : pending) {
    EXPECT_EQ(p.notification.title, "Volant Test");
    EXPECT_EQ(p.notification.text, "Come Fly in the air get relaxed.");
    EXPECT_DOUBLE_EQ(p.notification.delaySeconds, 5 * 3600.0);
    EXPECT_EQ(p.notification.smallIcon, "icon");
    EXPECT_EQ(p.notification.largeIcon, "");
    EXPECT_EQ(p.notification.customData, "");
  }
  // The delay counts from each loss of focus: 5000 + 18000 = 23000 for the first and 23030 for the
  // second.
  EXPECT_DOUBLE_EQ(pending[0].fireAt, 5000 + 5 * 3600.0);
  EXPECT_DOUBLE_EQ(pending[1].fireAt, 5030 + 5 * 3600.0);
}

TEST_F(NotisficationTest, RegainingFocusCancelsThePendingReminder) {
  Step();
  Engine().SetFocus(false);
  ASSERT_EQ(sim_->PendingNotifications().size(), 1u);
  Engine().SetFocus(true);
  EXPECT_TRUE(sim_->PendingNotifications().empty());
  EXPECT_TRUE(sim_->Shown().empty());
  // Away for longer than five hours: the reminder is shown.
  Engine().SetFocus(false);
  // One second past the 18000 second delay; the following step lets the simulator notice that the
  // reminder is due.
  wallClock_ += 5 * 3600 + 1;
  Step();
  ASSERT_EQ(sim_->Shown().size(), 1u);
  EXPECT_TRUE(Logged("notification shown: \"Volant Test\" — \"Come Fly in the air get relaxed.\""));
}

}  // namespace
