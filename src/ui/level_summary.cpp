/*
 * Shows how a level ended. OnLateFrame decides in each frame whether the card is visible, and
 * while it is, Refresh copies the figures from the scene's FlightRecord into the texts, stars and
 * marks. Unset references are skipped, so a card may lack some of its parts. starsShown_ holds the
 * star count last drawn, for readers outside.
 */
#include "ui/level_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/text.h"
#include "ui/flight_record.h"
#include "ui/level_progress.h"

namespace Volant {

void LevelSummary::OnLateFrame() {
  bool show = false;
  for (const auto& panel : panels)
    if (panel && panel->activeInHierarchy()) show = true;
  const FlightRecord* record = record_.Get(engine());
  // An active end panel takes precedence: the pickups headline is for a completion that has no
  // panel.
  const bool byPickups = !show && record && record->PickupsComplete();
  show = show || byPickups;
  // SetActive is called only on a change, although the decision is made anew in each frame.
  if (card && card->activeSelf() != show) card->SetActive(show);
  if (pickupsHeadline && pickupsHeadline->activeSelf() != byPickups) pickupsHeadline->SetActive(byPickups);
  if (show) Refresh();
}

void LevelSummary::Refresh() {
  FlightRecord* record = record_.Get(engine());
  // Without a record the card keeps the texts it already had.
  if (!record) return;
  char buf[64];
  char t[32];
  LevelProgress::FormatTime(record->Elapsed(), t, sizeof t);
  if (engine::Text* l = timeText.Get()) {
    std::snprintf(buf, sizeof buf, "Time  %s", t);
    l->SetText(buf);
  }
  if (engine::Text* l = ringsText.Get()) {
    std::snprintf(buf, sizeof buf, "Rings  %d/%d", record->RingsPassed(), record->RingsTotal());
    l->SetText(buf);
  }
  if (engine::Text* l = pickupsText.Get()) {
    std::snprintf(buf, sizeof buf, "Pickups  %d/%d", record->PickupsCollected(), record->PickupsTotal());
    l->SetText(buf);
  }
  if (engine::Text* l = fuelText.Get()) {
    // Clamped before rounding: 0.456 reads 46%, and a value above 1 still reads 100%.
    const int percent = static_cast<int>(std::lround(std::clamp(record->Fuel(), 0.0f, 1.0f) * 100.0f));
    std::snprintf(buf, sizeof buf, "Fuel left  %d%%", percent);
    l->SetText(buf);
  }
  const StoredPass& stored = record->Stored();
  const bool flown = record->CourseFlown();
  if (engine::Text* l = bestText.Get()) {
    // The headline needs a course flown on this flight. Otherwise the stored time is shown if
    // there is one, and an empty text clears the line if there is none.
    if (flown && stored.newBest) {
      l->SetText("New best!");
    } else if (stored.bestTimeMs > 0) {
      char best[32];
      LevelProgress::FormatTime(static_cast<float>(stored.bestTimeMs) / 1000.0f, best, sizeof best);
      std::snprintf(buf, sizeof buf, "Best  %s", best);
      l->SetText(buf);
    } else {
      l->SetText("");
    }
  }
  if (engine::Text* l = parRuleText.Get()) {
    char par[32];
    LevelProgress::FormatTime(record->ParTime(), par, sizeof par);
    std::snprintf(buf, sizeof buf, "In %s or less", par);
    l->SetText(buf);
  }
  const PassResult result = record->Result();
  // Each rule also requires a flown course: a flight that ended without one may have no revives
  // and no resets, and Clean alone would then tick the third rule.
  const bool rules[3] = {flown, flown && LevelProgress::UnderPar(result), flown && LevelProgress::Clean(result)};
  starsShown_ = flown ? stored.stars : 0;
  for (std::size_t k = 0; k < starsOn.size(); ++k)
    if (engine::GameObject* s = starsOn[k].Get()) {
      // Stars fill from the front of the list, whichever rules earned them. A clean flight over
      // par has two stars, so the first two light up, while the marks show rules one and three as
      // met.
      const bool on = static_cast<int>(k) < starsShown_;
      if (s->activeSelf() != on) s->SetActive(on);
    }
  // The limit of 3 matches the size of rules, so a longer ruleMarks list does not read past its
  // end.
  for (std::size_t k = 0; k < ruleMarks.size() && k < 3; ++k)
    if (engine::Text* m = ruleMarks[k].Get()) m->SetText(rules[k] ? "\xE2\x9C\x93" : "\xE2\x9C\x97");
}

void LevelSummary::Reflect(engine::TypeBuilder<LevelSummary>& t) {
  t.Field("timeText", &LevelSummary::timeText)
      .Field("ringsText", &LevelSummary::ringsText)
      .Field("pickupsText", &LevelSummary::pickupsText)
      .Field("fuelText", &LevelSummary::fuelText)
      .Field("bestText", &LevelSummary::bestText)
      .Field("parRuleText", &LevelSummary::parRuleText)
      .Field("starsOn", &LevelSummary::starsOn)
      .Field("ruleMarks", &LevelSummary::ruleMarks)
      .Field("card", &LevelSummary::card)
      .Field("pickupsHeadline", &LevelSummary::pickupsHeadline)
      .Field("panels", &LevelSummary::panels)
      .ReadOnly("starsShown", [](const LevelSummary& s) { return s.starsShown_; });
}

}  // namespace Volant
