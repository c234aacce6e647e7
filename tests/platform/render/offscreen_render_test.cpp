// Frames drawn by the real GL renderer with the offscreen video driver and
// Mesa's software rasteriser, checked against structural expectations (where
// the sky is, what colour a region has), never against exact images. Every
// test skips with the reason when no GL context can be had.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window_system.h"
#include "support/engine_fixture.h"

namespace {

// Reads the input state inside the frame, before the frame's edges clear.
class InputProbe : public engine::Behaviour {
 public:
  engine::Vector2 motion;
  bool spaceDown = false;

 protected:
  // Overwrites both values on each frame, so after Step a test reads what the last of those frames
  // saw.
  void OnFrame() override {
    auto& input = engine::InputSystem::Of(engine());
    motion = input.MouseMotion();
    spaceDown = input.GetKeyDown("space");
  }
};

using engine::Color;
using engine::RgbaImage;
using engine::Vector3;

constexpr int kWidth = 320, kHeight = 180;

struct Rgb {
  float r, g, b;
  // Distance between the strongest and weakest channel: 0 for any grey, 1 for pure red. The tests
  // use it to tell coloured from colourless.
  float Spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
  float Sum() const { return r + g + b; }
};

// Turns the bytes into the range 0 to 1. Row 0 is the top of the picture, the opposite of the UI's
// and the input's y, which grows upwards.
Rgb PixelAt(const RgbaImage& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

class OffscreenRenderTest : public test::EngineFixture {
 protected:
  // Opens the window on the test engine and sets up a plain sky, horizon and ground that the tests
  // can recognise by colour. The driver variable has to be set before the window system starts
  // SDL.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // No shader cache thread outliving the tests (the leak checker stops
    // every thread at exit and trips over one that is mid-exit).
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    // Both paths are empty unless a derived fixture fills them in before it calls this method.
    options.screenshotPath = screenshotPath_;
    options.dataDirectory = dataDirectory_;
    std::string error;
    window = engine::WindowSystem::Create(Engine(), options, error);
    // The skip returns from this method with window still null. A derived SetUp continues after
    // its call to this one, so it must check window before using anything made below.
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    auto* look = Create("Look")->AddComponent<engine::RenderSettings>();
    look->skyTopColor = {0.0f, 0.1f, 0.9f};
    look->skyHorizonColor = {0.9f, 0.9f, 0.9f};
    look->groundColor = {0.3f, 0.25f, 0.2f};
    // Without fog a mesh keeps its own colour at any distance.
    look->fogDensity = 0;
    settings = look;
  }

  // The tag makes this the main camera. With the default arguments it stands at the origin and
  // looks level along +Z, so the horizon falls on the middle row.
  engine::Camera* MakeCamera(Vector3 position = {}, Vector3 euler = {}) {
    auto* go = Create("Main Camera");
    go->SetTag(engine::Camera::kMainCameraTag);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<engine::Camera>();
  }

  // Gives the object the name of its mesh. The renderer is returned so that a test can change its
  // colour, emission or enabled switch between frames.
  engine::MeshRenderer* MakeMesh(const char* mesh, Vector3 position, Vector3 scale, Color color) {
    auto* go = Create(mesh);
    go->transform().SetPosition(position);
    go->transform().SetLocalScale(scale);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return r;
  }

  // Advances the game by one frame and then captures, so each call also moves trails, particles
  // and grain on. The checks are EXPECTs because an ASSERT cannot be used in a function that
  // returns a value. The size is fixed to the starting one, so a resized window needs CaptureFrame
  // directly.
  RgbaImage Frame() {
    Step();
    RgbaImage img;
    EXPECT_TRUE(window->CaptureFrame(img));
    EXPECT_EQ(img.width, kWidth);
    EXPECT_EQ(img.height, kHeight);
    return img;
  }

  std::string screenshotPath_, dataDirectory_;
  // Not owned here: the window goes away with the engine, so the pointer must not be used after
  // the engine is torn down.
  engine::WindowSystem* window = nullptr;
  engine::RenderSettings* settings = nullptr;
};

TEST_F(OffscreenRenderTest, TheSkyIsBlueAtTheTopAndTheGroundColourBelowTheHorizon) {
  MakeCamera();
  RgbaImage img = Frame();
  Rgb top = PixelAt(img, kWidth / 2, 0), middle = PixelAt(img, kWidth / 2, kHeight / 2),
      bottom = PixelAt(img, kWidth / 2, kHeight - 1);
  EXPECT_GT(top.b, top.r + 0.2f) << "the top of a level view is the sky's top colour";
  EXPECT_LT(middle.Spread(), 0.05f) << "the horizon is the pale horizon colour";
  // The horizon colour sums to 2.7, so 2.4 leaves room for blending with the colours above and
  // below.
  EXPECT_GT(middle.Sum(), 2.4f);
  EXPECT_GT(bottom.r, bottom.b) << "below the horizon the ground colour";
  EXPECT_LT(bottom.Sum(), middle.Sum());
}

TEST_F(OffscreenRenderTest, AMeshInFrontIsDrawnInItsColourAndOneBehindIsCulled) {
  MakeCamera();
  // The camera looks along +Z, so the box at z = 5 is in view and the sphere at z = -10 is behind
  // it.
  auto* box = MakeMesh("box", {0, 0, 5}, {2, 2, 2}, {1, 0, 0});
  box->transform().SetEulerAngles({20, 30, 0});  // any face turned to the camera must show
  MakeMesh("sphere", {0, 0, -10}, {1, 1, 1}, {0, 1, 0});
  RgbaImage img = Frame();
  Rgb centre = PixelAt(img, kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, centre.g + 0.25f);
  EXPECT_GT(centre.r, centre.b + 0.25f);
  // Exactly one: the sphere is counted as culled, and the box is not.
  EXPECT_EQ(window->LastFrame().culled, 1);

  box->SetEnabled(false);  // the renderer's switch hides it, the object stays
  // With the box hidden the centre shows the pale horizon again, whose channels are nearly equal.
  Rgb hidden = PixelAt(Frame(), kWidth / 2, kHeight / 2);
  EXPECT_LT(hidden.Spread(), 0.05f);
}

TEST_F(OffscreenRenderTest, TheFieldOfViewOfTheMainCameraSetsHowLargeThingsLook) {
  engine::Camera* cam = MakeCamera();
  MakeMesh("box", {0, 0, 10}, {2, 2, 2}, {1, 0, 0});
  // Counts the clearly red pixels of the middle row, which is the box's width on the screen.
  auto redColumns = [&](const RgbaImage& img) {
    int n = 0;
    for (int x = 0; x < kWidth; ++x) {
      Rgb p = PixelAt(img, x, kHeight / 2);
      if (p.r > p.g + 0.25f) ++n;
    }
    return n;
  };
  cam->fieldOfView = 30;
  int narrow = redColumns(Frame());
  cam->fieldOfView = 60;
  int wide = redColumns(Frame());
  // Size on the screen goes with 1 / tan(half the angle): tan 30° / tan 15° is about 2.15, so the
  // factor of 1.5 asked for leaves ample margin.
  EXPECT_GT(narrow, wide * 3 / 2) << narrow << " vs " << wide;
  EXPECT_GT(wide, 0);
}

TEST_F(OffscreenRenderTest, SaturationZeroGivesGreyPixelsAndOneTheColours) {
  engine::Camera* cam = MakeCamera();
  MakeMesh("box", {0, 0, 5}, {2, 2, 2}, {1, 0, 0});
  auto* cc = cam->gameObject().AddComponent<engine::ColorCorrection>();
  cc->saturation = 0;
  RgbaImage grey = Frame();
  // The worst of a grid of samples seven pixels apart, so colour left in one region is not
  // averaged away. The limit of 0.02 is about five steps of an 8-bit channel.
  float worst = 0;
  for (int y = 0; y < kHeight; y += 7)
    for (int x = 0; x < kWidth; x += 7) worst = std::max(worst, PixelAt(grey, x, y).Spread());
  EXPECT_LT(worst, 0.02f);
  EXPECT_TRUE(window->LastFrame().postProcessed);

  cc->saturation = 1;
  Rgb centre = PixelAt(Frame(), kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, centre.g + 0.25f);
  cc->SetEnabled(false);
  Frame();
  EXPECT_FALSE(window->LastFrame().postProcessed) << "no effect switched on: no off-screen pass";
}

TEST_F(OffscreenRenderTest, BloomSpreadsAGlowAroundABrightObject) {
  engine::Camera* cam = MakeCamera();
  // An even, dark background, so that extra light at the probed pixel can come from the glow
  // alone.
  settings->skyTopColor = settings->skyHorizonColor = settings->groundColor = {0.05f, 0.05f, 0.05f};
  auto* sun = MakeMesh("sphere", {0, 0, 10}, {1, 1, 1}, {1, 1, 1});
  sun->emission = {1, 1, 1};
  auto* bloom = cam->gameObject().AddComponent<engine::Bloom>();
  bloom->intensity = 0;
  // A pixel beside the sphere, outside its disc.
  int x = kWidth / 2 + 14, y = kHeight / 2;
  // The baseline is taken with the bloom component present at intensity 0, so the two pictures
  // differ in the strength of the glow and not in the set-up of the scene.
  float plain = PixelAt(Frame(), x, y).Sum();
  bloom->intensity = 2;
  bloom->threshold = 0.5f;
  float glowing = PixelAt(Frame(), x, y).Sum();
  EXPECT_GT(glowing, plain + 0.1f) << plain << " -> " << glowing;
  bloom->threshold = 1.5f;  // nothing is that bright: no glow
  EXPECT_NEAR(PixelAt(Frame(), x, y).Sum(), plain, 0.03f);
}

TEST_F(OffscreenRenderTest, ABloomPushedFarUpBrightensThePictureWithoutBurningItWhite) {
  // The out-of-bounds flash drives the bloom to an intensity of 2.5 with a
  // threshold near 0: the picture must brighten and still show its shapes.
  engine::Camera* cam = MakeCamera();
  // One colour all round, so a corner pixel stands for the whole background. It sums to 1.1, which
  // leaves room to brighten before white at 3.
  settings->skyTopColor = settings->skyHorizonColor = settings->groundColor = {0.25f, 0.35f, 0.5f};
  MakeMesh("sphere", {0, 0, 10}, {3, 3, 3}, {0.6f, 0.2f, 0.1f});
  auto* bloom = cam->gameObject().AddComponent<engine::Bloom>();
  bloom->intensity = 0;
  Rgb skyPlain = PixelAt(Frame(), 4, 4);
  Rgb ballPlain = PixelAt(Frame(), kWidth / 2, kHeight / 2);
  bloom->intensity = 2.5f;
  bloom->threshold = 0.0f;
  // The reference keeps the returned image alive to the end of the test, so both pixels come from
  // the same frame.
  const RgbaImage& img = Frame();
  Rgb sky = PixelAt(img, 4, 4);
  Rgb ball = PixelAt(img, kWidth / 2, kHeight / 2);
  EXPECT_GT(sky.Sum(), skyPlain.Sum() + 0.2f) << "a flash";
  EXPECT_GT(ball.Sum(), ballPlain.Sum() + 0.1f);
  EXPECT_LT(sky.Sum(), 2.85f) << "not a white screen";
  // The ball starts with 0.5 more red than blue; a picture washed out to white would lose that
  // difference.
  EXPECT_GT(ball.r, ball.b + 0.1f) << "the shapes keep their colours";
  EXPECT_GT(std::fabs(sky.Sum() - ball.Sum()), 0.15f) << "and stand apart";
}

TEST_F(OffscreenRenderTest, FilmGrainAddsNoiseOnlyWhileEnabled) {
  engine::Camera* cam = MakeCamera();
  auto* grain = cam->gameObject().AddComponent<engine::FilmGrain>();
  grain->intensity = 0.5f;
  // Averages the brightness steps between neighbouring pixels along the horizon row. The plain sky
  // is almost even there, so what remains is grain.
  auto rowNoise = [&](const RgbaImage& img) {
    float noise = 0;
    for (int x = 1; x < kWidth; ++x)
      noise += std::fabs(PixelAt(img, x, kHeight / 2).Sum() - PixelAt(img, x - 1, kHeight / 2).Sum());
    return noise / static_cast<float>(kWidth);
  };
  float noisy = rowNoise(Frame());
  grain->SetEnabled(false);
  float clean = rowNoise(Frame());
  EXPECT_GT(noisy, clean + 0.05f) << noisy << " vs " << clean;
}

TEST_F(OffscreenRenderTest, TrailsAndParticleBurstsShowInFrontOfTheCamera) {
  MakeCamera();
  // On black, any light in the picture comes from the effects.
  settings->skyTopColor = settings->skyHorizonColor = settings->groundColor = {0, 0, 0};
  auto* emitter = Create("Slam");
  emitter->transform().SetPosition({0, 0, 6});
  auto* ps = emitter->AddComponent<engine::ParticleSystem>();
  ps->color = {1, 0.8f, 0.2f};
  ps->startSpeed = 0.5f;
  ps->startSize = 1.5f;
  ps->burstCount = 40;
  ps->lifetime = 5;
  Frame();
  ps->Play();
  // The capture follows one frame after Play. At 0.5 units/s the particles have moved less than
  // 0.01 units, so the 40 large ones still cover the centre.
  Rgb burst = PixelAt(Frame(), kWidth / 2, kHeight / 2);
  EXPECT_GT(burst.r, 0.3f);
  // The particles have a strong green channel and live for 5 s, so they would be counted with the
  // ribbon below if they stayed.
  ps->Clear();

  auto* tip = Create("Wingtip");
  tip->transform().SetPosition({-3, 1, 8});
  auto* trail = tip->AddComponent<engine::TrailRenderer>();
  trail->width = 0.8f;
  trail->time = 10;
  trail->color = {0.2f, 1, 0.2f};
  // Thirty moves of 0.2 take the tip from x = -3 to 3, across the view. This lasts half a second,
  // far below the trail's 10 s, so the whole ribbon is still there.
  for (int i = 0; i < 30; ++i) {
    tip->transform().Translate({0.2f, 0, 0});
    Step();
  }
  RgbaImage img = Frame();
  int green = 0;
  for (int x = 0; x < kWidth; ++x)
    for (int yy = 0; yy < kHeight; ++yy)
      if (PixelAt(img, x, yy).g > 0.2f) ++green;
  EXPECT_GT(green, 50) << "the ribbon covers part of the screen";
  trail->Clear();
  img = Frame();
  green = 0;
  for (int x = 0; x < kWidth; ++x)
    for (int yy = 0; yy < kHeight; ++yy)
      if (PixelAt(img, x, yy).g > 0.2f) ++green;
  // The tip has not moved since the trail was cleared, so not one green pixel may be left.
  EXPECT_EQ(green, 0);
}

// --- UI on top -------------------------------------------------------------

class OffscreenUiTest : public OffscreenRenderTest {
 protected:
  // Adds a canvas with one green panel on a black scene. The early return is needed because a skip
  // in the base method leaves that method alone, with window null.
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    if (!window) return;
    MakeCamera();
    settings->skyTopColor = settings->skyHorizonColor = settings->groundColor = {0, 0, 0};
    auto* canvasGo = Create("Canvas");
    canvas = canvasGo->AddComponent<engine::Canvas>();
    // Equal to the window's size, so one canvas unit is one pixel and positions below can be read
    // as pixels.
    canvas->referenceResolution = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
    panelGo = Create("Panel", &canvasGo->transform());
    group = panelGo->AddComponent<engine::CanvasGroup>();
    auto* rt = panelGo->AddComponent<engine::RectTransform>();
    // The left half, lower half of the screen: (0,0)-(160,90) in pixels.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0.5f, 0.5f};
    // With no size beyond its anchors the panel fills exactly the area they span.
    rt->sizeDelta = {0, 0};
    image = panelGo->AddComponent<engine::Image>();
    image->color = {0, 1, 0};
  }
  // Fraction of green pixels inside and outside the panel's rectangle.
  void Coverage(const RgbaImage& img, float& inside, float& outside) {
    int in = 0, inTotal = 0, out = 0, outTotal = 0;
    for (int y = 0; y < kHeight; y += 3)
      for (int x = 0; x < kWidth; x += 3) {
        // The panel is pure green on black, so half brightness separates the two, and a panel
        // faded below that counts as absent.
        bool green = PixelAt(img, x, y).g > 0.5f;
        // Image rows are top first; the panel covers the bottom half.
        bool inPanel = x < kWidth / 2 - 1 && y > kHeight / 2 + 1;
        // Pixels within one of the panel's inner borders are left out, as rounding could put them
        // on either side.
        bool edge = std::abs(x - kWidth / 2) <= 1 || std::abs(y - kHeight / 2) <= 1;
        if (edge) continue;
        (inPanel ? in : out) += green;
        (inPanel ? inTotal : outTotal) += 1;
      }
    // Both fractions come from whole counts, so exactly 1 means that every sampled pixel was
    // green, and exactly 0 that none was.
    inside = static_cast<float>(in) / static_cast<float>(inTotal);
    outside = static_cast<float>(out) / static_cast<float>(outTotal);
  }

