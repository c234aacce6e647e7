/*
 * Guards the progress number at the point of reading: Read puts ReadRaw's value through a range
 * check and writes 0 back when it fails, and Advance counts on from that checked value.
 */
#include "game_flow/stored_level.h"

#include <string>

#include "common/game_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

int StoredLevel::ReadRaw(engine::Engine& engine) {
  engine::PreferenceStore* prefs = engine.prefs();
  return prefs ? prefs->GetInt(GameKeys::PREF_KEY_LEVEL, 0) : 0;
}

int StoredLevel::Read(engine::Engine& engine) {
  int level = ReadRaw(engine);
  if (level >= 0 && level < LEVEL_COUNT) return level;
  engine::Log::Warning("stored level " + std::to_string(level) + " is outside 0.." + std::to_string(LEVEL_COUNT - 1) +
                       "; the game starts again from level 0");
  Write(engine, 0);
  return 0;
}

void StoredLevel::Write(engine::Engine& engine, int level) {
  if (engine::PreferenceStore* prefs = engine.prefs()) prefs->SetInt(GameKeys::PREF_KEY_LEVEL, level);
}

// A stored 4 becomes 5 and returns false; a stored 5 would give 6, so 0 is stored and true
// returned.
bool StoredLevel::Advance(engine::Engine& engine) {
  int next = Read(engine) + 1;
  if (next >= LEVEL_COUNT) {
    Write(engine, 0);
    return true;
  }
  Write(engine, next);
  return false;
}
