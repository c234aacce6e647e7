// Plane model animations: propeller swaps, disc spin rates, and the gun's
// barrel and flash loop, all on scaled time.
#include <gtest/gtest.h>

#include "flight/models/blimp.h"
#include "flight/models/gateling_gun.h"
#include "flight/models/plane.h"
#include "flight/models/spitfire.h"
#include "platform/core/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class ModelAnimationTest : public test::EngineFixture {
 protected:
  GameObject* Part(const char* name, GameObject* parent) { return Create(name, &parent->transform()); }
  // Angle turned from the identity about a local axis, signed by `axis`.
  static float TurnedAbout(const GameObject* go, Vector3 axis) {
    Quaternion q = go->transform().LocalRotation();
    float sign = Dot(Vector3{q.x, q.y, q.z}, axis) >= 0.0f ? 1.0f : -1.0f;
    return sign * engine::Angle(Quaternion::Identity(), q);
  }
};

// The blurred disc spins 1000 degrees per second about x (Plane, Blimp) or
// -1000 about y (Spitfire): about 16.7 degrees per frame at 60 fps.
TEST_F(ModelAnimationTest, PropellerSwapAndSpinPerModel) {
  GameObject* body = Create("Model");
  auto* plane = body->AddComponent<Plane>();
  plane->prop = Part("Prop", body);
  plane->propBlured = Part("PropBlur", body);
  auto* spitfire = body->AddComponent<Spitfire>();
  spitfire->prop = Part("SpitProp", body);
  spitfire->propBlured = Part("SpitBlur", body);
  auto* blimp = body->AddComponent<Blimp>();
  blimp->prop1 = Part("P1", body);
  blimp->prop2 = Part("P2", body);
  blimp->prop1Blured = Part("B1", body);
  blimp->prop2Blured = Part("B2", body);

  Step();  // engines off: solids shown
  for (auto* go : {plane->prop.Get(), spitfire->prop.Get(), blimp->prop1.Get(), blimp->prop2.Get()})
    EXPECT_TRUE(go->activeSelf()) << go->name();
  for (auto* go :
       {plane->propBlured.Get(), spitfire->propBlured.Get(), blimp->prop1Blured.Get(), blimp->prop2Blured.Get()})
    EXPECT_FALSE(go->activeSelf()) << go->name();

  plane->engenOn = spitfire->engenOn = blimp->engenOn = true;
  Step(1);
  for (auto* go : {plane->prop.Get(), spitfire->prop.Get(), blimp->prop1.Get(), blimp->prop2.Get()})
    EXPECT_FALSE(go->activeSelf()) << go->name();
  EXPECT_NEAR(TurnedAbout(plane->propBlured.Get(), Vector3::Right()), 1000.0f / 60.0f, 0.01f);
  EXPECT_NEAR(TurnedAbout(spitfire->propBlured.Get(), Vector3::Up()), -1000.0f / 60.0f, 0.01f);
  EXPECT_NEAR(TurnedAbout(blimp->prop1Blured.Get(), Vector3::Right()), 1000.0f / 60.0f, 0.01f);
  EXPECT_NEAR(TurnedAbout(blimp->prop2Blured.Get(), Vector3::Right()), 1000.0f / 60.0f, 0.01f);

  // Time scale 0: shown as running, but standing still.
  Engine().time().SetTimeScale(0.0f);
  Quaternion before = plane->propBlured->transform().LocalRotation();
  Step(10);
  EXPECT_EQ(plane->propBlured->transform().LocalRotation(), before);
  EXPECT_TRUE(plane->propBlured->activeSelf());
}

TEST_F(ModelAnimationTest, EngineOffForcesTheSolidPropellerEveryFrame) {
  GameObject* body = Create("Model");
  auto* plane = body->AddComponent<Plane>();
  plane->prop = Part("Prop", body);
  plane->propBlured = Part("PropBlur", body);
  for (int i = 0; i < 3; ++i) {
    plane->prop->SetActive(false);  // something else meddles
    plane->propBlured->SetActive(true);
    Step();
    EXPECT_TRUE(plane->prop->activeSelf());
    EXPECT_FALSE(plane->propBlured->activeSelf());
  }
}

