// Render components run headless: trails record and expire on game time,
// particle bursts play out, and every render type loads from a scene file.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_types.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/scene_io/type_registry.h"
#include "support/engine_fixture.h"

namespace {

using engine::ParticleSystem;
using engine::TrailRenderer;
using engine::Vector3;

class RenderComponentsTest : public test::EngineFixture {
 protected:
  // Registration is repeated for each test on one shared registry, so registering the same types
  // again has to be harmless. It comes before any scene is loaded or a field or operation is
  // looked up by name.
  RenderComponentsTest() { engine::RegisterRenderTypes(engine::TypeRegistry::Instance()); }
};

// --- trails ---------------------------------------------------------------

class TrailTest : public RenderComponentsTest {
 protected:
  // The spacing of 0.5 is half of what Fly covers in a frame, so each frame of flight adds a
  // point, while the short time lets points expire within a few dozen frames.
  TrailTest() {
    object = Create("Wingtip");
    trail = object->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
  }
  // Moves 1 unit along +X per frame.
  void Fly(int frames) {
    // The move comes before the frame runs, so the point recorded in that frame lies at the new
    // position: after ten rounds the newest is at x = 10.
    for (int i = 0; i < frames; ++i) {
      object->transform().Translate({1, 0, 0});
      Step();
    }
  }
  engine::GameObject* object;
  TrailRenderer* trail;
};

TEST_F(TrailTest, RecordsWhileMovingAndDropsPointsOlderThanItsTime) {
  Fly(10);
  // Ten frames last about 0.17 s, well under the trail's 0.5 s, so nothing has expired yet.
  EXPECT_EQ(trail->PointCount(), 10);
  EXPECT_FLOAT_EQ(trail->Points().back().position.x, 10.0f);
  Fly(50);
  // 0.5 s at 60 frames/s keeps about 30 points, the newest at the object.
  EXPECT_NEAR(trail->PointCount(), 30, 1);
  EXPECT_FLOAT_EQ(trail->Points().back().position.x, 60.0f);
  // 40 frames are about 0.67 s, longer than the trail's time; a single point at the object is
  // still expected to remain.
  Step(40);  // standing still: everything behind the object expires
  ASSERT_EQ(trail->PointCount(), 1);
  EXPECT_FLOAT_EQ(trail->Points().back().position.x, 60.0f);
}

TEST_F(TrailTest, SmallMovesAddNoPointAndNotEmittingRecordsNothing) {
  Fly(1);
  // 0.1 is under the minimum distance of 0.5, so the count must stay at one.
  object->transform().Translate({0.1f, 0, 0});
  Step();
  EXPECT_EQ(trail->PointCount(), 1);
  trail->emitting = false;
  // These five units would add five points if emitting were still on. The whole test lasts seven
  // frames, about 0.12 s, so expiry cannot hide a wrongly added point.
  Fly(5);
  EXPECT_EQ(trail->PointCount(), 1);
}

TEST_F(TrailTest, FreezesAtTimeScaleZeroAndClearErasesAtOnce) {
  Fly(10);
  Engine().time().SetTimeScale(0);
  // At normal speed 120 frames would be 2 s, four times the trail's time, and would have expired
  // the points behind the object.
  Step(120);
  EXPECT_EQ(trail->PointCount(), 10) << "points age on scaled game time";
  // Time still stands at scale zero here, so the points vanish through the call itself and not
  // through ageing.
  trail->Clear();
  EXPECT_EQ(trail->PointCount(), 0);
}

// --- particles ------------------------------------------------------------

class ParticleTest : public RenderComponentsTest {
 protected:
  // The object stands away from the origin, so particles started at the origin instead of at the
  // object would be noticed.
  ParticleTest() {
    object = Create("Slam");
    object->transform().SetPosition({5, 0, 0});
    ps = object->AddComponent<ParticleSystem>();
    ps->burstCount = 20;
    ps->lifetime = 0.5f;
    ps->startSpeed = 4;
  }
  engine::GameObject* object;
  ParticleSystem* ps;
};

TEST_F(ParticleTest, ABurstFliesOutFromWhereTheObjectIsAndPlaysOut) {
  // A frame passes without Play, which shows that the system does not start by itself.
  Step();
  EXPECT_FALSE(ps->IsPlaying());
  ps->Play();
  EXPECT_TRUE(ps->IsPlaying());
  // The burst exists as soon as Play returns, before another frame has run. The count is asserted
  // because the loop after it would prove nothing on an empty list.
  ASSERT_EQ(ps->ParticleCount(), 20);
  for (const engine::Particle& p : ps->Particles()) EXPECT_EQ(p.position, Vector3(5, 0, 0));

  object->transform().SetPosition({100, 0, 0});  // particles live in world space
  Step(6);                                       // 0.1 s at up to 4 units/s
  for (const engine::Particle& p : ps->Particles()) {
    EXPECT_LE(engine::Distance(p.position, {5, 0, 0}), 0.4f + 1e-3f);
    // The lower bound asks for a speed of more than about 2 units/s. Measured from the old
    // position, it also fails if the particles followed the object to x = 100.
    EXPECT_GT(engine::Distance(p.position, {5, 0, 0}), 0.2f);
  }
  // Together with the six frames before, 0.6 s have passed, more than the lifetime of 0.5 s.
  RunFor(0.5);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying()) << "a burst alone ends when its last particle fades";
}

