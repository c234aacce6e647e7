// What the flight record reads off the course and the events: rings passed
// and shown, the clock from take-off to the last ring, and the pass stored
// once at the moment the course is flown.
#include "ui/flight_record.h"

#include <gtest/gtest.h>

#include "game_flow/level_manger.h"
#include "game_flow/take_off_publisher.h"
#include "outcome/revive_permission_provider.h"
#include "support/engine_fixture.h"

namespace {

class FlightRecordTest : public test::EngineFixture {
 protected:
  // A level object with a course of `rings` checkpoints (authored inactive).
  void Course(int rings) {
    engine::GameObject* level = Create("Level");
    engine::GameObject* container = Create("CheckPoints", &level->transform());
    for (int i = 0; i < rings; ++i) Create("CheckPoint" + std::to_string(i), &container->transform())->SetActive(false);
    course = level->AddComponent<LevelManger>();
    record = Create("Hud")->AddComponent<Volant::FlightRecord>();
    record->parTimes = {10};
    Step();
  }
  void Take() {
    course->OnCheckPointTaken();
    Step();
  }

  LevelManger* course = nullptr;
  Volant::FlightRecord* record = nullptr;
};

TEST_F(FlightRecordTest, ACourseOfOneRingIsFlownOnlyOnceThatRingIsTaken) {
  Course(1);
  EXPECT_FALSE(record->CourseFlown());
  EXPECT_EQ(record->ShownRing(), 0);
  EXPECT_EQ(record->RingsPassed(), 0);
  EXPECT_EQ(record->RingsTotal(), 1);
  Take();
  EXPECT_TRUE(record->CourseFlown());
  EXPECT_EQ(record->ShownRing(), -1);
  EXPECT_EQ(record->RingsPassed(), 1);
  EXPECT_EQ(record->ShownRingObject(), nullptr);
}

TEST_F(FlightRecordTest, TheClockRunsFromTakeOffToTheLastRingAndThePassIsStoredOnce) {
  Course(3);
  RunFor(2.0);
  EXPECT_EQ(record->Elapsed(), 0.0f) << "no clock before take-off";
  Volant::TakeOffPublisher::OnTakeOffEvent.Raise();
  RunFor(3.0);
  Take();
  EXPECT_EQ(record->ShownRing(), 1);
  EXPECT_EQ(record->NextRingObject()->name(), "CheckPoint2");
  // A pause does not count.
  Engine().time().SetTimeScale(0);
  RunFor(5.0);
  Engine().time().SetTimeScale(1);
  RunFor(2.0);
  Volant::RevivePermissionProvider::OnReviveGranted.Raise();
  Take();
  Take();
  ASSERT_TRUE(record->CourseFlown());
  const float flown = record->Elapsed();
  EXPECT_NEAR(flown, 5.0f, 0.05f);
  EXPECT_EQ(Prefs().GetInt("Progress_BestTimeMs_0", -1), static_cast<int>(std::lround(flown * 1000)));
  EXPECT_EQ(Prefs().GetInt("Progress_Stars_0", -1), 2) << "under par but revived";
  EXPECT_EQ(record->Stored().stars, 2);
  RunFor(2.0);
  EXPECT_EQ(record->Elapsed(), flown) << "the clock stops with the last ring";
  // Storing again would not lower anything, but it must not happen at all:
  // a better time written since is left alone.
  Prefs().SetInt("Progress_BestTimeMs_0", 1);
  RunFor(0.5);
  EXPECT_EQ(Prefs().GetInt("Progress_BestTimeMs_0", -1), 1);
}

}  // namespace