TEST_F(ModelAnimationTest, MissingPropellersAreSkipped) {
  GameObject* body = Create("Model");
  auto* plane = body->AddComponent<Plane>();
  auto* blimp = body->AddComponent<Blimp>();
  plane->engenOn = blimp->engenOn = true;
  Step(3);
  EXPECT_TRUE(Problems().empty());
}

class GatelingGunTest : public test::EngineFixture {
 protected:
  // The gun's object starts inactive so that each test decides what the gun
  // does when it is first loaded.
  GatelingGunTest() {
    GameObject* go = ActiveScene().CreateObject("Gun", nullptr, false);
    gun = go->AddComponent<GatelingGun>();
    gun->barrel = Create("Barrel", &go->transform());
    gun->flash = Create("Flash", &go->transform());
    gun->spinSpeed = 600.0f;
    gun->fireSpeed = 0.1f;
  }
  // Runs `frames` frames; counts flashes that appeared and barrel turning.
  void Watch(int frames) {
    for (int i = 0; i < frames; ++i) {
      bool was = gun->flash->activeSelf();
      Quaternion barrel = gun->barrel->transform().LocalRotation();
      Step();
      if (!was && gun->flash->activeSelf()) ++flashes;
      if (!(gun->barrel->transform().LocalRotation() == barrel)) ++spinningFrames;
    }
  }
  GatelingGun* gun;
  int flashes = 0;
  int spinningFrames = 0;
};

// Firing at load: a flash every 0.05 + 0.1 s, the flash turned a further
// -200 degrees each time; the barrel spins every frame.
TEST_F(GatelingGunTest, FiringFromTheStartFlashesInRhythm) {
  gun->flash->SetActive(false);
  gun->gunFiring = true;
  gun->gameObject().SetActive(true);  // loaded: the loop starts
  EXPECT_TRUE(gun->flash->activeSelf()) << "the first flash shows at once";
  flashes = 1;
  Watch(90);  // 1.5 s: 10 periods of 0.15 s
  EXPECT_NEAR(flashes, 10, 1);
  EXPECT_EQ(spinningFrames, 90);
  Quaternion expected = Quaternion::Euler(0, 0, -200.0f * static_cast<float>(flashes));
  EXPECT_LT(engine::Angle(gun->flash->transform().LocalRotation(), expected), 0.1f);
}

// Firing, a pause shorter than one period, then firing again: the barrel
// spins in both phases and the loop restarts at the second phase, keeping a
// single rhythm.
TEST_F(GatelingGunTest, RestartAfterAPauseKeepsOneRhythm) {
  gun->gameObject().SetActive(true);
  Step();  // loaded while not firing: the first loop ends at once
  gun->gunFiring = true;
  Watch(45);
  EXPECT_GE(flashes, 4);
  EXPECT_EQ(spinningFrames, 45);

  gun->gunFiring = false;
  flashes = spinningFrames = 0;
  Watch(3);
  EXPECT_EQ(spinningFrames, 0);
  EXPECT_EQ(flashes, 0);

  gun->gunFiring = true;
  Watch(1);
  EXPECT_EQ(flashes, 1) << "the loop restarts in the first frame of the new phase";
  Watch(89);
  EXPECT_NEAR(flashes, 10, 1) << "one flash per 0.15 s, not two";
  EXPECT_EQ(spinningFrames, 90);
}

TEST_F(GatelingGunTest, NotFiringNeverFlashes) {
  gun->gameObject().SetActive(true);
  Watch(60);
  EXPECT_EQ(flashes, 0);
  EXPECT_EQ(spinningFrames, 0);
  EXPECT_TRUE(gun->startGunFiring);
}

TEST_F(GatelingGunTest, TimeScaleZeroHoldsBarrelAndFlash) {
  gun->gameObject().SetActive(true);
  Step();
  gun->gunFiring = true;
  Watch(5);
  Engine().time().SetTimeScale(0.0f);
  bool shown = gun->flash->activeSelf();
  flashes = spinningFrames = 0;
  Watch(60);
  EXPECT_EQ(spinningFrames, 0);
  EXPECT_EQ(flashes, 0);
  EXPECT_EQ(gun->flash->activeSelf(), shown);
  Engine().time().SetTimeScale(1.0f);
  Watch(30);
  EXPECT_GT(flashes, 0);
}

}  // namespace
