/*
 * Checks a running game for broken state and stops it at the first fault. Each check returns an
 * empty string when all is well and a description otherwise, and InvariantSystem runs its list in
 * order at the end of a frame. The object checks share one walk over the active and persistent
 * scenes, while the field checks read component values through the TypeRegistry. The field sweep
 * and LoadWatcher carry state from call to call, so their results depend on being called frame
 * after frame.
 */
#include "platform/app/monkey_invariants.h"

#include <cctype>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::string Show(Vector3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// Visits the active scene, then the persistent one, and stops at the first non-empty answer from
// f, so one fault is reported even when several objects are bad.
template <typename F>
std::string ForEachLiveObject(Engine& engine, F f) {
  for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
    for (const auto& go : scene->Objects()) {
      if (!go->IsAlive()) continue;
      if (std::string problem = f(*go); !problem.empty()) return problem;
    }
  }
  return {};
}

// A word a number formatter writes for a non-finite value.
bool ShowsNonFinite(const std::string& text) {
  std::string word;
  auto bad = [&] {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word == "nan" || word == "inf" || word == "infinity";
  };
  // Letters are gathered into whole words and compared without regard to case, so "-inf" and
  // "NaN%" are caught while "info" and "banana" pass. The call after the loop tests a word that
  // ends the text.
  for (char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word.push_back(c);
    } else {
      if (bad()) return true;
      word.clear();
    }
  }
  return bad();
}

// Where in `v` a non-finite number (or a string showing one) sits; empty
// when there is none. Values written from non-finite floats come out null
// only through JSON text, so the numbers are checked before any printing.
std::string NonFiniteIn(const Value& v) {
  // Nested values build the message from the outside in: a member v holding [0, nan] gives "v is
  // item 1 is nan". Kinds other than these four cannot hold a bad number and pass.
  switch (v.kind()) {
    case Value::Kind::Number:
      return std::isfinite(v.AsNumber()) ? "" : std::to_string(v.AsNumber());
    case Value::Kind::String:
      return ShowsNonFinite(v.AsString()) ? "\"" + v.AsString() + "\"" : "";
    case Value::Kind::Array:
      for (std::size_t i = 0; i < v.Items().size(); ++i)
        if (std::string bad = NonFiniteIn(v.Items()[i]); !bad.empty())
          return "item " + std::to_string(i) + " is " + bad;
      return {};
    case Value::Kind::Object:
      for (const auto& [key, item] : v.Members())
        if (std::string bad = NonFiniteIn(item); !bad.empty()) return key + " is " + bad;
      return {};
    default:
      return {};
  }
}

}  // namespace

std::string CheckFinitePoses(Engine& engine) {
  return ForEachLiveObject(engine, [](GameObject& go) -> std::string {
    const Transform& t = go.transform();
    if (!Finite(t.LocalPosition())) return "object '" + go.Path() + "' local position is " + Show(t.LocalPosition());
    if (!Finite(t.LocalRotation())) return "object '" + go.Path() + "' local rotation is not finite";
    if (!Finite(t.LocalScale())) return "object '" + go.Path() + "' local scale is " + Show(t.LocalScale());
    // Checked apart from the local values because finite locals can still overflow when combined
    // through a chain of parents.
    if (!Finite(t.Position())) return "object '" + go.Path() + "' world position is " + Show(t.Position());
    return {};
  });
}

namespace {
std::string CheckFieldsOf(GameObject& go) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  for (const auto& c : go.Components()) {
    if (!c->IsAlive()) continue;
    const TypeInfo* type = registry.Of(*c);
    // Components without a registered type, and fields without a getter, cannot be read here and
    // are skipped.
    if (!type) continue;
    for (const FieldInfo& f : type->fields) {
      if (!f.get) continue;
      if (std::string bad = NonFiniteIn(f.get(*c)); !bad.empty())
        return "object '" + go.Path() + "' " + type->name + "." + f.name + ": " + bad;
    }
  }
  return {};
}
}  // namespace

std::string CheckFiniteFields(Engine& engine) {
  return ForEachLiveObject(engine, [](GameObject& go) { return go.activeInHierarchy() ? CheckFieldsOf(go) : ""; });
}

