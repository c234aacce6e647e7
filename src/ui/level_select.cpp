/*
 * Draws the level cards from the stored progress and starts the level the player picks. OnEnabled
 * runs Refresh, which takes each index in levelButtons as the level number, so the order of that
 * list matters. Choose asks the store again and does not rely on what Refresh drew. Without a
 * preference store the cards show as locked and a choice is ignored.
 */
#include "ui/level_select.h"

#include <string>

#include "game_flow/game_manager.h"
#include "game_flow/stored_level.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/level_progress.h"

namespace Volant {

namespace {
// Gives null when there is no such child; Refresh then skips that part of the card.
engine::GameObject* ChildNamed(engine::GameObject& go, std::string_view name) {
  engine::Transform* t = go.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}
}  // namespace

void LevelSelect::OnEnabled() {
  Refresh();
}

void LevelSelect::Refresh() {
  engine::PreferenceStore* prefs = engine().prefs();
  for (std::size_t i = 0; i < levelButtons.size(); ++i) {
    engine::GameObject* go = levelButtons[i].Get();
    // An empty slot is skipped but keeps its index, so the cards after it still match their
    // levels.
    if (!go) continue;
    const int level = static_cast<int>(i);
    const bool unlocked = prefs && LevelProgress::Unlocked(*prefs, level);
    if (auto* button = go->GetComponent<engine::Button>()) button->interactable = unlocked;
    if (engine::GameObject* lock = ChildNamed(*go, "Lock")) lock->SetActive(!unlocked);
    const int stars = prefs ? LevelProgress::Stars(*prefs, level) : 0;
    if (engine::GameObject* s = ChildNamed(*go, "Stars")) {
      // A locked card shows only its lock: the empty stars would sit under the label.
      s->SetActive(unlocked);
      if (auto* text = s->GetComponent<engine::Text>()) {
        std::string row;
        for (int k = 0; k < LevelProgress::kMaxStars; ++k) row += k < stars ? "\xE2\x98\x85" : "\xE2\x98\x86";
        text->SetText(row);
      }
    }
    if (engine::GameObject* b = ChildNamed(*go, "Best"))
      if (auto* text = b->GetComponent<engine::Text>()) {
        const int ms = prefs ? LevelProgress::BestTimeMs(*prefs, level) : 0;
        // A level without a stored time gets an empty text, not 0:00.0.
        text->SetText(ms > 0 ? LevelProgress::FormatTime(static_cast<float>(ms) / 1000.0f) : std::string());
      }
  }
}

void LevelSelect::Choose(int level) {
  engine::PreferenceStore* prefs = engine().prefs();
  // Choose is also registered as an operation, so it can be called whatever the button's state;
  // this check is what keeps a locked level out.
  if (!prefs || !LevelProgress::Unlocked(*prefs, level)) return;
  // The level has to be stored before Retry, which loads the scene of the stored level.
  StoredLevel::Write(engine(), level);
  prefs->Save();
  engine::Log::Info("VOLANT: level " + std::to_string(level) + " chosen");
  if (GameManager* gm = engine().FindFirst<GameManager>()) gm->Retry();
}

void LevelSelect::Reflect(engine::TypeBuilder<LevelSelect>& t) {
  t.Field("levelButtons", &LevelSelect::levelButtons)
      .Operation("Choose", &LevelSelect::Choose)
      .Operation("Refresh", &LevelSelect::Refresh);
}

}  // namespace Volant
