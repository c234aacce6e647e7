/*
 * Leads a new player through the throttle, ring and pause prompts. OnFrame marks finished steps
 * from the scene's FlightRecord, picks the prompt that fits the present state of the flight and
 * passes its number to Show. HandlePause is the other way to finish the pause step. Done and
 * MarkDone keep one flag per step in the preference store, which is how a finished step stays
 * finished in later flights.
 */
#include "ui/onboarding_prompts.h"

#include "flight/airplane_user_control.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/text.h"
#include "ui/flight_record.h"
#include "ui/pause_controller.h"

namespace Volant {

void OnboardingPrompts::OnEnabled() {
  _subscriptions.Add(PauseController::OnPauseEvent, SimpleAction::Of<&OnboardingPrompts::HandlePause>(this));
}

void OnboardingPrompts::OnDisabled() {
  _subscriptions.Clear();
}

bool OnboardingPrompts::Done(const std::string& key) const {
  const engine::PreferenceStore* prefs = engine().prefs();
  // Without a store each step counts as done, since a prompt whose completion cannot be recorded
  // would keep coming back.
  return !prefs || prefs->GetInt(key, 0) != 0;
}

void OnboardingPrompts::MarkDone(const std::string& key) {
  engine::PreferenceStore* prefs = engine().prefs();
  // OnFrame calls this in each frame after a step is complete; the early return limits the write
  // and save to the first call.
  if (!prefs || prefs->GetInt(key, 0) != 0) return;
  prefs->SetInt(key, 1);
  prefs->Save();
}

// A pause before the first ring leaves the step open, so its prompt still gets its turn later.
void OnboardingPrompts::HandlePause() {
  // Pausing shows the player knows the control; the prompt has done its job.
  if (record_ && record_->RingsPassed() > 0) MarkDone(kPauseKey);
}

void OnboardingPrompts::Show(int which) {
  // Only a change passes, so the text is set and logged once per switch. As shown_ starts at 0, a
  // first Show(0) does not touch the prompt object, which must therefore start hidden.
  if (which == shown_) return;
  shown_ = which;
  if (prompt) prompt->SetActive(which != 0);
  if (engine::Text* t = promptText.Get()) {
    const bool keys = engine::InputSystem::Of(engine()).Mode() == engine::InputMode::Desktop;
    const std::string& text = which == 1   ? (keys ? throttleKeysText : throttleText)
                              : which == 2 ? ringText
                                           : (keys ? pauseKeysText : pauseText);
    t->SetText(which ? text : std::string());
  }
  if (which && promptText) engine::Log::Info("VOLANT: prompt '" + promptText->text() + "'");
}

void OnboardingPrompts::OnFrame() {
  engine::Engine& e = engine();
  if (!record_) record_ = e.FindFirst<FlightRecord>();
  if (!record_) return;
  const FlightRecord& r = *record_;
  // Marked whether or not the prompt was on screen: a player who takes off unaided has finished
  // the step too.
  if (r.TookOff()) MarkDone(kThrottleKey);
  if (r.RingsPassed() > 0) MarkDone(kRingKey);

  int want = 0;
  const AirplaneUserControl* pilot = pilot_.Get(e);
  const bool hasPlane = pilot && pilot->IsActiveAndEnabled();
  // The branches follow the flight, not the flags. With the throttle step done, nothing shows
  // before take-off, and the ring prompt then follows if it is still open.
  if (!r.TookOff()) {
    if (hasPlane && !Done(kThrottleKey)) want = 1;
  } else if (r.RingsPassed() == 0) {
    if (!Done(kRingKey) && !r.CourseFlown()) want = 2;
  } else if (!Done(kPauseKey) && !r.CourseFlown()) {
    want = 3;
    // A frozen game does not use up the prompt's time, but slow motion does at the full rate: at
    // time scale 0.5, 4 s on screen still count as 4 s.
    if (e.time().TimeScale() > 0) pauseShownFor_ += e.time().UnscaledDeltaTime();
    if (pauseShownFor_ >= pauseSeconds) {
      MarkDone(kPauseKey);
      // Hides the prompt in the same frame in which its time runs out.
      want = 0;
    }
  }
  Show(want);
}

void OnboardingPrompts::Reflect(engine::TypeBuilder<OnboardingPrompts>& t) {
  t.Field("prompt", &OnboardingPrompts::prompt)
      .Field("promptText", &OnboardingPrompts::promptText)
      .Field("throttleText", &OnboardingPrompts::throttleText)
      .Field("ringText", &OnboardingPrompts::ringText)
      .Field("pauseText", &OnboardingPrompts::pauseText)
      .Field("throttleKeysText", &OnboardingPrompts::throttleKeysText)
      .Field("pauseKeysText", &OnboardingPrompts::pauseKeysText)
      .Field("pauseSeconds", &OnboardingPrompts::pauseSeconds)
      .ReadOnly("shown", [](const OnboardingPrompts& o) { return o.shown_; });
}

}  // namespace Volant
