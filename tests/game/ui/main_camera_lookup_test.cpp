// The remembered main camera must be what Camera::Main gives after every
// kind of change to the cameras: made, tagged, disabled, deactivated,
// destroyed, and other objects coming and going.
#include "ui/main_camera_lookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "support/engine_fixture.h"

namespace {

// One table of scene changes drives the whole test. Each row alters the cameras, lets the engine
// step, then holds a single long-lived lookup against an expected name and against a direct
// search.
class MainCameraLookupTest : public test::EngineFixture {
 protected:
  // The object is activated last, once tag and camera are in place, so the camera never becomes
  // active while still lacking its tag.
  engine::GameObject* WithCamera(const std::string& name, bool tagged) {
    engine::GameObject* go = ActiveScene().CreateObject(name, nullptr, false);
    if (tagged) go->SetTag(std::string(engine::Camera::kMainCameraTag));
    go->AddComponent<engine::Camera>();
    go->SetActive(true);
    return go;
  }
  static std::string NameOf(const engine::Camera* c) { return c ? c->gameObject().name() : std::string("none"); }
};

TEST_F(MainCameraLookupTest, GivesWhatCameraMainGivesAfterEachChange) {
  engine::GameObject* plain = nullptr;
  engine::GameObject* main = nullptr;
  engine::GameObject* other = nullptr;
  // Shared by all rows on purpose: what it remembered from one row must not survive a change that
  // makes it wrong.
  Volant::MainCameraLookup lookup;
  struct Change {
    const char* what;
    std::function<void()> apply;
    const char* want;
  };
  // The rows build on each other and cannot be reordered: later lambdas use the pointers that
  // earlier ones assigned. Disabling the tagged camera, for example, yields "Plain" only because
  // the untagged one still exists.
  const std::vector<Change> changes = {
      {"no camera", [] {}, "none"},
      {"an untagged camera", [&] { plain = WithCamera("Plain", false); }, "Plain"},
      {"a tagged camera after it", [&] { main = WithCamera("Main", true); }, "Main"},
      {"an object without a camera", [&] { other = Create("Other"); }, "Main"},
      {"the tagged camera disabled", [&] { main->GetComponent<engine::Camera>()->SetEnabled(false); }, "Plain"},
      {"enabled again", [&] { main->GetComponent<engine::Camera>()->SetEnabled(true); }, "Main"},
      {"its object deactivated", [&] { main->SetActive(false); }, "Plain"},
      {"active again", [&] { main->SetActive(true); }, "Main"},
      {"the other object destroyed", [&] { Engine().Destroy(other); }, "Main"},
      {"the tagged camera destroyed", [&] { Engine().Destroy(main->GetComponent<engine::Camera>()); }, "Plain"},
      {"the untagged one's object destroyed", [&] { Engine().Destroy(plain); }, "none"},
      {"a tagged camera again", [&] { main = WithCamera("Main2", true); }, "Main2"},
  };
  for (const Change& c : changes) {
    c.apply();
    Step();
    engine::Engine& e = Engine();
    EXPECT_EQ(NameOf(lookup.Get(e)), c.want) << c.what;
    // This second call in an unchanged scene must agree too, and comparing pointers catches a
    // different camera that happens to share the name.
    EXPECT_EQ(lookup.Get(e), engine::Camera::Main(e)) << c.what;
  }
}

}  // namespace
