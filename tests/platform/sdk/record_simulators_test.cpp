// The analytics and notification simulators keep their records in the
// per-user data directory: analytics as appended JSON lines, notifications as
// a pending list that outlives the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/scene_io/json.h"
#include "platform/sdk/ad_simulator.h"
#include "platform/sdk/analytics_simulator.h"
#include "platform/sdk/notification_simulator.h"
#include "platform/sdk/sdk_files.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Value;

// Gives each test a directory of its own, so records left by one test cannot be found by another.
class RecordSimulatorsTest : public test::EngineFixture {
 protected:
  // A line that does not parse fails the test but still takes its place in the result, so later
  // indexes keep matching the file. A file that cannot be opened gives an empty list.
  static std::vector<Value> JsonLines(const std::string& path) {
    std::vector<Value> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      Value v;
      std::string err;
      EXPECT_TRUE(engine::ParseJson(line, path, v, err)) << err;
      out.push_back(v);
    }
    return out;
  }
  static std::string Str(const Value& v, const char* key) { return v.Find(key) ? v.Find(key)->AsString() : "<none>"; }

  // Must be declared before dir_, which is initialised from it.
  test::TempDir temp_{"volant-sdk-records"};
  std::string dir_ = temp_.path();
};

TEST_F(RecordSimulatorsTest, AnalyticsAppendsProgressionAndImpressionLines) {
  // A previous run's line stays: events are appended.
  ASSERT_TRUE([&] {
    std::string err;
    return engine::AppendLine(dir_ + "/" + engine::AnalyticsSimulator::kFileName, R"({"event":"earlier"})", err);
  }());
  engine::AdSimulatorSettings s;
  // With no latency the SDK can finish initialising within the first Step, before the banner is
  // created.
  s.initLatency = 0;
  auto* ads = Engine().AddSystem(std::make_unique<engine::AdSimulator>(Engine(), s));
  auto* sim = Engine().AddSystem(std::make_unique<engine::AnalyticsSimulator>(Engine(), dir_));
  sim->Initialize();
  sim->SubscribeToAdImpressions();
  sim->SubscribeToAdImpressions();  // asking twice forwards once
  sim->SendProgressionEvent(engine::ProgressionStatus::Start, "000");
  // Progression names are text: the leading zeros of "000" and "0012" must survive in the file.
  sim->SendProgressionEvent(engine::ProgressionStatus::Complete, "0012");
  ads->InitializeSdk();
  Step();
  ads->CreateBanner("b", engine::BannerPosition::TopCenter);
  ads->ShowBanner("b");
  Step();

  std::vector<Value> lines = JsonLines(sim->FilePath());
  // One earlier line, two progression events and one impression. If the second subscription
  // counted, the banner would add two lines and make five.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(Str(lines[0], "event"), "earlier");
  EXPECT_EQ(Str(lines[1], "status"), "start");
  EXPECT_EQ(Str(lines[1], "progression01"), "000");
  EXPECT_EQ(Str(lines[2], "status"), "complete");
  EXPECT_EQ(Str(lines[2], "progression01"), "0012");
  EXPECT_EQ(Str(lines[3], "event"), "ad_impression");
  EXPECT_EQ(Str(lines[3], "adFormat"), "BANNER");
  EXPECT_EQ(Str(lines[3], "adUnitId"), "b");
  // Only this run's events are held in memory, so the earlier line in the file is not among them.
  EXPECT_EQ(sim->Recorded().size(), 3u);
}

TEST_F(RecordSimulatorsTest, AnalyticsDropsEventsBeforeInitialiseAndKeepsMemoryOnlyWithoutDirectory) {
  // An empty directory means no file: events are kept in memory and FilePath stays empty.
  auto* sim = Engine().AddSystem(std::make_unique<engine::AnalyticsSimulator>(Engine(), ""));
  sim->SendProgressionEvent(engine::ProgressionStatus::Start, "001");
  EXPECT_TRUE(sim->Recorded().empty());
  // The dropped event is not silent; it leaves one entry among the logged problems.
  ASSERT_EQ(Problems().size(), 1u);
  sim->Initialize();
  sim->SendProgressionEvent(engine::ProgressionStatus::Fail, "001");
  ASSERT_EQ(sim->Recorded().size(), 1u);
  EXPECT_NE(sim->Recorded()[0].find(R"("status":"fail")"), std::string::npos);
  EXPECT_EQ(sim->FilePath(), "");
  EXPECT_EQ(sim->InitializeCount(), 1);
}

