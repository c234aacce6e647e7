/*
 * Turns the game's panel, text and key names into named checks that answer with an empty string
 * when a rule holds, or with a sentence saying how it broke. FlowInvariants moves the names into
 * one shared const copy, which the returned closures keep alive. Three of the checks compare a
 * call with earlier ones and keep that memory behind a shared_ptr, so copies of a closure go on
 * using the same memory. They rely on being called in frame order.
 */
#include "platform/app/flow_invariants.h"

#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace engine {

namespace {

// The active scene wins when both scenes hold the path; null when neither does, which callers must
// expect.
GameObject* AtPath(Engine& engine, const std::string& path) {
  if (GameObject* go = engine.ActiveScene().FindPath(path)) return go;
  return engine.PersistentScene().FindPath(path);
}

// Shown on screen: active, under enabled canvases, not faded out.
bool Shown(const GameObject& go, float minimumAlpha) {
  if (!go.IsAlive() || !go.activeInHierarchy() || !Canvas::Shows(go)) return false;
  float alpha = CanvasGroup::EffectiveAlpha(go);
  // A minimum of 0 means visible at all, so alpha 0 still fails. With a minimum of 1, a panel at
  // 0.6 does not count yet.
  return minimumAlpha > 0.0f ? alpha >= minimumAlpha : alpha > 0.0f;
}

const GameObject* FirstShown(Engine& engine, const FlowNames& n) {
  for (const std::string& path : n.coveringPanels)
    if (const GameObject* go = AtPath(engine, path); go && Shown(*go, 0.0f)) return go;
  for (const std::string& path : n.fadingCoveringPanels)
    if (const GameObject* go = AtPath(engine, path); go && Shown(*go, 1.0f)) return go;
  return nullptr;
}

// Stops at the first object for which f answers true, so a callback that records its object keeps
// the one that ended the search.
template <typename F>
bool AnyLiveObject(Engine& engine, F f) {
  for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
    for (const auto& go : scene->Objects())
      if (go->IsAlive() && go->activeInHierarchy() && f(*go)) return true;
  return false;
}

InvariantCheck CoveredTime(std::shared_ptr<const FlowNames> n) {
  struct Last {
    bool covered = false;
    double gameTime = 0;
  };
  auto last = std::make_shared<Last>();
  return [n, last](Engine& engine) -> std::string {
    const GameObject* panel = FirstShown(engine, *n);
    const double now = engine.time().GameTime();
    std::string problem;
    if (panel && last->covered && now != last->gameTime)
      problem = "game time ran " + std::to_string(now - last->gameTime) + " s while '" + panel->Path() + "' was shown";
    *last = {panel != nullptr, now};
    return problem;
  };
}

InvariantCheck PausedFrozen(std::shared_ptr<const FlowNames> n) {
  return [n](Engine& engine) -> std::string {
    // A scale of 0 satisfies the rule by itself, which saves the search through the scenes.
    if (engine.time().TimeScale() == 0.0f) return {};
    const GameObject* paused = nullptr;
    // The result of the search is dropped because the lambda leaves the found object in paused.
    AnyLiveObject(engine, [&](const GameObject& go) {
      const Text* text = go.GetComponent<Text>();
      if (text && text->IsActiveAndEnabled() && text->text() == n->pausedText && Shown(go, 0.0f)) paused = &go;
      return paused != nullptr;
    });
    if (!paused) return {};
    return "'" + paused->Path() + "' reads \"" + n->pausedText + "\" while the time scale is " +
           std::to_string(engine.time().TimeScale());
  };
}

InvariantCheck WayOn(std::shared_ptr<const FlowNames> n) {
  // Real time at which the current gap began; -1 while no gap is open.
  auto since = std::make_shared<double>(-1.0);
  return [n, since](Engine& engine) -> std::string {
    const TypeRegistry& registry = TypeRegistry::Instance();
    std::vector<const TypeInfo*> drop;
    // Names the registry does not know are skipped.
    for (const std::string& name : n->dropControlTypes)
      if (const TypeInfo* t = registry.Find(name)) drop.push_back(t);
    const TypeInfo* pilot = n->pilotType.empty() ? nullptr : registry.Find(n->pilotType);
    const bool timeRuns = engine.time().TimeScale() > 0.0f;
    bool way = AnyLiveObject(engine, [&](const GameObject& go) {
      bool control = false;
      for (const auto& c : go.Components()) {
        if (!c->IsAlive()) continue;
        // An active pilot settles the whole search at once, without the Shown test that a control
        // has to pass below.
        if (pilot && timeRuns && pilot->isInstance(*c) && c->IsActiveAndEnabled()) return true;
        // One component of a dropped type rejects its whole object, even if a Selectable was met
        // before it.
        for (const TypeInfo* t : drop)
          if (t->isInstance(*c)) return false;
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->IsActiveAndEnabled() && s->IsInteractable())
          control = true;
      }
      return control && Shown(go, 0.0f);
    });
    const double now = engine.time().RealTime();
    if (way) {
      *since = -1.0;
      return {};
    }
    if (*since < 0) *since = now;
    // With a grace of 10, a gap opened at real time 100 passes up to 110 and is then reported on
    // every call until a way on appears.
    if (now - *since <= n->wayOnGrace) return {};
    return "for " + std::to_string(now - *since) + " s there was no control to press and no plane to fly";
  };
}