  engine::Canvas* canvas = nullptr;
  engine::GameObject* panelGo = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(OffscreenUiTest, AShownPanelCoversItsRectAndNothingElse) {
  float in, out;
  Coverage(Frame(), in, out);
  EXPECT_EQ(in, 1.0f);
  EXPECT_EQ(out, 0.0f);

  group->SetAlpha(0);  // a faded-out group draws nothing
  Coverage(Frame(), in, out);
  EXPECT_EQ(in, 0.0f);
  group->SetAlpha(1);
  canvas->SetEnabled(false);
  Coverage(Frame(), in, out);
  EXPECT_EQ(in, 0.0f);
}

TEST_F(OffscreenUiTest, AFilledImageShowsOnlyItsFillAndGroupAlphaBlends) {
  image->type = engine::ImageType::Filled;
  image->fillMethod = engine::FillMethod::Horizontal;
  // The panel is 160 pixels wide, so half of it filled ends at 80: x = 30 lies inside the fill and
  // x = 130 outside.
  image->SetFillAmount(0.5f);
  RgbaImage img = Frame();
  EXPECT_GT(PixelAt(img, 30, kHeight - 30).g, 0.9f);
  EXPECT_LT(PixelAt(img, 130, kHeight - 30).g, 0.1f) << "the right half of the panel is unfilled";

  image->SetFillAmount(1);
  group->SetAlpha(0.5f);
  float half = PixelAt(Frame(), 30, kHeight - 30).g;
  // Full green at half alpha over black gives 0.5. The fill is set back to 1 first, so the alpha
  // is the one change measured.
  EXPECT_NEAR(half, 0.5f, 0.06f);
}

TEST_F(OffscreenUiTest, AUiAtRestKeepsItsGeometryAndAnyChangeRebuildsIt) {
  auto* label = Create("Label", &panelGo->transform());
  auto* labelRect = label->AddComponent<engine::RectTransform>();
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("VOLANT 42");
  text->fontSize = 24;
  text->color = {1, 1, 1};
  // Buffer refills of the next frame drawn (a capture draws one more).
  auto uploadsOfAStep = [&] {
    Step();
    return window->LastFrame().bufferUploads;
  };
  RgbaImage previous = Frame();
  // The message can appear once a text has been drawn, so this check has to follow the first
  // frame.
  if (Logged("texts are not drawn")) GTEST_SKIP() << "no font installed";
  // The scene itself may refill buffers in each frame, so the later counts are compared with this
  // one instead of with zero.
  const int atRest = uploadsOfAStep();
  EXPECT_EQ(uploadsOfAStep(), atRest) << "nothing changed: no refill";
  EXPECT_EQ(Frame().pixels, previous.pixels) << "the kept geometry draws the same picture";

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes pile up, and each picture is compared with the one before it. Hiding the label
  // comes last, since text changes on a hidden label would not show.
  const Change changes[] = {
      {"a text", [&] { text->SetText("VOLANT 43"); }},
      {"a text's colour",
       [&] {
         text->color = {1, 0.2f, 0.2f};
       }},
      {"an image's colour",
       [&] {
         image->color = {0, 0.6f, 0};
       }},
      {"a layout",
       [&] {
         labelRect->anchoredPosition = {12, 6};
       }},
      {"a group's alpha", [&] { group->SetAlpha(0.5f); }},
      {"a hidden object", [&] { label->SetActive(false); }},
  };
  for (const Change& c : changes) {
    c.apply();
    // Exactly one refill more than at rest in the first frame after the change, and none in the
    // next. Geometry rebuilt too late, or in every frame, fails one of the two checks.
    EXPECT_EQ(uploadsOfAStep(), atRest + 1) << c.what << ": the geometry goes up again";
    EXPECT_EQ(uploadsOfAStep(), atRest) << c.what << ": and is kept from then on";
    RgbaImage changed = Frame();
    EXPECT_NE(changed.pixels, previous.pixels) << c.what << " shows";
    previous = changed;
  }
}

TEST_F(OffscreenUiTest, TextIsDrawnInsideItsRect) {
  // A black panel on the black scene, so bright pixels can come from the letters alone.
  image->color = {0, 0, 0};
  auto* label = Create("Label", &panelGo->transform());
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("VOLANT 42");
  text->fontSize = 24;
  text->color = {1, 1, 1};
  RgbaImage img = Frame();
  int lit = 0, litOutside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      bool bright = PixelAt(img, x, y).Sum() > 1.5f;
      bool inPanel = x < kWidth / 2 && y >= kHeight / 2;
      (inPanel ? lit : litOutside) += bright;
    }
  // Skips when nothing is lit and the log gives the missing font as the reason. If nothing is lit
  // without that message, the checks below fail.
  if (lit == 0 && Logged("texts are not drawn")) GTEST_SKIP() << "no font installed";
  EXPECT_GT(lit, 40);
  EXPECT_EQ(litOutside, 0);
}