TEST_F(RecordSimulatorsTest, PendingNotificationsOutliveTheRunAndShowWhenDue) {
  double now = 1000;
  // Captures now by reference, so changing the variable moves time for every simulator made with
  // this clock.
  auto clock = [&now] { return now; };
  engine::LocalNotification n;
  n.title = "Volant";
  n.text = "Come back";
  n.delaySeconds = 5 * 3600;
  n.smallIcon = "icon";
  {
    // The inner scope ends this simulator before the next one is created, as the end of a run
    // would. Its two notifications are due at 1000 + 18000 = 19000 and 1000 + 60 = 1060.
    engine::NotificationSimulator run1(dir_, clock);
    run1.Initialize();
    EXPECT_EQ(run1.Schedule(n), 1);
    n.delaySeconds = 60;
    n.customData = "second";
    EXPECT_EQ(run1.Schedule(n), 2);
    EXPECT_TRUE(Logged("notification scheduled in 5 h 0 min 0 s: \"Volant\" — \"Come back\""));
    EXPECT_TRUE(Logged("notification scheduled in 0 h 1 min 0 s"));
  }
  // The next run finds both; two minutes later, initialising shows the due one.
  now += 120;
  engine::NotificationSimulator run2(dir_, clock);
  // The constructor already reads the saved list but shows nothing: both are pending, although at
  // 1120 the second is past its time. Initialize is what shows it.
  ASSERT_EQ(run2.PendingNotifications().size(), 2u);
  EXPECT_DOUBLE_EQ(run2.PendingNotifications()[0].fireAt, 1000 + 5 * 3600);
  EXPECT_EQ(run2.PendingNotifications()[0].notification.smallIcon, "icon");
  EXPECT_EQ(run2.PendingNotifications()[1].notification.customData, "second");
  run2.Initialize();
  ASSERT_EQ(run2.Shown().size(), 1u);
  EXPECT_EQ(run2.Shown()[0].id, 2);
  ASSERT_EQ(run2.PendingNotifications().size(), 1u);
  // Ids keep counting across runs.
  n.delaySeconds = 10;
  // Only one notification is still pending, yet the id is 3. Counting the list instead of keeping
  // a running number would reuse id 2.
  EXPECT_EQ(run2.Schedule(n), 3);
  // While the game runs, a notification that comes due is shown at a frame start.
  now += 11;
  // The new one was due at 1120 + 10 = 1130 and the clock now stands at 1131. The first, due at
  // 19000, stays pending.
  run2.FrameBegin();
  EXPECT_EQ(run2.Shown().size(), 2u);

  // Run2 still exists here, so the list must have been saved when it changed and not when the
  // simulator is destroyed.
  engine::NotificationSimulator run3(dir_, clock);
  EXPECT_EQ(run3.PendingNotifications().size(), 1u);
  run3.InitializeCancellingPending();
  EXPECT_TRUE(run3.PendingNotifications().empty());
  // A further simulator reads the file again, which proves that the cancelling was saved and did
  // not only empty run3's memory.
  EXPECT_TRUE(engine::NotificationSimulator(dir_, clock).PendingNotifications().empty());
}

TEST_F(RecordSimulatorsTest, NotificationRefusalsAndCorruptFile) {
  engine::NotificationSimulator sim("");
  engine::LocalNotification n;
  n.delaySeconds = 1;
  // A refused notification gets 0, which cannot be mistaken for an id because those start at 1.
  EXPECT_EQ(sim.Schedule(n), 0);  // before Initialize
  sim.Initialize();
  n.delaySeconds = -1;
  EXPECT_EQ(sim.Schedule(n), 0);
  // NaN needs its own case: every ordered comparison with it is false, so a test for negative
  // delays alone would let it through.
  n.delaySeconds = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(sim.Schedule(n), 0);
  EXPECT_EQ(Problems().size(), 3u);
  EXPECT_TRUE(sim.PendingNotifications().empty());
  // Drops the three refusals, so the single problem expected below can come only from the corrupt
  // file.
  ClearLog();

  std::string path = dir_ + "/" + engine::NotificationSimulator::kFileName;
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // simulator reads it.
  std::ofstream(path) << "{not json";
  engine::NotificationSimulator fresh(dir_);
  EXPECT_TRUE(fresh.PendingNotifications().empty());
  ASSERT_EQ(Problems().size(), 1u);
  // An unreadable list is moved aside, not deleted: its content is kept under the new name and the
  // usual path is free for a new list.
  EXPECT_TRUE(fs::exists(path + ".corrupt"));
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
