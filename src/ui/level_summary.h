// LevelSummary: the card on the level-passed (and game-complete) panel that
// tells the player how the flight went, from the scene's FlightRecord: the
// time, rings passed of the course, pickups, the fuel left (whole per cent,
// shown up to 100 %), the best time of the level (or "New best!"), and the
// stars of this pass with the three rules they stand for (see
// LevelProgress): `starsOn[k]` is shown for each star earned, and
// `ruleMarks[k]` reads "✓" or "✗" beside rule k. `parRuleText` names the par
// time of the level ("In 1:30.0 or less").
//
// The `card` holding all of it is shown while any of `panels` (the end
// panels of a passed level) is active, and also while the level completes by
// its pickups (no panel then: the game slows down and the next scene loads),
// with the `pickupsHeadline` object shown above it; no stars are earned
// that way, as no course was flown. Refreshed every frame while shown (the
// panels show with the game frozen; frames still run).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "ui/scene_lookup.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Text;
}  // namespace engine

namespace Volant {

class FlightRecord;

class LevelSummary : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> ringsText;
  engine::Ref<engine::Text> pickupsText;
  engine::Ref<engine::Text> fuelText;
  engine::Ref<engine::Text> bestText;
  engine::Ref<engine::Text> parRuleText;
  std::vector<engine::Ref<engine::GameObject>> starsOn;
  std::vector<engine::Ref<engine::Text>> ruleMarks;
  engine::Ref<engine::GameObject> card;
  engine::Ref<engine::GameObject> pickupsHeadline;
  std::vector<engine::Ref<engine::GameObject>> panels;

  int StarsShown() const { return starsShown_; }

  static void Reflect(engine::TypeBuilder<LevelSummary>& t);

 protected:
  void OnLateFrame() override;

 private:
  void Refresh();

  SceneLookup<FlightRecord> record_;
  int starsShown_ = 0;
};

}  // namespace Volant