TEST_F(ParticleTest, AStreamEmitsAtItsRateUntilStoppedAndInFlightParticlesFinish) {
  ps->burstCount = 0;
  ps->rate = 60;
  // Longer than the 1.5 s this test runs, so no particle dies and the count shows emission alone:
  // 60 per second for one second, give or take two at the ends.
  ps->lifetime = 10;
  ps->Play();
  RunFor(1.0);
  EXPECT_NEAR(ps->ParticleCount(), 60, 2);
  EXPECT_TRUE(ps->IsPlaying());
  ps->Stop();
  // Stop ends the playing state at once although about 60 particles are still in flight; the
  // unchanged count half a second later shows that they live on and that none are added.
  EXPECT_FALSE(ps->IsPlaying());
  int flying = ps->ParticleCount();
  RunFor(0.5);
  EXPECT_EQ(ps->ParticleCount(), flying);
  ps->Clear();
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, SpreadZeroShootsAlongForwardAndGravityPullsDown) {
  object->transform().SetEulerAngles({0, 90, 0});  // forward = +X
  // Without spread the particles keep to the forward axis, so z stays near 0 and x passes 5.2
  // after 0.1 s. Gravity of 10 pulls them below their starting height of 0 in the same time.
  ps->spread = 0;
  ps->gravity = 10;
  ps->Play();
  Step(6);
  for (const engine::Particle& p : ps->Particles()) {
    EXPECT_GT(p.position.x, 5.2f);
    EXPECT_NEAR(p.position.z, 0.0f, 1e-3f);
    EXPECT_LT(p.position.y, 0.0f);
  }
}

TEST_F(ParticleTest, ItsOwnSeedRepeatsTheEffectAndLeavesTheGameRandomAlone) {
  // A second generator with the same seed tells what the game's next value should be. If the
  // effect drew even one number from the engine's generator, the two would be out of step.
  engine::Random reference(12345);
  Engine().random().Seed(12345);
  ps->Play();
  Step(3);
  // A copy, since ps goes on simulating while the second system runs.
  std::vector<engine::Particle> first = ps->Particles();
  EXPECT_FLOAT_EQ(Engine().random().Value(), reference.Value());

  // The second system has the same settings but another object and a later start, so matching
  // velocities show that the random sequence depends on neither.
  auto* other = Create("Other")->AddComponent<ParticleSystem>();
  other->gameObject().transform().SetPosition({5, 0, 0});
  other->burstCount = 20;
  other->lifetime = 0.5f;
  other->startSpeed = 4;
  other->Play();
  Step(3);
  // Must hold before the loop, which indexes the second list by the size of the first.
  ASSERT_EQ(other->ParticleCount(), static_cast<int>(first.size()));
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(other->Particles()[i].velocity, first[i].velocity) << i;
}

