// FollowCameraRig: follows the target's position, turns towards its heading
// at the turn speed, holds still while disabled or paused.
#include "platform/rigs/follow_camera_rig.h"

#include <gtest/gtest.h>

#include "platform/core/mathf.h"
#include "support/engine_fixture.h"

namespace {

using engine::FollowCameraRig;
using engine::Quaternion;
using engine::Vector3;

class FollowCameraRigTest : public test::EngineFixture {
 protected:
  // The pivot is created below the rig before the component is added, because the rig is expected
  // to know it before the first Step. The Player tag is how the rig finds its target.
  FollowCameraRigTest() {
    plane = Create("Plane");
    plane->SetTag("Player");
    auto* rigObject = Create("CameraRig");
    pivot = Create("Pivot", &rigObject->transform());
    rig = rigObject->AddComponent<FollowCameraRig>();
  }
  float Heading() const { return rig->transform().EulerAngles().y; }

  engine::GameObject* plane;
  engine::GameObject* pivot;
  FollowCameraRig* rig;
};

TEST_F(FollowCameraRigTest, FindsItsPivotAndThePlayer) {
  EXPECT_EQ(rig->Pivot(), &pivot->transform());
  Step();
  EXPECT_EQ(rig->Target(), plane);
}

TEST_F(FollowCameraRigTest, ClosesOnTheTargetAtTheMoveSpeed) {
  rig->moveSpeed = 6.0f;  // 6/60 = a tenth of the distance per frame
  plane->transform().SetPosition({10, 0, 0});
  // A tenth of 10 is 1.
  Step();
  EXPECT_NEAR(rig->transform().Position().x, 1.0f, 1e-4f);
  // Three seconds are 180 frames. With nine tenths of the gap left after each, 9 * 0.9^180 is far
  // below the tolerance.
  RunFor(3.0);
  EXPECT_NEAR(rig->transform().Position().x, 10.0f, 1e-3f);
}

TEST_F(FollowCameraRigTest, TurnSpeedZeroHoldsTheFramingAndALaterSpeedTurnsToALevelHeading) {
  rig->SetTurnSpeed(0.0f);
  plane->transform().SetEulerAngles({0, 90, 30});  // heading east, banked
  RunFor(1.0);
  EXPECT_NEAR(Heading(), 0.0f, 1e-3f);

  rig->SetTurnSpeed(2.0f);
  EXPECT_FLOAT_EQ(rig->TurnSpeed(), 2.0f);
  // 2/60 of the 90 degree turn is 3 degrees, inside the bounds below. They rule out both standing
  // still and snapping round.
  Step();
  float early = Heading();
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(early, 10.0f);
  RunFor(5.0);
  EXPECT_NEAR(Heading(), 90.0f, 0.1f);
  // The horizon stays level although the plane is banked.
  EXPECT_NEAR(rig->transform().Up().y, 1.0f, 1e-4f);
}

TEST_F(FollowCameraRigTest, FollowTiltTakesTheTargetsBank) {
  rig->followTilt = true;
  // 60/60 = 1, so the whole turn fits in one step.
  rig->SetTurnSpeed(60.0f);  // a full turn within one frame
  plane->transform().SetEulerAngles({0, 0, 30});
  Step();
  EXPECT_NEAR(engine::Angle(rig->transform().Rotation(), plane->transform().Rotation()), 0.0f, 0.05f);
}

TEST_F(FollowCameraRigTest, StandsStillWhileDisabledOrPaused) {
  plane->transform().SetPosition({10, 0, 0});
  plane->transform().SetEulerAngles({0, 90, 0});
  rig->SetEnabled(false);
  RunFor(1.0);
  EXPECT_EQ(rig->transform().Position(), Vector3::Zero());
  // The rig is enabled again before time stops, so the second half depends on the pause alone.
  rig->SetEnabled(true);
  Engine().time().SetTimeScale(0.0f);
  RunFor(1.0);
  EXPECT_EQ(rig->transform().Position(), Vector3::Zero());
  EXPECT_NEAR(Heading(), 0.0f, 1e-4f);
}

TEST_F(FollowCameraRigTest, PivotAimsAtTheFollowedPointWhereverItIsMoved) {
  rig->aimOffset = {0, 1, 0};
  // Rig and target are both at the origin, so the followed point is simply the aim offset. From
  // (0, 10, -15) the pivot looks down along (0, -9, 15), and from (4, 1, 6) it has to turn back
  // along (-4, 0, -6).
  for (Vector3 local : {Vector3{0, 10, -15}, Vector3{4, 1, 6}}) {
    pivot->transform().SetLocalPosition(local);
    Step();
    Vector3 expected = (Vector3{0, 1, 0} - local).Normalized();
    EXPECT_NEAR(engine::Angle(pivot->transform().Forward(), expected), 0.0f, 0.05f);
  }
  // With aiming off, a rotation set by hand has to survive the Step.
  rig->aimPivot = false;
  pivot->transform().SetLocalRotation(Quaternion::Identity());
  Step();
  EXPECT_EQ(pivot->transform().LocalRotation(), Quaternion::Identity());
}

TEST_F(FollowCameraRigTest, NoTargetIsANoOp) {
  // The tag is removed before the first Step, so the rig's search finds nobody.
  plane->SetTag("Untagged");
  RunFor(0.5);
  EXPECT_EQ(rig->Target(), nullptr);
  EXPECT_EQ(rig->transform().Position(), Vector3::Zero());
}

}  // namespace
