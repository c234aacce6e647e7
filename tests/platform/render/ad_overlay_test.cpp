// The ad simulator's overlays drawn in the window by the real GL renderer
// (offscreen video driver), checked structurally, and the player's presses
// on a full-screen ad routed to the simulator instead of the game's UI.
// Every test skips with the reason when no GL context can be had.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_settings.h"
#include "platform/sdk/ad_overlay_layout.h"
#include "platform/sdk/ad_simulator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/window_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::RgbaImage;

constexpr int kWidth = 320, kHeight = 180;

struct Rgb {
  float r, g, b;
};

Rgb PixelAt(const RgbaImage& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

// Pushes window events late in a frame, so the window polls them at the
// frame's end, as it does with events that arrive while a frame is shown,
// and every system reads them on the next frame. Notes whether the game saw
// an Escape press.
class EventFeeder : public engine::Behaviour {
 public:
  std::vector<SDL_Event> pending;
  bool escapeSeen = false;

 protected:
  void OnFrame() override { escapeSeen |= engine::InputSystem::Of(engine()).GetKeyDown("escape"); }
  void OnLateFrame() override {
    for (SDL_Event& e : pending) SDL_PushEvent(&e);
    pending.clear();
  }
};

bool Green(Rgb c) {
  return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f;
}
bool BannerYellow(Rgb c) {
  return c.r > 0.85f && c.g > 0.7f && c.b < 0.4f;
}
bool CloseRed(Rgb c) {
  return c.r > 0.7f && c.g < 0.35f && c.b < 0.35f;
}

// A window over a game whose UI is one green button covering the screen, and
// an ad simulator that answers at once and leaves closing to the player.
class AdOverlayTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    std::string error;
    window = engine::WindowSystem::Create(Engine(), options, error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    auto* look = Create("Look")->AddComponent<engine::RenderSettings>();
    look->skyTopColor = look->skyHorizonColor = look->groundColor = {0, 0, 0};
    look->fogDensity = 0;
    auto* cam = Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->AddComponent<engine::Camera>();

    auto* canvasGo = Create("Canvas");
    canvasGo->AddComponent<engine::Canvas>()->referenceResolution = {kWidth, kHeight};
    auto* buttonGo = Create("Play", &canvasGo->transform());
    auto* rt = buttonGo->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    buttonGo->AddComponent<engine::Image>()->color = {0, 1, 0};
    buttonGo->AddComponent<engine::Button>()->onClick.AddListener([this](const engine::Value&) { ++uiClicks; });

    engine::AdSimulatorSettings s;
    s.initLatency = s.loadLatency = 0;
    s.adDuration = 30;  // real seconds: the ad stays up for the whole test
    s.autoClose = -1;
    feeder = Create("Feeder")->AddComponent<EventFeeder>();
    ads = Engine().AddSystem(std::make_unique<engine::AdSimulator>(Engine(), s));
    ads->InitializeSdk();
    ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized(); }, 1));
  }

  void ShowInterstitial() {
    ads->LoadInterstitial("inter");
    ASSERT_TRUE(RunUntil([&] { return ads->IsInterstitialReady("inter"); }, 1));
    ads->ShowInterstitial("inter");
    Step();
    ASSERT_TRUE(ads->IsShowingFullScreen());
  }

  RgbaImage Frame() {
    Step();
    RgbaImage img;
    EXPECT_TRUE(window->CaptureFrame(img));
    return img;
  }

  // The close control's centre in window points (rows from the top).
  void ClosePoint(int& x, int& y) {
    auto layout = engine::AdOverlayLayout::Of(ads->Overlay(), kWidth, kHeight, 1);
    x = static_cast<int>(layout.close.Center().x);
    y = kHeight - static_cast<int>(layout.close.Center().y);
  }

  // Delivers `down`, then `up` a frame later, then runs a frame for the
  // game to read the release.
  void Press(SDL_Event down, SDL_Event up) {
    feeder->pending.push_back(down);
    Step();
    feeder->pending.push_back(up);
    Step(2);
  }

  void Click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_Event up = e;
    up.type = SDL_MOUSEBUTTONUP;
    Press(e, up);
  }

  engine::WindowSystem* window = nullptr;
  engine::AdSimulator* ads = nullptr;
  EventFeeder* feeder = nullptr;
  int uiClicks = 0;
};

