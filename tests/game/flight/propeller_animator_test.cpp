// Propeller animators: spin with the throttle, and the blur disc's states.
#include <gtest/gtest.h>

#include "flight/aeroplane/aeroplane_propeller_animator.h"
#include "flight/simple_propeller_animator.h"
#include "plane_fixture.h"
#include "platform/render/mesh_renderer.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Signed turn of a local rotation about one axis, from the identity.
float TurnAbout(Quaternion q, Vector3 axis) {
  // The vector part of a rotation quaternion points along the axis it turns about, so its dot
  // product with the given axis supplies the sign that the angle lacks. A turn of -60 degrees
  // gives an angle of 60 and a negative dot product, hence -60; no turn counts as positive.
  float sign = Dot(Vector3{q.x, q.y, q.z}, axis) >= 0.0f ? 1.0f : -1.0f;
  return sign * engine::Angle(Quaternion::Identity(), q);
}

// Animators are added while the plane is still inactive, so their fields are set before Fly()
// loads them.
class PropellerTest : public test::PlaneFixture {};

// maxRpm × throttle × dt × 60 degrees per frame; maxRpm 6 gives 6 × throttle
// degrees per frame at 60 fps, small enough to read back unambiguously.
TEST_F(PropellerTest, BothAnimatorsTurnWithTheThrottle) {
  engine::GameObject* simpleProp = Part("SimpleProp");
  engine::GameObject* blurredProp = Part("Prop");
  auto* simple = plane->AddComponent<Volant::SimplePropellerAnimator>();
  simple->propellerModel = simpleProp;
  simple->maxRpm = 6.0f;
  auto* animator = plane->AddComponent<Aeroplane::AeroplanePropellerAnimator>();
  animator->m_PropellerModel = blurredProp;
  animator->m_MaxRpm = 6.0f;
  animator->rotateAroundX = true;
  Fly();

  struct Case {
    float throttle;
    float degreesPerFrame;
  } cases[] = {{0.0f, 0.0f}, {0.5f, 3.0f}, {1.0f, 6.0f}, {-10.0f, -60.0f}};
  // The last case is the largest turn: 6 × -10 = -60 degrees in one frame, well short of the 180
  // degrees where the sign can no longer be read back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throttle);
    SetThrottle(c.throttle);
    // Each case measures a single frame. Without the reset the turns would add up, and the third
    // case would read 3 + 6 = 9 degrees instead of 6.
    simpleProp->transform().SetLocalRotation({});
    blurredProp->transform().SetLocalRotation({});
    Step();
    EXPECT_NEAR(TurnAbout(simpleProp->transform().LocalRotation(), Vector3::Up()), c.degreesPerFrame, 0.01f);
    EXPECT_NEAR(TurnAbout(blurredProp->transform().LocalRotation(), Vector3::Right()), c.degreesPerFrame, 0.01f);
  }

  // Full throttle is set before time stops, because SetThrottle divides by the last frame's scaled
  // duration and requires it to be above zero.
  SetThrottle(1.0f);
  Engine().time().SetTimeScale(0.0f);
  Quaternion before = simpleProp->transform().LocalRotation();
  Step(5);
  EXPECT_EQ(simpleProp->transform().LocalRotation(), before) << "time scale 0 stops the propeller";
}

TEST_F(PropellerTest, SimpleAnimatorWithoutFlightModelDoesNothing) {
  // This object carries no AeroplaneController, so there is no throttle to read and the propeller
  // must keep its starting rotation.
  engine::GameObject* other = Create("Other");
  engine::GameObject* prop = Create("Prop", &other->transform());
  auto* simple = other->AddComponent<Volant::SimplePropellerAnimator>();
  simple->propellerModel = prop;
  Step(3);
  EXPECT_EQ(prop->transform().LocalRotation(), Quaternion::Identity());
}