TEST_F(ParticleTest, StartSizeShrinksToEndSizeOverTheLifetime) {
  ps->startSize = 1.0f;
  ps->endSize = 0.0f;
  EXPECT_FLOAT_EQ(ps->SizeAt(0), 1.0f);
  // SizeAt takes an age in seconds: 0.25 s is half of the 0.5 s lifetime and gives half the size.
  // An age past the lifetime stays at the end size.
  EXPECT_FLOAT_EQ(ps->SizeAt(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(ps->SizeAt(5.0f), 0.0f);
}

// --- scene files ----------------------------------------------------------

class RenderSceneTest : public RenderComponentsTest {
 protected:
  // Either step can fail: a parse error returns false before anything is built, and in both cases
  // the reason is left in error.
  bool Load(const std::string& json, std::string& error) {
    engine::Value v;
    if (!engine::ParseJson(json, "render.json", v, error)) return false;
    return loader_.BuildFrom(ActiveScene(), v, "render.json", error);
  }
  engine::SceneLoader loader_{""};
};

TEST_F(RenderSceneTest, EveryRenderTypeLoadsItsFieldsAndRunsItsOperations) {
  std::string error;
  ASSERT_TRUE(Load(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fields": {"fieldOfView": 50}},
      {"type": "Bloom", "fields": {"intensity": 1.5, "threshold": 0.4}},
      {"type": "ColorCorrection", "fields": {"saturation": 0.2}},
      {"type": "FilmGrain", "enabled": false, "fields": {"intensity": 0.6}}]},
    {"name": "Sun", "components": [{"type": "Light", "fields": {"color": [1, 0.9, 0.8], "intensity": 1.2}}]},
    {"name": "Look", "components": [{"type": "RenderSettings", "fields": {
      "skyTopColor": [0, 0, 1], "skyHorizonColor": [1, 1, 1], "fogColor": [0.5, 0.5, 0.5], "fogDensity": 0.01}}]},
    {"name": "Plane", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "plane-model", "color": [1, 0, 0], "emission": [0.5, 0.5, 0]}},
      {"type": "TrailRenderer", "fields": {"time": 2, "width": 0.5, "emitting": false}},
      {"type": "ParticleSystem", "fields": {"burstCount": 7, "lifetime": 2, "color": [1, 1, 0, 0.5]}}]}
  ]})",
                   error))
      << error;
  Step();
  auto* cam = engine::Camera::Main(Engine());
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
  auto* bloom = Engine().FindFirst<engine::Bloom>();
  ASSERT_NE(bloom, nullptr);
  EXPECT_FLOAT_EQ(bloom->intensity, 1.5f);
  EXPECT_FLOAT_EQ(bloom->threshold, 0.4f);
  EXPECT_FLOAT_EQ(Engine().FindFirst<engine::ColorCorrection>()->saturation, 0.2f);
  auto* grain = Engine().FindFirst<engine::FilmGrain>();
  // The lookup returns the component although it is switched off, so its fields can be checked as
  // well.
  EXPECT_FALSE(grain->enabled());
  EXPECT_FLOAT_EQ(grain->intensity, 0.6f);
  EXPECT_FLOAT_EQ(Engine().FindFirst<engine::Light>()->intensity, 1.2f);
  const engine::RenderSettings* look = engine::RenderSettings::Find(Engine());
  ASSERT_NE(look, nullptr);
  EXPECT_FLOAT_EQ(look->fogDensity, 0.01f);
  auto* mesh = Engine().FindFirst<engine::MeshRenderer>();
  EXPECT_EQ(mesh->mesh, "plane-model");
  // The scene gives three numbers; the missing alpha is filled in as 1.
  EXPECT_EQ(mesh->emission, engine::Color(0.5f, 0.5f, 0, 1));
  EXPECT_FALSE(Engine().FindFirst<TrailRenderer>()->emitting);
  EXPECT_FLOAT_EQ(Engine().FindFirst<TrailRenderer>()->time, 2.0f);

  // Operations are reachable by name (scene bindings, scripts).
  auto* ps = Engine().FindFirst<ParticleSystem>();
  // Play and Stop take no object arguments, so a context that resolves every name to null is
  // enough to call them.
  struct NoObjects : engine::ReadContext {
    engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
  } ctx;
  // An empty result means that the operation succeeded; otherwise the string carries the problem.
  EXPECT_EQ(engine::InvokeOperation(*ps, "Play", {}, ctx), "");
  EXPECT_EQ(ps->ParticleCount(), 7);
  EXPECT_TRUE(engine::ReadField(*ps, "isPlaying").AsBool());
  EXPECT_EQ(engine::InvokeOperation(*ps, "Stop", {}, ctx), "");
  EXPECT_FALSE(ps->IsPlaying());
  // The message is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(Problems().empty()) << Problems().front();
}

TEST_F(RenderSceneTest, AnUnknownMeshOrLightKindIsReportedWithTheObject) {
  // A scene being loaded wakes after its fields are read, as a real load does.
  engine::Scene scene(Engine(), "Loaded", 1);
  engine::Value v;
  std::string error;
  ASSERT_TRUE(engine::ParseJson(R"({"objects": [
    {"name": "Rock", "components": [{"type": "MeshRenderer", "fields": {"mesh": "teapot"}}]},
    {"name": "Lamp", "components": [{"type": "Light", "fields": {"type": "spot"}}]}]})",
                                "render.json", v, error));
  // The build succeeds in spite of the unknown names: they are reported in the log with their
  // object and do not make the load fail.
  ASSERT_TRUE(loader_.BuildFrom(scene, v, "render.json", error)) << error;
  scene.Awaken();
  EXPECT_TRUE(Logged("MeshRenderer on 'Rock': unknown mesh 'teapot'"));
  EXPECT_TRUE(Logged("Light on 'Lamp': type 'spot' is not supported"));
  // The scene is a local object, so the engine has to let go of it before the test returns.
  Engine().UnloadScene(scene);
}

TEST_F(RenderSceneTest, RenderSettingsFindIgnoresADisabledOne) {
  auto* s = Create("Look")->AddComponent<engine::RenderSettings>();
  EXPECT_EQ(engine::RenderSettings::Find(Engine()), s);
  s->SetEnabled(false);
  // With its sole candidate disabled, Find gives null, so callers must be ready for a scene
  // without settings.
  EXPECT_EQ(engine::RenderSettings::Find(Engine()), nullptr);
}

}  // namespace