// --- the look: shadows, control states, physical text size ----------------

TEST_F(OffscreenRenderTest, AnObjectAboveTheGroundCastsAShadowAndTheBareGroundHasNone) {
  MakeCamera({0, 7, -7}, {45, 0, 0});
  MakeMesh("plane", {0, 0, 0}, {4, 1, 4}, {0.8f, 0.8f, 0.8f});
  auto* caster = MakeMesh("box", {0, 2, 0}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.2f, 0.2f});
  // A reference to settings that all tests in the program share, so the copy taken next is written
  // back before the test ends; otherwise later tests would draw with other settings.
  engine::RenderQuality& quality = engine::RenderQuality::Current();
  const engine::RenderQuality saved = quality;
  // Draws the same view with shadows off and then on, and counts the pixels that lose more than
  // 0.25 of their summed brightness. Comparing the two pictures leaves out the colours and shading
  // of the objects themselves.
  auto darkened = [&](bool withCaster) {
    caster->SetEnabled(withCaster);
    quality.shadows = false;
    RgbaImage off = Frame();
    quality.shadows = true;
    RgbaImage on = Frame();
    int count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (PixelAt(off, x, y).Sum() - PixelAt(on, x, y).Sum() > 0.25f) ++count;
    return count;
  };
  int withCaster = darkened(true);
  int bare = darkened(false);
  quality = saved;
  EXPECT_GT(withCaster, 150) << "the box's shadow darkens the ground below it";
  EXPECT_EQ(bare, 0) << "the ground never shadows itself (no acne)";
}

