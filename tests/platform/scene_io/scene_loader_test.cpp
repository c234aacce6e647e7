/*
 * Loads small scenes from JSON text and checks the objects, component fields and references that
 * result, along with the messages for bad input. Text passes through ParseJson into a Value, and
 * SceneLoader builds a Scene from it with the help of the type registry, where Widget must be
 * registered first. The same reflected Widget then serves to test operations called by name and
 * the copying of object trees. The fixture owns the scene and must unload it while the engine is
 * still alive.
 */
#include "platform/scene_io/scene_loader.h"

#include <gtest/gtest.h>

#include "platform/scene_io/json.h"
#include "platform/scene_io/type_registry.h"
#include "support/engine_fixture.h"

namespace {

// Carries one field of each kind the tests load: numbers, text, a vector, a reference to an
// object, a reference to a component and a list of references. Its calls counter is not
// registered, so scene data cannot set it; only the two operations change it.
class Widget : public engine::Behaviour {
 public:
  int count = 0;
  float speed = 1.5f;
  std::string label;
  engine::Vector3 offset;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Widget> partner;
  std::vector<engine::Ref<engine::GameObject>> items;
  int calls = 0;
  void Bump(int by) { calls += by; }
  void Reset() { calls = -1; }
  // These strings are the names used in scene files and by InvokeOperation and SendMessage, so
  // renaming one breaks the JSON in the tests below. "Doubled" is computed from count and has no
  // setter.
  static void Reflect(engine::TypeBuilder<Widget>& t) {
    t.Field("count", &Widget::count)
        .Field("speed", &Widget::speed)
        .Field("label", &Widget::label)
        .Field("offset", &Widget::offset)
        .Field("target", &Widget::target)
        .Field("partner", &Widget::partner)
        .Field("items", &Widget::items)
        .ReadOnly("Doubled", [](const Widget& w) { return w.count * 2; })
        .Operation("Bump", &Widget::Bump)
        .Operation("Reset", &Widget::Reset);
  }
};

class SceneLoaderTest : public test::EngineFixture {
 protected:
  // The registry is shared by the whole process, so this repeats for each test that runs in it.
  // Adding the same type under the same name again must therefore stay harmless.
  void SetUp() override { engine::TypeRegistry::Instance().Add<Widget>("Widget"); }
  // Returns false with error filled when the text does not parse, and then no scene is created.
  // Otherwise scene_ is set before the build starts, so TearDown also unloads a scene whose build
  // failed.
  bool Load(const std::string& json, std::string& error) {
    engine::Value v;
    if (!engine::ParseJson(json, "test.json", v, error)) return false;
    scene_ = std::make_unique<engine::Scene>(Engine(), "T", 0);
    return loader_.BuildFrom(*scene_, v, "test.json", error);
  }
  engine::SceneLoader loader_{""};
  std::unique_ptr<engine::Scene> scene_;
  // The order matters: the scene was built on the engine, so it is unloaded and destroyed before
  // the base class tears the engine down.
  void TearDown() override {
    if (scene_) Engine().UnloadScene(*scene_);
    scene_.reset();
    EngineFixture::TearDown();
  }
};

TEST_F(SceneLoaderTest, ObjectsFieldsAndReferencesResolve) {
  std::string error;
  // A refers to B and B/C, which come later in the list, so references can be resolved only once
  // the objects exist. "partner" names an object too, but its field type makes the loader look for
  // the Widget on it.
  ASSERT_TRUE(Load(R"({"objects": [
    {"name": "A", "tag": "Player", "layer": "Ignore Raycast", "position": [1, 2, 3], "active": false,
     "components": [{"type": "Widget", "enabled": false, "fields": {
        "count": 4, "speed": 2.5, "label": "hi", "offset": [0, 1, 0],
        "target": "B/C", "partner": "B", "items": ["B", "B/C"]}}]},
    {"name": "B", "components": [{"type": "Widget"}], "children": [{"name": "C"}]}
  ]})",
                   error))
      << error;
  engine::GameObject* a = scene_->FindPath("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag(), "Player");
  // The layer is given by name in the scene and stored as a number: "Ignore Raycast" is 2.
  EXPECT_EQ(a->layer(), 2);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().Position(), (engine::Vector3{1, 2, 3}));
  auto* w = a->GetComponent<Widget>();
  EXPECT_FALSE(w->enabled());
  EXPECT_EQ(w->count, 4);
  EXPECT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->label, "hi");
  EXPECT_EQ(w->target.Get(), scene_->FindPath("B/C"));
  EXPECT_EQ(w->partner.Get(), scene_->FindPath("B")->GetComponent<Widget>());
  ASSERT_EQ(w->items.size(), 2u);
  EXPECT_EQ(engine::ReadField(*w, "Doubled"), engine::Value(std::int64_t{8}));
}

