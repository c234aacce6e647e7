// The menus' controls as a player presses them: a menu that is leaving takes
// no more presses, and the settings screen always shows what is stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/volant_run.h"

namespace {

using e2e::RunResult;
using e2e::VolantRun;

bool Active(const RunResult& r, const std::string& path) {
  const engine::Value* o = r.Object(path);
  return o && o->Find("activeInHierarchy")->AsBool();
}

bool Logged(const RunResult& r, const std::string& part) {
  for (const auto* l : r.Lines("log"))
    if (l->Find("text")->AsString().find(part) != std::string::npos) return true;
  return false;
}

constexpr double kPlay = 6.0;  // the Play button is in by then

// The plane arrows in the seconds after Play, while the main menu fades out:
// they must not bring the showroom camera back for the flight.
TEST(MenuControlsE2E, ThePlaneArrowsTakeNoPressOnceThePlayFadeHasStarted) {
  for (const char* arrow : {"PrevPlaneButton", "NextPlaneButton"}) {
    for (double after : {0.3, 2.5}) {
      SCOPED_TRACE(std::string(arrow) + " " + std::to_string(after) + " s after Play");
      RunResult r = VolantRun()
                        .Step(kPlay, R"("click": "PlayButton")")
                        .Step(kPlay + after, std::string(R"("click": ")") + arrow + "\"")
                        .Seconds(kPlay + 6.0)
                        .Run();
      ASSERT_EQ(r.exitCode, 0) << r.stderrText;
      EXPECT_FALSE(Active(r, "Showroom/ShopCam"));
      EXPECT_TRUE(Active(r, "CameraRig/Pivot/MainCamera"));
      EXPECT_EQ(r.Field("Showroom", "AirplanesModels", "selectedPlane")->AsNumber(), 0.0);
      EXPECT_TRUE(Logged(r, "'MainMenu/" + std::string(arrow) + "' is not interactable")) << "the press was refused";
    }
  }
}

// Before Play the arrows still choose the plane.
TEST(MenuControlsE2E, ThePlaneArrowsChooseBeforePlay) {
  RunResult r = VolantRun().Step(kPlay, R"("click": "NextPlaneButton")").Seconds(kPlay + 0.5).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.Field("Showroom", "AirplanesModels", "selectedPlane")->AsNumber(), 1.0);
}

struct Stored {
  bool roll, mouse, tilt, inverse;
};

// Every toggle of the settings screen against the stored switches.
void ExpectTogglesShow(const RunResult& r, const Stored& s) {
  auto on = [&](const char* page, const char* name) {
    const engine::Value* v = r.Field(std::string("ControlsSettings/Panel/") + page + "/" + name, "Toggle", "isOn");
    return v && v->AsBool();
  };
  EXPECT_EQ(on("Desktop", "Mouse"), s.mouse);
  EXPECT_EQ(on("Desktop", "Classic"), !s.mouse && s.roll);
  EXPECT_EQ(on("Desktop", "Casual"), !s.mouse && !s.roll);
  EXPECT_EQ(on("Desktop", "InversePitch"), s.inverse);
  EXPECT_EQ(on("Phone", "Tilt"), s.tilt);
  EXPECT_EQ(on("Phone", "Touch"), !s.tilt);
  EXPECT_EQ(on("Phone", "InversePitch"), s.inverse);
}

TEST(MenuControlsE2E, EverySettingsToggleShowsTheStoredSwitches) {
  struct Case {
    const char* input;  // the page shown: "mobile" (phone) or "desktop"
    std::vector<std::string> presses;
    Stored expected;
  } cases[] = {
      {"mobile", {"Tilt", "Touch"}, {true, false, false, false}},
      {"mobile", {"Touch", "Tilt"}, {true, false, true, false}},
      {"mobile", {"Tilt", "Tilt"}, {true, false, true, false}},
      {"mobile", {"Phone/InversePitch"}, {true, false, false, true}},
      {"desktop", {"Mouse", "Classic"}, {true, false, false, false}},
      {"desktop", {"Mouse", "Casual"}, {false, false, false, false}},
      {"desktop", {"Casual", "Classic"}, {true, false, false, false}},
      {"desktop", {"Classic"}, {true, false, false, false}},
      {"desktop", {"Casual", "Mouse"}, {true, true, false, false}},
      {"desktop", {"Mouse", "Mouse"}, {true, false, false, false}},
      {"desktop", {"Desktop/InversePitch", "Desktop/InversePitch"}, {true, false, false, false}},
  };
  for (const Case& c : cases) {
    std::string name = c.input;
    for (const std::string& p : c.presses) name += " " + p;
    SCOPED_TRACE(name);
    VolantRun run;
    run.Arg("--invariants");
    run.Arg("--input").Arg(c.input).Step(kPlay, R"("click": "ControlsButton")");
    double t = kPlay + 0.3;
    for (const std::string& p : c.presses) {
      const std::string page = c.input == std::string("mobile") ? "Phone/" : "Desktop/";
      const std::string path = p.find('/') == std::string::npos ? page + p : p;
      run.Step(t, R"("click": "ControlsSettings/Panel/)" + path + "\"");
      t += 0.2;
    }
    RunResult r = run.Seconds(t + 0.2).Run();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_TRUE(Active(r, "ControlsSettings/Panel"));
    Stored stored{r.PrefValue("FlightControls_RollEnabled") == 1, r.PrefValue("FlightControls_MouseEnabled") == 1,
                  r.PrefValue("FlightControls_TiltEnabled") == 1, r.PrefValue("FlightControls_InversePitch") == 1};
    EXPECT_EQ(stored.roll, c.expected.roll);
    EXPECT_EQ(stored.mouse, c.expected.mouse);
    EXPECT_EQ(stored.tilt, c.expected.tilt);
    EXPECT_EQ(stored.inverse, c.expected.inverse);
    ExpectTogglesShow(r, stored);
  }
}

// A write of the tilt switch from elsewhere (a level scene starts with tilt
// off) shows on the toggles too.
TEST(MenuControlsE2E, ATiltWriteFromTheGameShowsOnTheToggles) {
  RunResult r = VolantRun().Step(1.0, R"("call": "GameManager.SetControlls", "args": [true])").Seconds(1.2).Run();
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.PrefValue("FlightControls_TiltEnabled"), 1);
  ExpectTogglesShow(r, {true, false, true, false});
}

}  // namespace
