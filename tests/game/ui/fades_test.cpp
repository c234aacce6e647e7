// The play event, the shared fades and the menu transitions.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"
#include "ui/cross_fade_canvas_groups.h"
#include "ui/fade_in_on_start.h"
#include "ui/fader.h"
#include "ui/menu_fade_in_controller.h"
#include "ui/menu_fade_out_controller.h"
#include "ui/ui_events_publisher.h"

namespace {

using Volant::Fader;
using Volant::UIEventsPublisher;

// Checks alpha fades and the components that start them on the static play event. Group() makes
// the panels to fade and Host() supplies a behaviour for the fade routines to run on. Tests start
// a fade, advance frames with Step(), RunFor() or RunUntil(), and compare the alpha with the value
// expected at that moment. Some freeze the time scale to tell fades on real time from those on
// game time.
class FadesTest : public test::EngineFixture {
 protected:
  void TearDown() override {
    EngineFixture::TearDown();
    // The event is static and shared by all tests, so a subscriber left in it would be called by a
    // later one. It is cleared last, after the base class has taken the engine down.
    UIEventsPublisher::OnPlayEvent.Clear();
  }
  engine::CanvasGroup* Group(const std::string& name, float alpha, engine::Transform* parent = nullptr) {
    auto* g = Create(name, parent)->AddComponent<engine::CanvasGroup>();
    g->SetAlpha(alpha);
    return g;
  }
  // Created on first use and then reused, so one behaviour runs all the fades of a test.
  engine::Component* Host() {
    if (!host_) host_ = Create("Host")->AddComponent<engine::Behaviour>();
    return host_;
  }
  engine::Behaviour* host_ = nullptr;
};

TEST_F(FadesTest, PublishPlayRunsTheSubscribersOfThatMomentOnly) {
  auto* publisher = Create("Events")->AddComponent<UIEventsPublisher>();
  publisher->PublishPlay();  // no subscriber: nothing happens
  auto* out = Create("Menu")->AddComponent<Volant::MenuFadeOutController>();
  Step();
  EXPECT_EQ(UIEventsPublisher::OnPlayEvent.SubscriberCount(), 1);
  auto* play = Group("Play", 1.0f);
  // Assigned after the component has started, so the button must be read when the event is raised,
  // not at start.
  out->playButton = play;
  publisher->PublishPlay();
  // No frame has run since the event: input is blocked inside the call, before the fade gets
  // anywhere.
  EXPECT_FALSE(play->interactable);
  // Destroyed with its scene, the subscriber leaves the event.
  Engine().Destroy(&out->gameObject());
  // Destroy() is followed by a frame before the count is checked; DestroyNow() is the immediate
  // form.
  Step();
  EXPECT_EQ(UIEventsPublisher::OnPlayEvent.SubscriberCount(), 0);
}

TEST_F(FadesTest, FaderFadesOnRealTimeAndCompletesOnce) {
  struct Case {
    float start;
    bool fadeIn;
    float speed;
    double seconds;  // until completion
  };
  // The duration is the alpha distance divided by the speed: 1 / 0.7 is about 1.43 s, and 0.5 / 2
  // is 0.25 s.
  const Case cases[] = {{0.0f, true, 1.0f, 1.0}, {1.0f, false, 0.7f, 1.0 / 0.7}, {0.5f, true, 2.0f, 0.25}};
  for (const Case& c : cases) {
    auto* g = Group("G", c.start);
    int completions = 0;
    double doneAt = -1;
    Fader::FadeAlpha(*Host(), *g, c.fadeIn, c.speed, [&] {
      ++completions;
      doneAt = Engine().time().RealTime();
    });
    double t0 = Engine().time().RealTime();
    Engine().time().SetTimeScale(0.0f);  // frozen game: the fade goes on
    // The extra half second gives a wrongly repeated completion the time to show up in the count.
    RunFor(c.seconds + 0.5);
    Engine().time().SetTimeScale(1.0f);
    EXPECT_EQ(completions, 1);
    // The end test runs on the frame after the one that reached the target.
    EXPECT_NEAR(doneAt - t0, c.seconds + 1.0 / 60.0, 1.5 / 60.0) << c.speed;
    EXPECT_FLOAT_EQ(g->alpha(), c.fadeIn ? 1.0f : 0.0f);
  }
  // Already at its target: completes inside the call.
  auto* full = Group("Full", 1.0f);
  int completions = 0;
  Fader::FadeAlpha(*Host(), *full, true, 1.0f, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
}

TEST_F(FadesTest, CheckingFaderLeavesAnInactiveGroupAloneAndTheRoutineFormDoesNot) {
  auto* g = Group("Hidden", 0.0f);
  g->gameObject().SetActive(false);
  int completions = 0;
  // The form that takes a host looks at whether the group is active. For a hidden group it neither
  // changes the alpha nor calls the completion.
  Fader::FadeAlpha(*Host(), *g, true, 1.0f, [&] { ++completions; });
  RunFor(1.5);
  EXPECT_FLOAT_EQ(g->alpha(), 0.0f);
  EXPECT_EQ(completions, 0);
  // This form returns the routine and leaves starting it to the caller. It has no activity check,
  // so the same hidden group reaches full alpha and the count goes from 0 to 1.
  Host()->StartRoutine(Fader::FadeAlpha(*g, true, 1.0f, [&] { ++completions; }));
  RunFor(1.5);
  EXPECT_FLOAT_EQ(g->alpha(), 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(FadesTest, CrossFadeSwapsPanelsAlsoWhilePaused) {
  auto* from = Group("Settings", 1.0f);
  // Starts opaque on purpose: Activate() has to reset it to 0, or there would be nothing to fade
  // in.
  auto* to = Group("Pause", 1.0f);
  to->gameObject().SetActive(false);
  to->interactable = false;
  auto* fade = Create("Back")->AddComponent<Volant::CrossFadeCanvasGroups>();
  fade->fromGroup = from;
  fade->toGroup = to;
  Engine().time().SetTimeScale(0.0f);
  // The checks up to the next RunFor() see the state left by the call itself: the target is
  // active, transparent and clickable, and the source no longer takes input.
  fade->Activate();
  EXPECT_TRUE(to->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(to->alpha(), 0.0f);
  EXPECT_TRUE(to->interactable);
  EXPECT_FALSE(from->interactable);
  RunFor(0.5);
  EXPECT_NEAR(to->alpha(), 0.5f, 0.02f);
  EXPECT_NEAR(from->alpha(), 0.5f, 0.02f);
  // 1.1 s in total, just past the one second fade, after which the source panel is deactivated.
  RunFor(0.6);
  EXPECT_FLOAT_EQ(to->alpha(), 1.0f);
  EXPECT_FALSE(from->gameObject().activeSelf());

  // A panel already transparent goes away inside the call.
  auto* ghost = Group("Ghost", 0.0f);
  fade->fromGroup = ghost;
  fade->Activate();
  EXPECT_FALSE(ghost->gameObject().activeSelf());
  // Both groups are required.
  fade->toGroup = nullptr;
  fade->Activate();
  EXPECT_TRUE(Logged("VOLANT CrossFadeCanvasGroups on 'Back': fromGroup and toGroup must both be set"));
}

// Adds a menu with two buttons and two images below a canvas. The menu starts inactive, so a test
// can tell whether a controller activated it; tests that need it visible switch it on themselves.
class MenuTimelineTest : public FadesTest {
 protected:
  void SetUp() override {
    Create("Canvas")->AddComponent<engine::Canvas>();
    engine::Transform* canvas = &Engine().FindObject("Canvas")->transform();
    menu = Create("MainMenu", canvas);
    menu->SetActive(false);
    play = Group("Play", 1.0f, &menu->transform());
    controls = Group("Controls", 1.0f, &menu->transform());
    logo = Create("Logo", &menu->transform())->AddComponent<engine::Image>();
    instructions = Create("Instructions", &menu->transform())->AddComponent<engine::Image>();
  }
  engine::GameObject* menu = nullptr;
  engine::CanvasGroup *play = nullptr, *controls = nullptr;
  engine::Image *logo = nullptr, *instructions = nullptr;
};

TEST_F(MenuTimelineTest, StagedFadeInFollowsItsTimeline) {
  auto* in = Create("Menus")->AddComponent<Volant::MenuFadeInController>();
  in->mainMenu = menu;
  in->playButton = play;
  in->controlsButton = controls;
  in->gameLogoImage = logo;
  in->instructionsImage = instructions;
  Step();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(logo->enabled());
  EXPECT_FALSE(instructions->enabled());
  EXPECT_FLOAT_EQ(play->alpha(), 0.0f);
  EXPECT_FALSE(play->interactable);
  EXPECT_FALSE(controls->interactable);

  // The state expected at one point of game time. The rows lie just before or after the steps at
  // 3, 5, 5.5 and 6 seconds.
  struct Moment {
    double at;  // seconds since the start
    bool logoOn;
    bool playInteractable, controlsInteractable, instructionsOn;
  };
  const Moment timeline[] = {
      {2.9, false, false, false, false}, {3.1, true, false, false, false}, {4.9, true, false, false, false},
      {5.1, true, true, false, false},   {5.6, true, true, true, false},   {6.1, true, true, true, true},
  };
  for (const Moment& m : timeline) {
    // Time only moves forward, so the rows must be in ascending order. The second argument bounds
    // the wait if the condition is never met.
    RunUntil([&] { return Engine().time().GameTime() >= m.at; }, 20);
    EXPECT_EQ(logo->enabled(), m.logoOn) << m.at;
    EXPECT_EQ(play->interactable, m.playInteractable) << m.at;
    EXPECT_EQ(controls->interactable, m.controlsInteractable) << m.at;
    EXPECT_EQ(instructions->enabled(), m.instructionsOn) << m.at;
  }
  // Play fades in at speed 0.7 from 5 s; the logo over 3 s from 3 s; the
  // instructions over 2.5 s from 6 s (the routine started one frame in).
  const float start = 1.0f / 60.0f;
  // Seconds since the timeline step at t, less the one frame that passed before the routine began.
  auto since = [&](float t) { return static_cast<float>(Engine().time().GameTime()) - start - t; };
  // The loop ended at about 6.1 s, so Play has faded for about 1.08 s and stands near 0.76. The
  // logo has had its full 3 s, hence the cap at 1 below.
  EXPECT_NEAR(play->alpha(), 0.7f * since(5.0f), 0.03f);
  EXPECT_NEAR(logo->rendererAlpha(), std::fmin(1.0f, since(3.0f) / 3.0f), 0.02f);
  RunUntil([&] { return Engine().time().GameTime() >= 7.0; }, 20);
  // At 7 s the instructions are about 0.98 s into their 2.5 s fade, an alpha near 0.39.
  EXPECT_NEAR(instructions->rendererAlpha(), since(6.0f) / 2.5f, 0.02f);
  // Runs to about 10 s, past the end of the last fade at 6 + 2.5 = 8.5 s.
  RunFor(3.0);
  EXPECT_FLOAT_EQ(play->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(controls->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(instructions->rendererAlpha(), 1.0f);
}

TEST_F(MenuTimelineTest, MissingElementsSkipTheirStepAndWait) {
  auto* in = Create("Menus")->AddComponent<Volant::MenuFadeInController>();
  in->mainMenu = menu;
  in->playButton = play;  // no logo: the Play button comes at 3 s
  Step();
  // The small margin over 3 s covers the frame that passes before the routine starts. With a logo
  // present, Play would only become clickable at 5 s.
  RunUntil([&] { return Engine().time().GameTime() >= 3.05; }, 20);
  EXPECT_TRUE(play->interactable);
}

TEST_F(MenuTimelineTest, MainMenuIsFoundByNameOrTheMissingOneIsReported) {
  menu->SetActive(true);
  // mainMenu is left unset, so the controller has to look the object up by name when it starts.
  auto* in = Create("Menus")->AddComponent<Volant::MenuFadeInController>();
  Step();
  EXPECT_EQ(in->mainMenu.Get(), menu);
  // An inactive "MainMenu" does not count.
  menu->SetActive(false);
  auto* lost = Create("Other")->AddComponent<Volant::MenuFadeInController>();
  Step();
  EXPECT_EQ(lost->mainMenu.Get(), nullptr);
  EXPECT_TRUE(Logged("VOLANT Can't find MainMenu object in the scene."));
  EXPECT_FALSE(menu->activeSelf());
}

TEST_F(MenuTimelineTest, PlayFadesTheMenuOutWithoutDeactivatingIt) {
  menu->SetActive(true);
  auto* out = Create("Menus")->AddComponent<Volant::MenuFadeOutController>();
  out->playButton = play;
  out->controlsButton = controls;
  out->gameLogoImage = logo;
  out->instructionsImage = instructions;
  Step();
  UIEventsPublisher::OnPlayEvent.Raise();
  EXPECT_FALSE(play->interactable);
  EXPECT_FALSE(controls->interactable);
  // Buttons on real time, images on game time: freeze the game half-way.
  RunFor(0.5);
  Engine().time().SetTimeScale(0.0f);
  RunFor(0.5);
  // The buttons have had a full second of real time, so Play at speed 1 is out, and Controls at
  // speed 1.5 finished after about 0.67 s.
  EXPECT_NEAR(play->alpha(), 0.0f, 0.02f);
  EXPECT_FLOAT_EQ(controls->alpha(), 0.0f);  // speed 1.5
  // The images only count the 0.5 s before the freeze: the logo stands at 1 - 0.5 / 3 = 0.83 and
  // the instructions at 1 - 0.5 / 2 = 0.75.
  EXPECT_NEAR(logo->rendererAlpha(), 1.0f - 0.5f / 3.0f, 0.02f);
  EXPECT_NEAR(instructions->rendererAlpha(), 1.0f - 0.5f / 2.0f, 0.02f);
  Engine().time().SetTimeScale(1.0f);
  RunFor(3.0);
  EXPECT_FLOAT_EQ(logo->rendererAlpha(), 0.0f);
  // Fading out changes the alpha only; the menu object stays active and the image stays enabled.
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_TRUE(logo->enabled());
}

TEST_F(MenuTimelineTest, FadeInOnStartFadesItsOwnImageOnPlay) {
  auto* hint = Create("Hint")->AddComponent<engine::Image>();
  // Starts disabled, because the play event has to enable the image as well as fade it.
  hint->SetEnabled(false);
  auto* fader = hint->gameObject().AddComponent<Volant::FadeInOnStart>();
  fader->duration = 2.0f;
  auto* quiet = Create("Quiet")->AddComponent<Volant::FadeInOnStart>();
  quiet->listenToPlayEvent = false;
  auto* bare = Create("Bare")->AddComponent<Volant::FadeInOnStart>();  // no image
  Step();
  // Two subscribers: the hint and the bare object, which subscribes although it has no image. The
  // quiet one was told not to listen.
  EXPECT_EQ(UIEventsPublisher::OnPlayEvent.SubscriberCount(), 2);
  UIEventsPublisher::OnPlayEvent.Raise();
  EXPECT_TRUE(hint->enabled());
  EXPECT_FLOAT_EQ(hint->rendererAlpha(), 0.0f);
  RunFor(1.0);
  EXPECT_NEAR(hint->rendererAlpha(), 0.5f, 0.02f);
  bare->FadeIn();  // nothing to fade, nothing breaks
  (void)quiet;
}

}  // namespace