TEST_F(OffscreenUiTest, AButtonLooksDifferentNormalPressedAndSwitchedOff) {
  // The channels lie 0.7 apart, so turning grey shows clearly in the spread.
  image->color = {0.2f, 0.5f, 0.9f};
  auto* button = panelGo->AddComponent<engine::Button>();
  const int x = 80, row = kHeight - 45;  // the panel's centre, rows top first
  Rgb normal = PixelAt(Frame(), x, row);
  engine::UiSystem& ui = engine::UiSystem::Of(Engine());
  // The UI counts y from the bottom, so (80, 45) is the panel's centre, which is row 180 - 45 =
  // 135 of the image.
  ui.PointerDown(-1, {80, 45});
  ASSERT_TRUE(button->IsPressed());
  Rgb pressed = PixelAt(Frame(), x, row);
  // Let go far outside the panel, at the upper right, which must end the press too.
  ui.PointerUp(-1, {300, 170});
  EXPECT_FALSE(button->IsPressed());
  EXPECT_LT(pressed.Sum(), normal.Sum() - 0.1f) << "pressed is darker";
  button->interactable = false;
  Rgb off = PixelAt(Frame(), x, row);
  EXPECT_LT(off.Spread(), normal.Spread() - 0.2f) << "switched off is greyed";
  button->interactable = true;
  Rgb back = PixelAt(Frame(), x, row);
  // The state colours are worked out anew from the image's own: after being pressed and switched
  // off, the button returns to its first look.
  EXPECT_NEAR(back.Sum(), normal.Sum(), 0.02f);
}