InvariantCheck FiniteFieldSweep(int frames) {
  // Held by shared pointer because std::function copies its target: copies of this check then
  // advance one common position instead of each starting at 0.
  auto cursor = std::make_shared<std::size_t>(0);
  return [cursor, frames](Engine& engine) -> std::string {
    Scene* scenes[] = {&engine.ActiveScene(), &engine.PersistentScene()};
    std::size_t total = scenes[0]->Objects().size() + scenes[1]->Objects().size();
    if (total == 0) return {};
    // Rounds up so that `frames` calls cover every object: 100 objects over 15 frames give (100 +
    // 14) / 15 = 7 per call, and 15 * 7 = 105. `frames` must be positive, as it is the divisor.
    std::size_t slice = (total + static_cast<std::size_t>(frames) - 1) / static_cast<std::size_t>(frames);
    for (std::size_t n = 0; n < slice; ++n) {
      // The total may have shrunk since the last call, so the old position is wrapped before use:
      // position 9 with 4 objects left becomes 1.
      std::size_t i = (*cursor)++ % total;
      *cursor %= total;
      Scene* scene = i < scenes[0]->Objects().size() ? scenes[0] : scenes[1];
      // The two scenes are indexed as one list: with 3 objects in the active scene, i = 4 is
      // object 1 of the persistent scene.
      GameObject& go = *scene->Objects()[scene == scenes[0] ? i : i - scenes[0]->Objects().size()];
      if (!go.IsAlive() || !go.activeInHierarchy()) continue;
      if (std::string problem = CheckFieldsOf(go); !problem.empty()) return problem;
    }
    return {};
  };
}

std::string CheckTimeScale(Engine& engine) {
  float s = engine.time().TimeScale();
  // NaN fails both comparisons, so it is reported too.
  if (s >= 0.0f && s <= 1.0f) return {};
  return "the time scale is " + std::to_string(s);
}

std::string CheckOrphanWork(Engine& engine) {
  std::size_t n = engine.routines().OrphanCount();
  if (n == 0) return {};
  return std::to_string(n) + " routine(s) or delayed call(s) outlived their destroyed host";
}

// Order matters, since the first failing check names the break. Each call makes a new sweep with
// its own position.
std::vector<NamedInvariant> EngineInvariants() {
  return {{"finite-pose", CheckFinitePoses},
          {"finite-value", FiniteFieldSweep(kFieldSweepFrames)},
          {"time-scale", CheckTimeScale},
          {"orphan-work", CheckOrphanWork}};
}

bool LoadWatcher::LoadedThisFrame(Engine& engine) {
  std::int64_t frame = engine.time().FrameCount();
  // Several checks may ask in one frame. The first call updates lastScene_, so a recomputed answer
  // would be false; the stored one is returned instead.
  if (frame == lastFrame_) return loaded_;
  const void* scene = &engine.ActiveScene();
  // The previous active scene is kept until the end of the frame that
  // replaced it, so a new scene never shares its address with the last one.
  loaded_ = scene != lastScene_ && engine.ActiveScene().IsAwake();
  // A scene that is not yet awake is not remembered, so its load is still reported on the later
  // frame when it is awake.
  if (engine.ActiveScene().IsAwake()) lastScene_ = scene;
  lastFrame_ = frame;
  return loaded_;
}

std::string LoadWatcher::StartState(Engine& engine) {
  std::string key = std::to_string(engine.ActiveScene().buildIndex()) + " " + engine.ActiveScene().name();
  // Preferences are part of the key, so loads of the same scene with different stored values are
  // not compared with each other.
  if (const PreferenceStore* prefs = engine.prefs()) key += " " + PreferenceStore::Serialize(prefs->All());
  return key;
}

InvariantSystem::InvariantSystem(Engine& engine, std::vector<NamedInvariant> invariants)
    : engine_(engine), invariants_(std::move(invariants)) {}

void InvariantSystem::FrameEnd() {
  // Keeps the first break: later frames may run before the quit takes effect, and their faults
  // must not overwrite it.
  if (broken_) return;
  for (const NamedInvariant& inv : invariants_) {
    std::string detail = inv.check(engine_);
    if (detail.empty()) continue;
    broken_ = InvariantBreak{engine_.time().FrameCount(), engine_.time().RealTime(), inv.name, detail};
    if (Trace::Enabled()) Trace::Begin("invariant").Str("name", inv.name).Str("detail", detail).End();
    engine_.Quit();
    return;
  }
}

}  // namespace engine