InvariantCheck StoredLevelInRange(std::shared_ptr<const FlowNames> n) {
  return [n](Engine& engine) -> std::string {
    const PreferenceStore* prefs = engine.prefs();
    if (!prefs || n->levelKey.empty() || !prefs->HasKey(n->levelKey)) return {};
    int level = prefs->GetInt(n->levelKey, 0);
    // With levelCount 6, the values 0 to 5 pass and -1 or 6 is reported.
    if (level >= 0 && level < n->levelCount) return {};
    return "the store holds " + n->levelKey + " = " + std::to_string(level) + ", which has no level";
  };
}

InvariantCheck SettingsShown(std::shared_ptr<const FlowNames> n) {
  return [n](Engine& engine) -> std::string {
    const PreferenceStore* prefs = engine.prefs();
    if (!prefs) return {};
    for (const ShownSetting& s : n->settings) {
      const GameObject* go = AtPath(engine, s.togglePath);
      const Toggle* toggle = go && go->IsAlive() ? go->GetComponent<Toggle>() : nullptr;
      // A toggle that is not found is skipped. No Shown test is made, so one that is found while
      // hidden is compared too.
      if (!toggle) continue;
      const bool stored = s.storedOn(*prefs);
      if (toggle->isOn() != stored)
        return "'" + s.togglePath + "' shows " + (toggle->isOn() ? "on" : "off") + " while the store says " +
               (stored ? "on" : "off");
    }
    return {};
  };
}

InvariantCheck RestorePoint(std::shared_ptr<const FlowNames> n) {
  auto easingSince = std::make_shared<double>(-1.0);
  return [n, easingSince](Engine& engine) -> std::string {
    const Time& time = engine.time();
    // Compared exactly: a step restored by arithmetic that rounds to a neighbouring float already
    // counts as drift.
    if (time.BaseFixedDeltaTime() != n->baseFixedStep)
      return "the base fixed step drifted to " + std::to_string(time.BaseFixedDeltaTime()) + " s";
    const float requested = time.RequestedTimeScale();
    // 0.5 is the slow-motion triggers' scale, which a slow-down may also
    // start from, so only 0 and 1 promise the base step.
    const bool normal = requested == 0.0f || requested == 1.0f;
    // At 0.5 the ease timer is cleared, but the fixed step is left unchecked.
    const bool resting = normal || requested == 0.5f;
    if (normal && time.FixedDeltaTime() != time.BaseFixedDeltaTime())
      return "the fixed step is " + std::to_string(time.FixedDeltaTime()) + " s at time scale " +
             std::to_string(requested) + " (the base step is " + std::to_string(time.BaseFixedDeltaTime()) + " s)";
    const double now = time.RealTime();
    if (resting) {
      *easingSince = -1.0;
    } else {
      // The timer spans the whole time away from the resting values, so a move from 0.3 to 0.7
      // does not restart it.
      if (*easingSince < 0) *easingSince = now;
      if (now - *easingSince > n->easeLimit)
        return "the time scale has stayed between its resting values (now " + std::to_string(requested) + ") for " +
               std::to_string(now - *easingSince) + " s";
    }
    // Reached once the clock checks have passed, so a clock problem hides a volume problem of the
    // same frame.
    const float volume = AudioSystem::Of(engine).ListenerVolume();
    if (volume != 0.0f && volume != 1.0f) return "the master volume is " + std::to_string(volume);
    return {};
  };
}

}  // namespace

// Takes the names by value, so the checks stay valid after the caller's own copy is gone.
std::vector<NamedInvariant> FlowInvariants(FlowNames names) {
  auto n = std::make_shared<const FlowNames>(std::move(names));
  return {{"covered-time", CoveredTime(n)},
          {"paused-frozen", PausedFrozen(n)},
          {"way-on", WayOn(n)},
          {"stored-level", StoredLevelInRange(n)},
          {"settings-shown", SettingsShown(n)},
          {"restore-point", RestorePoint(n)}};
}

}  // namespace engine
