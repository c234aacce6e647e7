// Set-up of the input layer for a run: map file and mode.
#include "platform/input/input_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/input/input_system.h"
#include "support/engine_fixture.h"

namespace {

class InputSetupTest : public test::EngineFixture {
 protected:
  std::string WriteMap(const std::string& text) {
    // mkstemp writes the unique name over the X characters, so this must be a writable array that
    // ends in them.
    char name[] = "/tmp/volant-input-map-XXXXXX";
    int fd = ::mkstemp(name);
    EXPECT_GE(fd, 0);
    ::close(fd);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(name) << text;
    files.push_back(name);
    return name;
  }
  // A failed ASSERT only returns from the test body, so the destructor still removes the files.
  ~InputSetupTest() override {
    for (const auto& f : files) std::remove(f.c_str());
  }
  std::vector<std::string> files;
};

TEST_F(InputSetupTest, LoadsTheMapAndSetsTheMode) {
  std::string path = WriteMap(R"({"axes": [{"name": "Yaw", "keys": {"positive": ["e"]}, "sensitivity": 60}]})");
  std::string error;
  ASSERT_TRUE(engine::ConfigureInput(Engine(), path, "desktop", error)) << error;
  auto& input = engine::InputSystem::Of(Engine());
  EXPECT_EQ(input.Mode(), engine::InputMode::Desktop);
  input.SetKey("e", true);
  // Key axes move as frames run. At 60 per second, one frame of 1/60 s takes the axis from 0 to 1.
  Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Yaw"), 1.0f);
}

TEST_F(InputSetupTest, MissingMapIsAllowedAndSaid) {
  std::string error;
  ASSERT_TRUE(engine::ConfigureInput(Engine(), "/nonexistent/input.json", "", error)) << error;
  EXPECT_EQ(engine::InputSystem::Of(Engine()).Mode(), engine::InputMode::Mobile);
  EXPECT_TRUE(Logged("no input map at /nonexistent/input.json"));
}

TEST_F(InputSetupTest, MalformedMapOrUnknownModeIsAnError) {
  std::string error;
  std::string bad = WriteMap(R"({"axes": [{"name": "Roll", "mouse": "z"}]})");
  EXPECT_FALSE(engine::ConfigureInput(Engine(), bad, "mobile", error));
  // The message must contain the path, both for a map with a wrong entry and for text that is not
  // JSON.
  EXPECT_NE(error.find(bad), std::string::npos) << error;
  std::string broken = WriteMap("{\"axes\": [");
  EXPECT_FALSE(engine::ConfigureInput(Engine(), broken, "mobile", error));
  EXPECT_NE(error.find(broken), std::string::npos) << error;
  // This map is valid, so the failure can only come from the mode.
  std::string good = WriteMap("{}");
  EXPECT_FALSE(engine::ConfigureInput(Engine(), good, "tablet", error));
  EXPECT_NE(error.find("input mode 'tablet'"), std::string::npos) << error;
}

}  // namespace