TEST_F(OffscreenUiTest, TextIsNeverDrawnSmallerThanTheMinimumAtTheScreensDensity) {
  image->color = {0, 0, 0};
  auto* label = Create("Label", &panelGo->transform());
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("HHH");
  text->fontSize = 8;  // far below the minimum on any screen here
  text->color = {1, 1, 1};
  auto litHeight = [&](float dpi) {
    // The override a phone-sized screenshot on a desktop uses; every captured frame reads it.
    setenv("VOLANT_DPI", std::to_string(dpi).c_str(), 1);
    RgbaImage img = Frame();
    unsetenv("VOLANT_DPI");
    // Both start outside the picture, so the first lit pixel sets them; if none is lit, bottom
    // stays at -1 and the height is 0.
    int top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (PixelAt(img, x, y).Sum() > 1.5f) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return bottom < 0 ? 0 : bottom - top + 1;
  };
  int at96 = litHeight(96), at400 = litHeight(400);
  if (at96 == 0 && Logged("texts are not drawn")) GTEST_SKIP() << "no font installed";
  // The text's size (its em) becomes the minimum, 2.5 mm; a capital H of
  // the rounded face stands a little over half of it.
  const float min400 = engine::UiSystem::kMinTextMillimetres * 400 / 25.4f;
  // At 400 dpi the minimum of 2.5 mm is 2.5 * 400 / 25.4, about 39.4 pixels, so the letters must
  // be 19 to 39 rows high.
  EXPECT_GE(at400, static_cast<int>(0.5f * min400)) << "2.5 mm at 400 dpi";
  EXPECT_LE(at400, static_cast<int>(min400));
  const float min96 = engine::UiSystem::kMinTextMillimetres * 96 / 25.4f;
  EXPECT_GE(at96, static_cast<int>(0.5f * min96));
  // At 96 dpi the minimum is about 9.4 pixels, which allows 4 to 10 rows. The extra row makes up
  // for rounding, which weighs more at this size.
  EXPECT_LE(at96, static_cast<int>(min96) + 1);
  // 400 / 96 is about 4.17. The wide tolerance is needed because one row more or less on a letter
  // this small shifts the ratio a good deal.
  EXPECT_NEAR(static_cast<float>(at400) / static_cast<float>(at96), 400.0f / 96.0f, 0.7f) << "grows with the density";
}

