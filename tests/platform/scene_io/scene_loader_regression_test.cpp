// Scene texts found by fuzzing the scene loader (numbers too large for the
// field they set) and the errors they must give instead of undefined casts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene_io/json.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/scene_io/type_registry.h"
#include "support/engine_fixture.h"

namespace {

// A scoped enum stores an int by default, so 9000000000 in the range test below cannot fit it.
enum class Mode { A, B };

// Gives the loader integer targets of different size and sign: int, 8-bit unsigned, 64-bit signed,
// unsigned and an enum. Each member is registered under its own name, which is also the JSON key
// and the name expected in error texts.
class Counters : public engine::Behaviour {
 public:
  int count = 0;
  std::uint8_t small = 0;
  std::int64_t wide = 0;
  unsigned positive = 0;
  Mode mode = Mode::A;
  static void Reflect(engine::TypeBuilder<Counters>& t) {
    t.Field("count", &Counters::count)
        .Field("small", &Counters::small)
        .Field("wide", &Counters::wide)
        .Field("positive", &Counters::positive)
        .Field("mode", &Counters::mode);
  }
};

class SceneLoaderRegressionTest : public test::EngineFixture {
 protected:
  void SetUp() override { engine::TypeRegistry::Instance().Add<Counters>("RegressionCounters"); }
  void TearDown() override {
    // The scene must still exist while the engine unloads it, so it is destroyed only afterwards,
    // and both steps come before the fixture's own TearDown. A test whose loads all failed in the
    // parser has no scene here.
    if (scene_) Engine().UnloadScene(*scene_);
    scene_.reset();
    EngineFixture::TearDown();
  }
  bool Load(const std::string& objectJson, std::string& error) {
    engine::Value v;
    // Text that does not parse returns before the previous scene is touched.
    if (!engine::ParseJson("{\"objects\": [" + objectJson + "]}", "t.json", v, error)) return false;
    // One test may load many times. The old scene is unloaded here, before the assignment below
    // destroys it.
    if (scene_) Engine().UnloadScene(*scene_);
    scene_ = std::make_unique<engine::Scene>(Engine(), "T", 0);
    return loader_.BuildFrom(*scene_, v, "t.json", error);
  }
  bool LoadField(const std::string& field, const std::string& value, std::string& error) {
    // The value is pasted in as raw text, so its digits reach the parser unchanged: "count" and
    // "2.0" give "fields": {"count": 2.0}.
    return Load(
        R"({"name": "O", "components": [{"type": "RegressionCounters", "fields": {")" + field + "\": " + value + "}}]}",
        error);
  }
  // Nothing is checked for null here, so call it only after a load that succeeded.
  Counters* Loaded() { return scene_->FindPath("O")->GetComponent<Counters>(); }

  engine::SceneLoader loader_{""};
  std::unique_ptr<engine::Scene> scene_;
};

TEST_F(SceneLoaderRegressionTest, IntegersBeyondTheFieldsRangeAreRefused) {
  struct Case {
    const char* field;
    const char* value;
  };
  // Several values sit one step past a limit: -2147483649 for int, 256 and -1 for the 8-bit field,
  // 9223372036854775808 for the signed 64-bit one. The 1e300 pair arrives as doubles, where a
  // plain cast to int would be undefined.
  const Case cases[] = {
      {"count", "3000000000"},
      {"count", "-2147483649"},
      {"count", "1e300"},
      {"count", "-1e300"},
      {"small", "256"},
      {"small", "-1"},
      {"wide", "9223372036854775808"},
      {"wide", "18446744073709551615"},
      {"positive", "-1"},
      {"mode", "9000000000"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadField(c.field, c.value, error)) << c.field << " = " << c.value;
    EXPECT_NE(error.find("t.json: object 'O' component 'RegressionCounters' field '" + std::string(c.field) + "'"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("out of range"), std::string::npos) << c.field << " = " << c.value << " → " << error;
  }
}

TEST_F(SceneLoaderRegressionTest, IntegersAtTheFieldsLimitsAreKept) {
  std::string error;
  ASSERT_TRUE(LoadField("count", "-2147483648", error)) << error;
  // Written as a subtraction because 2147483648 does not fit an int, so the literal -2147483648
  // would have a wider type.
  EXPECT_EQ(Loaded()->count, -2147483647 - 1);
  ASSERT_TRUE(LoadField("small", "255", error)) << error;
  EXPECT_EQ(Loaded()->small, 255);
  ASSERT_TRUE(LoadField("wide", "-9223372036854775808", error)) << error;
  EXPECT_EQ(Loaded()->wide, INT64_MIN);
  // A number with a decimal point is accepted when it has no fraction. 2.5 is refused as the wrong
  // kind of value, not as out of range.
  ASSERT_TRUE(LoadField("count", "2.0", error)) << error;
  EXPECT_EQ(Loaded()->count, 2);
  EXPECT_FALSE(LoadField("count", "2.5", error));
  EXPECT_NE(error.find("expected integer"), std::string::npos) << error;
}

TEST_F(SceneLoaderRegressionTest, AHugeLayerNumberIsAnUnknownLayer) {
  // The message must repeat the number as written. Cut to 32 bits, 9000000000 would become
  // 410065408 and the search below would fail.
  for (const char* layer : {"9000000000", "-9000000000", "32", "-1"}) {
    std::string error;
    EXPECT_FALSE(Load(std::string(R"({"name": "O", "layer": )") + layer + "}", error)) << layer;
    EXPECT_NE(error.find("t.json: object 'O': unknown layer " + std::string(layer)), std::string::npos) << error;
  }
}

}  // namespace