// Gives the solid propeller and the blur disc a renderer each, so tests can tell which of them is
// shown. The pointers are null until Build has run.
class BlurTest : public test::PlaneFixture {
 protected:
  // Fills the animator before Fly() loads it. The number of textures matters as well as their
  // names, since it decides how many blur states there are.
  void Build(std::vector<std::string> textures) {
    prop = Part("Prop");
    propRenderer = prop->AddComponent<engine::MeshRenderer>();
    disc = Part("Disc");
    discRenderer = disc->AddComponent<engine::MeshRenderer>();
    animator = plane->AddComponent<Aeroplane::AeroplanePropellerAnimator>();
    animator->m_PropellerModel = prop;
    animator->m_PropellerBlur = disc;
    animator->m_PropellerBlurTextures = std::move(textures);
    Fly();
  }
  engine::GameObject* prop = nullptr;
  engine::GameObject* disc = nullptr;
  engine::MeshRenderer* propRenderer = nullptr;
  engine::MeshRenderer* discRenderer = nullptr;
  Aeroplane::AeroplanePropellerAnimator* animator = nullptr;
};

TEST_F(BlurTest, DiscFollowsThePropellerAndTheFirstFrameDecides) {
  Build({"blur0", "blur1", "blur2", "blur3"});
  // Part created the disc directly under the plane, so this parent shows that the animator moved
  // it.
  EXPECT_EQ(disc->transform().Parent(), &prop->transform());
  EXPECT_EQ(animator->BlurState(), 0);
  EXPECT_TRUE(propRenderer->enabled());
  EXPECT_FALSE(discRenderer->enabled());
}

// With four images and the defaults (0.25 to 0.5): solid up to about 0.333,
// image 1 up to about 0.417, image 2 up to 0.5, image 3 from there on.
TEST_F(BlurTest, StatesWithFourImages) {
  Build({"blur0", "blur1", "blur2", "blur3"});
  struct Case {
    float throttle;
    int state;
  } cases[] = {{0.0f, 0},  {0.25f, 0}, {0.33f, 0}, {0.34f, 1}, {0.41f, 1},
               {0.42f, 2}, {0.49f, 2}, {0.5f, 3},  {1.0f, 3},  {-2.0f, 0}};
  // The range of 0.25 is split into three steps of about 0.083. Throttle 0.34 is (0.34 - 0.25) /
  // 0.25 × 3 = 1.08, state 1, while 0.33 gives 0.96 and stays at state 0. Values outside the range
  // hold the nearest end state, as -2 and 1 show.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throttle);
    SetThrottle(c.throttle);
    Step();
    EXPECT_EQ(animator->BlurState(), c.state);
    EXPECT_EQ(propRenderer->enabled(), c.state == 0);
    EXPECT_EQ(discRenderer->enabled(), c.state != 0);
    // State 0 is the solid propeller with the disc hidden, so the disc's texture is not checked
    // there.
    if (c.state != 0) {
      EXPECT_EQ(discRenderer->texture, "blur" + std::to_string(c.state));
    }
  }
}

TEST_F(BlurTest, SingleImageNeverShowsTheDisc) {
  Build({"blur0"});
  // One image leaves no step above the solid propeller, so even full throttle stays at state 0.
  for (float throttle : {0.3f, 0.5f, 1.0f}) {
    SetThrottle(throttle);
    Step();
    EXPECT_EQ(animator->BlurState(), 0);
    EXPECT_FALSE(discRenderer->enabled());
  }
}

// Renderers are switched on changes of state only.
TEST_F(BlurTest, UnchangedStateLeavesRenderersAlone) {
  Build({"blur0", "blur1", "blur2", "blur3"});
  SetThrottle(1.0f);
  Step();
  propRenderer->SetEnabled(true);  // someone else shows the solid propeller
  // An animator that wrote the renderers each frame would hide the propeller again here.
  Step(3);
  EXPECT_TRUE(propRenderer->enabled());
  // Going from state 3 to 0 is a real change, so the disc must now be switched off.
  SetThrottle(0.0f);
  Step();
  EXPECT_TRUE(propRenderer->enabled());
  EXPECT_FALSE(discRenderer->enabled());
}

}  // namespace