// --- window events -----------------------------------------------------------

// A lowered resolution draws the scene into a smaller frame stretched over
// the window (its edges blend over the stretched pixels) while the UI is
// drawn at the window's own size (its edges stay one pixel sharp, even on
// an odd pixel).
TEST_F(OffscreenRenderTest, ALoweredResolutionDrawsTheSceneSmallerAndTheUiAtFullSize) {
  engine::RenderQuality& quality = engine::RenderQuality::Current();
  const engine::RenderQuality saved = quality;
  // Bloom, grain and shadows would make mixed colours of their own, and the counts below must come
  // from stretching alone.
  quality.effects = false;
  quality.shadows = false;
  MakeCamera();
  // A glowing red box against the sky, turned so its edges run slanted.
  auto* box = MakeMesh("box", {0, 0.9f, 5}, {1.6f, 1.2f, 1.0f}, {0, 0, 0});
  // With a black base colour the emission alone gives the box its red, the same on each face.
  box->emission = {1, 0, 0};
  box->transform().SetEulerAngles({0, 0, 20});
  // A green panel over the lower left, its right edge on pixel 161.
  auto* canvasGo = Create("Canvas");
  canvasGo->AddComponent<engine::Canvas>()->referenceResolution = {static_cast<float>(kWidth),
                                                                   static_cast<float>(kHeight)};
  auto* panel = Create("Panel", &canvasGo->transform());
  auto* rt = panel->AddComponent<engine::RectTransform>();
  rt->anchorMin = {0, 0};
  // The panel's last green column is 160 and the first one beyond it 161. At half scale scene
  // pixels are two wide and their borders fall on even columns, so a UI drawn into the small frame
  // would blend here.
  rt->anchorMax = {161.0f / kWidth, 0.5f};
  rt->sizeDelta = {0, 0};
  panel->AddComponent<engine::Image>()->color = {0, 1, 0};

  auto near = [](Rgb a, Rgb b) {
    return std::abs(a.r - b.r) < 0.15f && std::abs(a.g - b.g) < 0.15f && std::abs(a.b - b.b) < 0.15f;
  };
  // Pixels of neither colour on each side of an edge: the box against the
  // sky of its row (read at the left edge), the panel against the ground.
  struct Seen {
    int sceneWidth, sceneHeight, sceneBlend, uiBlend;
  };
  // Draws one frame at the given setting and returns the scene's size with the number of mixed
  // pixels at the box's edges and at the panel's right edge.
  auto draw = [&](bool automatic, float scale) {
    quality.resolutionAuto = automatic;
    quality.resolutionScale = scale;
    RgbaImage img = Frame();
    Seen seen{window->LastFrame().sceneWidth, window->LastFrame().sceneHeight, 0, 0};
    // Stops at row 83, above the panel, whose top is at row 90. The sky's colour changes with
    // height, so it is read again for each row.
    for (int y = 0; y < kHeight / 2 - 6; ++y) {
      Rgb sky = PixelAt(img, 2, y);
      for (int x = 0; x < kWidth; ++x)
        if (!near(PixelAt(img, x, y), {1, 0, 0}) && !near(PixelAt(img, x, y), sky)) ++seen.sceneBlend;
    }
    for (int y = kHeight / 2 + 4; y < kHeight; ++y) {
      Rgb ground = PixelAt(img, kWidth - 2, y);
      // The columns from 150 to 171 enclose the panel's right edge at 161 and leave out the rest
      // of the row.
      for (int x = 150; x < 172; ++x)
        if (!near(PixelAt(img, x, y), {0, 1, 0}) && !near(PixelAt(img, x, y), ground)) ++seen.uiBlend;
    }
    // Holds at each scale drawn: column 160 is green and 161 is not, so the edge neither moves nor
    // softens.
    EXPECT_TRUE(near(PixelAt(img, 160, kHeight - 10), {0, 1, 0}));
    EXPECT_FALSE(near(PixelAt(img, 161, kHeight - 10), {0, 1, 0}));
    return seen;
  };
  Seen full = draw(false, 1.0f), half = draw(false, 0.5f), threeQuarters = draw(false, 0.75f);
  // The budget is 19200 pixels: 75 % would take 240 * 135 = 32400, while 50 % takes 160 * 90 =
  // 14400 and fits.
  quality.autoPixelBudget = kWidth * kHeight / 3;  // Auto: 75 % would draw more than this
  // The scale of 1 passed here has no effect while the automatic choice is on: the scene comes out
  // at half width.
  Seen automatic = draw(true, 1.0f);
  quality = saved;

  EXPECT_EQ(full.sceneWidth, kWidth);
  EXPECT_EQ(full.sceneHeight, kHeight);
  EXPECT_EQ(half.sceneWidth, kWidth / 2);
  EXPECT_EQ(half.sceneHeight, kHeight / 2);
  EXPECT_EQ(threeQuarters.sceneWidth, kWidth * 3 / 4);
  EXPECT_EQ(threeQuarters.sceneHeight, kHeight * 3 / 4);
  EXPECT_EQ(automatic.sceneWidth, kWidth / 2) << "Auto takes the largest scale within its budget";
  EXPECT_LE(full.sceneBlend, 4) << "at full size the box's edges are hard";
  // A stretched edge spreads over neighbouring pixels, so the slanted outline must yield at least
  // 41 mixed pixels more than at full size.
  EXPECT_GT(half.sceneBlend, full.sceneBlend + 40) << "stretched, the box's edges blend";
  EXPECT_EQ(full.uiBlend, 0);
  EXPECT_EQ(half.uiBlend, 0) << "the UI is drawn at full size over the stretched scene";
  EXPECT_EQ(threeQuarters.uiBlend, 0);
}