// One load holds all the mistakes, and each must appear in the same error text. A loader that
// stopped at the first one would fail here.
TEST_F(SceneLoaderTest, EveryProblemIsReportedWithFileObjectAndField) {
  std::string error;
  EXPECT_FALSE(Load(R"({"objects": [
    {"name": "A", "components": [
      {"type": "Nope"},
      {"type": "Widget", "fields": {"count": "four", "missing": 1, "target": "No/Such", "Doubled": 3}}]},
    {"tag": "x"}
  ]})",
                    error));
  for (const char* expected :
       {"test.json: object 'A': unknown component type 'Nope'",
        "object 'A' component 'Widget' field 'count': expected integer, got string", "unknown field 'missing'",
        "field 'target': no object at path 'No/Such'", "field 'Doubled' is read-only", "has no \"name\""}) {
    EXPECT_NE(error.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << error;
  }
}

TEST_F(SceneLoaderTest, JsonErrorsNameLineAndColumn) {
  engine::Value v;
  std::string error;
  EXPECT_FALSE(engine::ParseJson("{\n  \"objects\": [\n    {\"name\": }\n]}", "f.json", v, error));
  EXPECT_EQ(error.rfind("f.json:3:", 0), 0u) << error;
  // 200 open brackets are never closed, yet the depth limit must be what is reported, not the end
  // of the input.
  std::string deep(200, '[');
  EXPECT_FALSE(engine::ParseJson(deep, "deep.json", v, error));
  EXPECT_NE(error.find("nesting deeper"), std::string::npos);
}

TEST_F(SceneLoaderTest, OperationsAndMessagesGoThroughTheRegistry) {
  auto* w = Create("W")->AddComponent<Widget>();
  // InvokeOperation needs a context for turning paths into objects. Bump takes a plain integer, so
  // one that finds nothing is enough.
  struct Ctx : engine::ReadContext {
    engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
  } ctx;
  // An empty string means success; anything else describes the problem. The three refused calls
  // below cover a wrong argument type, a wrong argument count and an unknown name.
  EXPECT_EQ(engine::InvokeOperation(*w, "Bump", {engine::Value(3)}, ctx), "");
  EXPECT_EQ(w->calls, 3);
  EXPECT_NE(engine::InvokeOperation(*w, "Bump", {engine::Value("x")}, ctx).find("argument 0"), std::string::npos);
  EXPECT_NE(engine::InvokeOperation(*w, "Bump", {}, ctx).find("does not take 0"), std::string::npos);
  EXPECT_NE(engine::InvokeOperation(*w, "Fly", {}, ctx).find("no operation 'Fly'"), std::string::npos);
  // The message reaches the one Widget on the object, hence 1. Reset then overwrites the 3 left by
  // Bump with -1.
  EXPECT_EQ(engine::SendMessage(w->gameObject(), "Reset"), 1);
  EXPECT_EQ(w->calls, -1);
}

}  // namespace

#include "platform/scene_io/instantiate.h"

namespace {

// A reference to something inside the template must point at its counterpart in the copy, while
// one to an object outside must stay as it is. Inner and Outside stand for the two cases.
TEST_F(SceneLoaderTest, InstantiateCopiesFieldsAndRedirectsInnerReferences) {
  auto* tmpl = Create("Template");
  tmpl->SetActive(false);
  auto* inner = Create("Inner", &tmpl->transform());
  auto* outside = Create("Outside");
  auto* w = tmpl->AddComponent<Widget>();
  w->count = 7;
  w->target = inner;
  w->items = {engine::Ref<engine::GameObject>(outside)};
  auto* copy = engine::Instantiate(*tmpl, nullptr, {5, 0, 0}, engine::Quaternion::Identity());
  // The template is inactive, so the copy is switched on by hand. The last two checks show that
  // this leaves the template off.
  copy->SetActive(true);
  auto* cw = copy->GetComponent<Widget>();
  ASSERT_NE(cw, nullptr);
  EXPECT_EQ(cw->count, 7);
  EXPECT_EQ(cw->target.Get(), &copy->transform().Child(0)->gameObject());
  EXPECT_EQ(cw->items[0].Get(), outside);
  EXPECT_EQ(copy->transform().Position(), (engine::Vector3{5, 0, 0}));
  EXPECT_TRUE(cw->IsActiveAndEnabled());
  EXPECT_FALSE(w->IsActiveAndEnabled());
}

}  // namespace