TEST_F(AdOverlayTest, ABannerIsAStripAtTheTopCentreOverTheGameUi) {
  ads->CreateBanner("banner", engine::BannerPosition::TopCenter);
  ads->ShowBanner("banner");
  RgbaImage img = Frame();
  // The simulator's strip: a quarter of the width, centred, 50/720 of the
  // height from the top (rows top first).
  int x0 = kWidth * 3 / 8, x1 = kWidth * 5 / 8, y1 = kHeight * 50 / 720;
  int inside = 0, insideTotal = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      bool yellow = BannerYellow(PixelAt(img, x, y));
      bool in = x > x0 + 1 && x < x1 - 1 && y < y1 - 1;
      bool edge = !in && x >= x0 - 1 && x <= x1 + 1 && y <= y1 + 1;
      if (edge) continue;
      if (in) ++insideTotal;
      (in ? inside : outside) += yellow;
    }
  EXPECT_GT(inside, insideTotal / 2) << "the strip is drawn, its label over part of it";
  EXPECT_EQ(outside, 0);
  EXPECT_TRUE(Green(PixelAt(img, kWidth / 2, kHeight / 2))) << "a banner leaves the game on screen";

  // The banner takes no presses: the game's button under it still clicks.
  Click(kWidth / 2, 2);
  EXPECT_EQ(uiClicks, 1);

  ads->HideBanner("banner");
  img = Frame();
  EXPECT_TRUE(Green(PixelAt(img, kWidth / 2, 2))) << "a hidden banner is not drawn";
}

TEST_F(AdOverlayTest, AShownInterstitialCoversTheWholeFrameWithItsCloseControlAndText) {
  ShowInterstitial();
  RgbaImage img = Frame();
  int green = 0, red = 0, bright = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Rgb c = PixelAt(img, x, y);
      green += Green(c);
      red += CloseRed(c);
      bright += c.r + c.g + c.b > 2.2f;
    }
  EXPECT_EQ(green, 0) << "nothing of the game's UI shows through";
  int cx, cy;
  ClosePoint(cx, cy);
  EXPECT_GT(cx, kWidth / 2);
  EXPECT_LT(cy, kHeight / 2) << "the close control is at the top right";
  EXPECT_GT(red, 200);
  Rgb corner = PixelAt(img, 3, kHeight - 3);
  EXPECT_LT(corner.r + corner.g + corner.b, 0.6f) << "the backdrop is the dark ad screen";
  if (bright == 0 && Logged("texts are not drawn")) GTEST_SKIP() << "no font installed";
  EXPECT_GT(bright, 60) << "title, countdown and close label are drawn";
}

// Each way the player closes a shown ad; none of them reaches the game.
TEST_F(AdOverlayTest, ClosingByClickTouchOrEscapeClosesTheAdAndTheUiGetsNothing) {
  enum class Way { Mouse, Finger, Escape };
  for (Way way : {Way::Mouse, Way::Finger, Way::Escape}) {
    SCOPED_TRACE(static_cast<int>(way));
    ShowInterstitial();
    int x, y;
    ClosePoint(x, y);
    SDL_Event e{};
    if (way == Way::Mouse) {
      Click(x, y);
    } else if (way == Way::Finger) {
      e.type = SDL_FINGERDOWN;
      e.tfinger.fingerId = 3;
      e.tfinger.x = static_cast<float>(x) / kWidth;
      e.tfinger.y = static_cast<float>(y) / kHeight;
      SDL_Event up = e;
      up.type = SDL_FINGERUP;
      Press(e, up);
      EXPECT_TRUE(engine::InputSystem::Of(Engine()).Devices().Touches().empty());
    } else {
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_ESCAPE;
      e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      SDL_Event up = e;
      up.type = SDL_KEYUP;
      Press(e, up);
      EXPECT_FALSE(feeder->escapeSeen) << "the game never saw the Escape that closed the ad";
    }
    EXPECT_FALSE(ads->IsShowingFullScreen());
    EXPECT_EQ(uiClicks, 0);
    Step(2);
  }
  EXPECT_TRUE(Green(PixelAt(Frame(), kWidth / 2, kHeight / 2))) << "the game is back on screen";
  Click(kWidth / 2, kHeight / 2);
  EXPECT_EQ(uiClicks, 1) << "with the ad gone, the same press reaches the game's button";
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  esc.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_Event escUp = esc;
  escUp.type = SDL_KEYUP;
  Press(esc, escUp);
  EXPECT_TRUE(feeder->escapeSeen) << "and so does Escape";
}

TEST_F(AdOverlayTest, AClickElsewhereOnARewardedAdClicksItAndKeepsItShown) {
  int adClicks = 0;
  ads->OnRewardedAdClickedEvent.Add(nullptr, [&](const std::string&) { ++adClicks; });
  ads->LoadRewardedAd("rewarded");
  ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedAdReady("rewarded"); }, 1));
  ads->ShowRewardedAd("rewarded");
  Step();
  ASSERT_TRUE(ads->IsShowingFullScreen());
  Click(kWidth / 4, kHeight * 3 / 4);
  EXPECT_EQ(adClicks, 1);
  EXPECT_TRUE(ads->IsShowingFullScreen());
  EXPECT_EQ(uiClicks, 0);
}

}  // namespace