TEST_F(OffscreenRenderTest, KeysReachTheInputSystemAndHotKeysToggleTheReadout) {
  MakeCamera();
  auto* probe = Create("Probe")->AddComponent<InputProbe>();
  Step();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  // Pushed events wait in SDL's queue until the next Step handles them. SDL copies the event, so
  // the same variable can be changed and pushed again.
  SDL_PushEvent(&e);
  e.key.keysym.sym = SDLK_F3;
  SDL_PushEvent(&e);
  Step();
  auto& input = engine::InputSystem::Of(Engine());
  EXPECT_TRUE(input.GetKey("space"));
  // GetKeyDown is true during the frame of the press alone, so it is read through the probe;
  // GetKey still holds after the frame.
  EXPECT_TRUE(probe->spaceDown);
  // The key that switches the readout also reaches the game's input.
  EXPECT_TRUE(input.GetKey("f3"));
  EXPECT_TRUE(window->FrameStatsShown());
  e.type = SDL_KEYUP;
  e.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&e);
  Step();
  EXPECT_FALSE(input.GetKey("space"));
  // A second key-down turns the readout off again, with no release of the key sent in between.
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F3;
  SDL_PushEvent(&e);
  Step();
  EXPECT_FALSE(window->FrameStatsShown());
}

TEST_F(OffscreenRenderTest, FocusAndCloseEventsReachTheEngine) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  Step();
  EXPECT_FALSE(Engine().HasFocus());
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
  Step();
  EXPECT_TRUE(Engine().HasFocus());
  // Checked before the quit event, so the request seen at the end must come from that event and
  // not from the change of focus.
  EXPECT_FALSE(Engine().QuitRequested());
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  Step();
  EXPECT_TRUE(Engine().QuitRequested());
}

TEST_F(OffscreenRenderTest, AResizedWindowDrawsAtItsNewSizeAndTellsTheUi) {
  engine::Camera* cam = MakeCamera();
  // The effect makes the renderer draw through an off-screen frame, which has to change size along
  // with the window.
  cam->gameObject().AddComponent<engine::ColorCorrection>()->saturation = 0.5f;  // off-screen frame too
  Frame();
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 200, 100);
  Step();  // the size change arrives as an event
  EXPECT_EQ(window->DrawableWidth(), 200);
  EXPECT_EQ(window->DrawableHeight(), 100);
  EXPECT_EQ(engine::UiSystem::Of(Engine()).ScreenSize(), engine::Vector2(200, 100));
  RgbaImage img;
  // Captured directly, because Frame would demand the fixture's starting size.
  ASSERT_TRUE(window->CaptureFrame(img));
  EXPECT_EQ(img.width, 200);
  EXPECT_EQ(img.height, 100);
  Rgb top = PixelAt(img, 100, 0), bottom = PixelAt(img, 100, 99);
  // The margin is smaller than in the level view because a saturation of 0.5 brings the channels
  // closer together.
  EXPECT_GT(top.b, top.r + 0.1f) << "the whole new frame is drawn: sky at the top";
  EXPECT_GT(bottom.r, bottom.b) << "and ground at the bottom";
}

TEST_F(OffscreenRenderTest, MouseMotionIsFedInPixelsFromTheBottomLeft) {
  auto* probe = Create("Probe")->AddComponent<InputProbe>();
  Step();
  SDL_Event e{};
  // The first event places the pointer and the second moves it. Since the probe keeps the last
  // frame's motion, the check sees the step between the two.
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 10;
  e.motion.y = 20;
  SDL_PushEvent(&e);
  Step();
  e.motion.x = 15;
  e.motion.y = 10;  // up the screen
  SDL_PushEvent(&e);
  Step();
  auto& input = engine::InputSystem::Of(Engine());
  // SDL counts y from the top: 10 there is 180 - 10 = 170 from the bottom. Going from 20 to 10 is
  // thus a motion of +10.
  EXPECT_EQ(input.MousePosition(), engine::Vector2(15, kHeight - 10));
  EXPECT_EQ(probe->motion, engine::Vector2(5, 10)) << "y grows up the screen";
}

TEST_F(OffscreenRenderTest, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 3;
  // SDL gives fingers as fractions of the window: 0.25 of the width is 80 pixels, and a quarter
  // down from the top is 135 pixels above the bottom.
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;  // a quarter down from the top
  SDL_PushEvent(&e);
  Step();
  const auto& touches = engine::InputSystem::Of(Engine()).Touches();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].fingerId, 3);
  EXPECT_EQ(touches[0].position, engine::Vector2(kWidth * 0.25f, kHeight * 0.75f));
  // The same event is used again, so the finger's number and place match the touch that is being
  // ended.
  e.type = SDL_FINGERUP;
  SDL_PushEvent(&e);
  Step(2);
  EXPECT_TRUE(engine::InputSystem::Of(Engine()).Touches().empty());
}

