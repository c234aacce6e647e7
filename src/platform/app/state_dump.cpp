/*
 * Builds one value tree from the running engine and writes it to a file as JSON with a closing
 * newline. DumpState reads the clocks and preferences, then DumpScene walks the active scene and
 * after it the persistent one, going down from object to component to registered field. Both
 * functions put an empty object or array where there is nothing to list, so a reader finds the
 * same keys in each dump.
 */
#include "platform/app/state_dump.h"

#include <fstream>

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {
Value Vec(Vector3 v) {
  return Value::MakeArray({Value(v.x), Value(v.y), Value(v.z)});
}

Value DumpScene(const Scene& scene) {
  Value s = Value::MakeObject();
  s.Set("index", scene.buildIndex());
  s.Set("name", scene.name());
  Value objects = Value::MakeArray();
  for (const auto& go : scene.Objects()) {
    // Objects and components that are no longer alive can still be in these lists, so both loops
    // skip them.
    if (!go->IsAlive()) continue;
    Value o = Value::MakeObject();
    o.Set("path", go->Path());
    o.Set("active", go->activeSelf());
    o.Set("activeInHierarchy", go->activeInHierarchy());
    o.Set("tag", go->tag());
    o.Set("layer", go->layer());
    o.Set("position", Vec(go->transform().Position()));
    o.Set("rotation", Vec(go->transform().EulerAngles()));
    o.Set("scale", Vec(go->transform().LocalScale()));
    Value comps = Value::MakeArray();
    for (const auto& c : go->Components()) {
      if (!c->IsAlive()) continue;
      Value cv = Value::MakeObject();
      // A component whose type is not registered gives null here: it is still listed, under its
      // own TypeName, with empty fields.
      const TypeInfo* t = TypeRegistry::Instance().Of(*c);
      cv.Set("type", t ? t->name : c->TypeName());
      cv.Set("enabled", c->enabled());
      Value fields = Value::MakeObject();
      if (t)
        for (const auto& f : t->fields) fields.Set(f.name, f.get(*c));
      cv.Set("fields", std::move(fields));
      comps.Push(std::move(cv));
    }
    o.Set("components", std::move(comps));
    objects.Push(std::move(o));
  }
  s.Set("objects", std::move(objects));
  return s;
}
}  // namespace

Value DumpState(Engine& engine) {
  const Time& t = engine.time();
  Value d = Value::MakeObject();
  d.Set("frame", static_cast<std::int64_t>(t.FrameCount()));
  d.Set("rt", t.RealTime());
  d.Set("gt", t.GameTime());
  d.Set("timeScale", t.TimeScale());
  d.Set("fixedDeltaTime", t.FixedDeltaTime());
  Value prefs = Value::MakeObject();
  if (engine.prefs())
    for (const auto& [k, v] : engine.prefs()->All()) prefs.Set(k, v);
  d.Set("prefs", std::move(prefs));
  d.Set("scenes", Value::MakeArray({DumpScene(engine.ActiveScene()), DumpScene(engine.PersistentScene())}));
  return d;
}

bool WriteStateDump(Engine& engine, const std::string& path, std::string& error) {
  // Binary mode keeps "\n" as one byte on every platform.
  std::ofstream out(path, std::ios::binary);
  if (!out) {
    error = path + ": cannot write the dump";
    return false;
  }
  out << DumpState(engine).ToJson() << "\n";
  // Opening can succeed and writing still fail, for example on a full disk, so the stream is
  // tested again.
  if (!out) {
    error = path + ": writing the dump failed";
    return false;
  }
  return true;
}

}  // namespace engine