TEST_F(OffscreenRenderTest, AControllerPluggedInFeedsItsSticksAndPullingItOutReleasesThem) {
  // The offscreen window never has focus, and controllers of unfocused
  // windows are ignored unless allowed.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // A virtual controller with the full set of axes and buttons stands in for a real one; where SDL
  // cannot make one, the test is skipped.
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
  Step();  // the hot-plug event opens it
  // The test's own handle, used to move the controls. SDL counts how often a joystick is opened,
  // so the engine's handle is independent and this one has to be closed below.
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
  // Makes SDL take over the values just set, so that the next Step finds them.
  SDL_JoystickUpdate();
  Step();
  const auto& devices = engine::InputSystem::Of(Engine()).Devices();
  // 32767 is the end of SDL's axis range and must arrive as 1.
  EXPECT_NEAR(devices.GetGamepadAxis("leftx"), 1.0f, 1e-3f);
  EXPECT_NEAR(devices.GetGamepadAxis("righttrigger"), 1.0f, 1e-3f);
  EXPECT_TRUE(devices.GetGamepadButton("b"));
  EXPECT_TRUE(Logged("game controller connected"));

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  Step();
  // The axis was at its end and the button held when the controller went, so without a reset both
  // would stay pressed.
  EXPECT_EQ(devices.GetGamepadAxis("leftx"), 0.0f) << "a pulled controller holds nothing";
  EXPECT_FALSE(devices.GetGamepadButton("b"));
  EXPECT_TRUE(Logged("game controller disconnected"));
}

// --- screenshots ---------------------------------------------------------------

class ScreenshotTest : public OffscreenRenderTest {
 protected:
  // The process number keeps runs at the same time apart. The paths must be set before the base
  // method reads them into the window options. The folder is removed and not made again, so
  // whoever writes the files has to create the parent folders.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("volant-shot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    screenshotPath_ = (dir_ / "nested" / "last.png").string();
    dataDirectory_ = (dir_ / "data").string();
    OffscreenRenderTest::SetUp();
  }
  // The base comes first because closing the window writes the last picture; removing the folder
  // earlier would let it be created again and left behind.
  void TearDown() override {
    OffscreenRenderTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(ScreenshotTest, TheLastFrameIsWrittenAsPngWhenTheWindowCloses) {
  engine::Camera* cam = MakeCamera();
  Step(3);
  // The frames before it look level, so a picture full of upper sky shows that the file holds the
  // final frame and not an earlier one.
  cam->transform().SetEulerAngles({-80, 0, 0});  // the last frame looks up into the sky
  Step();
  EXPECT_FALSE(std::filesystem::exists(screenshotPath_));
  // The framework calls TearDown again after the test, so the fixture has to stand being torn down
  // twice.
  EngineFixture::TearDown();  // the engine and its window go away here
  ASSERT_TRUE(std::filesystem::exists(screenshotPath_));
  std::ifstream f(screenshotPath_, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  RgbaImage img;
  ASSERT_TRUE(engine::DecodePng(bytes, img));
  EXPECT_EQ(img.width, kWidth);
  EXPECT_EQ(img.height, kHeight);
  Rgb middle = PixelAt(img, kWidth / 2, kHeight / 2);
  EXPECT_GT(middle.b, middle.r + 0.2f) << "looking up, the whole frame is upper sky";
  // The window went with the engine above, so the fixture's pointer is cleared.
  window = nullptr;
}

TEST_F(ScreenshotTest, F12WritesAScreenshotIntoTheDataDirectory) {
  MakeCamera();
  Step();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F12;
  SDL_PushEvent(&e);
  Step();
  std::vector<std::filesystem::path> shots;
  // Iterating over a folder that does not exist throws, so a missing one is left to the size
  // check, which then fails with an empty list.
  if (std::filesystem::exists(dir_ / "data" / "screenshots"))
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "data" / "screenshots"))
      shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].extension(), ".png");
  EXPECT_TRUE(Logged("screenshot written to " + shots[0].string()));
}

TEST(PngTest, EncodesAndDecodesRgbaLosslessly) {
  RgbaImage img;
  img.width = 3;
  img.height = 2;
  // 3 * 2 pixels of four channels make 24 bytes, with distinct values from 0 to 230, so swapped
  // channels, pixels or rows would show.
  for (int i = 0; i < 24; ++i) img.pixels.push_back(static_cast<std::uint8_t>(i * 10));
  std::vector<std::uint8_t> png = engine::EncodePng(img);
  // A PNG opens with a signature of 8 bytes, so a real file must be longer.
  ASSERT_GT(png.size(), 8u);
  RgbaImage back;
  ASSERT_TRUE(engine::DecodePng(png, back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, img.pixels);
  png[png.size() / 2] ^= 0xff;  // a damaged file is refused, not misread
  EXPECT_FALSE(engine::DecodePng(png, back) && back.pixels == img.pixels);
  // An image without pixels gives no bytes at all, not a PNG of size zero.
  EXPECT_TRUE(engine::EncodePng(RgbaImage{}).empty());
}

}  // namespace
