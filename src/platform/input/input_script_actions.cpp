/*
 * Translates script steps into input state. RegisterInputScriptActions ties each action name to a
 * handler, which reads its fields with the Read helpers and then writes to the engine's
 * InputSystem or its InputDevices. Errors travel as strings: an empty one means success, anything
 * else is the message handed back to the caller. Names that nothing knows only cause a log
 * warning, and the step goes on.
 */
#include "platform/input/input_script_actions.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/script_actions.h"

namespace engine {

namespace {

// A number a float can hold (converting a larger double is undefined).
bool IsFloat(const Value& v) {
  return v.IsNumber() && numbers::FitsFloat(v.AsNumber());
}

// Copies an array of exactly `n` numbers to `out`, which needs room for `n` floats; callers pass a
// vector's first component, so x, y and z must lie one after another. A bad item stops the copy
// with earlier items already written, so the result may be used only when the returned message is
// empty.
std::string ReadFloats(const Value* v, float* out, int n, const char* what) {
  if (!v || !v->IsArray() || v->Size() != static_cast<std::size_t>(n))
    return std::string("'") + what + "' must be an array of " + std::to_string(n) + " numbers";
  for (int i = 0; i < n; ++i) {
    const Value& item = v->Items()[static_cast<std::size_t>(i)];
    if (!IsFloat(item)) return std::string("'") + what + "' must be an array of " + std::to_string(n) + " numbers";
    out[i] = static_cast<float>(item.AsNumber());
  }
  return {};
}

// An empty string is refused like a missing one, and `out` is written only on success.
std::string ReadName(const Value& step, const char* key, std::string& out) {
  const Value* v = step.Find(key);
  if (!v || !v->IsString() || v->AsString().empty()) return std::string("'") + key + "' must be a name";
  out = v->AsString();
  return {};
}

// A name no binding and no control knows is most likely misspelt: the step
// still runs (a control may register it later), with a warning.
void WarnUnknownAxis(InputSystem& input, const std::string& name) {
  // Virtual axes that are already registered are checked first, then the names in the input map,
  // in whichever mode the input system is.
  if (input.AxisExists(name)) return;
  for (const AxisBinding& a : input.Map().Axes())
    if (a.name == name) return;
  Log::Warning("script: no control or input binding has an axis named '" + name + "'");
}

// A key counts as known when an axis lists it on either side or a button lists it. The comparison
// is exact, so "Escape" does not match a binding for "escape".
void WarnUnknownKey(InputSystem& input, const std::string& name) {
  for (const AxisBinding& a : input.Map().Axes())
    for (const auto* keys : {&a.positive, &a.negative})
      for (const auto& k : *keys)
        if (k == name) return;
  for (const ButtonBinding& b : input.Map().Buttons())
    for (const auto& k : b.keys)
      if (k == name) return;
  Log::Warning("script: the key '" + name + "' is not bound in the input map");
}

// A missing "held" is an error rather than a release, so a step has to say which one it means.
std::string ReadHeld(const Value& step, bool& out) {
  const Value* v = step.Find("held");
  if (!v || !v->IsBool()) return "'held' must be true or false";
  out = v->AsBool();
  return {};
}

// Reads id, phase type and position before it touches the devices, so a malformed step leaves the
// touches as they were.
std::string TouchAction(Engine& engine, const Value& step) {
  const Value* t = step.Find("touch");
  if (!t || !t->IsObject()) return "'touch' must be {\"id\": N, \"phase\": \"down|move|up\", \"pos\": [x, y]}";
  const Value* id = t->Find("id");
  const Value* phase = t->Find("phase");
  // Range before the cast to int, which is undefined for larger numbers.
  if (!id || !id->IsInteger() || id->AsNumber() < std::numeric_limits<int>::min() ||
      id->AsNumber() > std::numeric_limits<int>::max())
    return "'touch.id' must be an integer from -2147483648 to 2147483647";
  if (!phase || !phase->IsString()) return "'touch.phase' must be \"down\", \"move\" or \"up\"";
  Vector2 pos;
  // Required for "up" as well, since TouchUp records where the finger left the screen and adds the
  // last stretch to its delta.
  if (std::string err = ReadFloats(t->Find("pos"), &pos.x, 2, "touch.pos"); !err.empty()) return err;
  int finger = static_cast<int>(id->AsNumber());
  InputDevices& d = InputSystem::Of(engine).Devices();
  const std::string& p = phase->AsString();
  if (p == "down") {
    d.TouchDown(finger, pos);
  } else if (p == "move") {
    // TouchMove refuses an id that is not listed or has already ended; passing that on as an error
    // exposes a script whose "down" is missing.
    if (!d.TouchMove(finger, pos)) return "touch " + std::to_string(finger) + " is not down";
  } else if (p == "up") {
    if (!d.TouchUp(finger, pos)) return "touch " + std::to_string(finger) + " is not down";
  } else {
    return "'touch.phase' must be \"down\", \"move\" or \"up\", got \"" + p + "\"";
  }
  return {};
}

// "pos", "motion" and "button" are independent and may share one step. Each is applied as soon as
// it has been read, so an error in a later one leaves the earlier ones in effect. Going from [0,
// 0] to pos [10, 0] with motion [5, 0] gives a frame motion of 15 along x.
std::string MouseAction(Engine& engine, const Value& step) {
  const Value* m = step.Find("mouse");
  if (!m || !m->IsObject())
    return "'mouse' must be {\"pos\": [x, y]}, {\"motion\": [dx, dy]} or {\"button\": N, \"held\": B}";
  InputDevices& d = InputSystem::Of(engine).Devices();
  if (const Value* pos = m->Find("pos")) {
    Vector2 p;
    if (std::string err = ReadFloats(pos, &p.x, 2, "mouse.pos"); !err.empty()) return err;
    d.SetMousePosition(p);
  }
  if (const Value* motion = m->Find("motion")) {
    Vector2 delta;
    if (std::string err = ReadFloats(motion, &delta.x, 2, "mouse.motion"); !err.empty()) return err;
    d.AddMouseMotion(delta);
  }
  if (const Value* button = m->Find("button")) {
    // SetMouseButton silently ignores other numbers, so the range is checked here to give the
    // script a message.
    if (!button->IsInteger() || button->AsNumber() < 0 || button->AsNumber() > 2)
      return "'mouse.button' must be 0, 1 or 2";
    bool held = false;
    // "held" is looked up inside the mouse object, not the step, so the helper's message is
    // replaced by one with the full path.
    if (std::string err = ReadHeld(*m, held); !err.empty()) return "'mouse.held' must be true or false";
    d.SetMouseButton(static_cast<int>(button->AsNumber()), held);
  }
  return {};
}

}  // namespace

// The last argument of each Add lists the further top-level keys of the step, such as "value" or
// "held". Actions whose data sits entirely under their own key, like "touch" with its id, phase
// and pos, pass an empty list.
void RegisterInputScriptActions() {
  ScriptActions::Add("axis",
                     [](Engine& engine, const Value& step) -> std::string {
                       std::string name;
                       if (std::string err = ReadName(step, "axis", name); !err.empty()) return err;
                       const Value* v = step.Find("value");
                       if (!v || !IsFloat(*v)) return "'value' must be a number";
                       // Must come before SetAxis, which registers an unknown name; checked
                       // afterwards, the axis would exist and the warning would never appear.
                       WarnUnknownAxis(InputSystem::Of(engine), name);
                       InputSystem::Of(engine).SetAxis(name, static_cast<float>(v->AsNumber()));
                       return {};
                     },
                     {"value"});
  ScriptActions::Add("button",
                     [](Engine& engine, const Value& step) -> std::string {
                       std::string name;
                       bool held = false;
                       if (std::string err = ReadName(step, "button", name); !err.empty()) return err;
                       if (std::string err = ReadHeld(step, held); !err.empty()) return err;
                       InputSystem::Of(engine).SetButton(name, held);
                       return {};
                     },
                     {"held"});
  ScriptActions::Add("key",
                     [](Engine& engine, const Value& step) -> std::string {
                       std::string name;
                       bool held = false;
                       if (std::string err = ReadName(step, "key", name); !err.empty()) return err;
                       if (std::string err = ReadHeld(step, held); !err.empty()) return err;
                       // Only a press warns, so a press and release of the same unbound key log
                       // one line instead of two.
                       if (held) WarnUnknownKey(InputSystem::Of(engine), name);
                       InputSystem::Of(engine).SetKey(name, held);
                       return {};
                     },
                     {"held"});
  ScriptActions::Add("accel",
                     [](Engine& engine, const Value& step) -> std::string {
                       Vector3 a;
                       // Find may give null here; ReadFloats reports that with the same message as
                       // a wrong length.
                       if (std::string err = ReadFloats(step.Find("accel"), &a.x, 3, "accel"); !err.empty()) return err;
                       InputSystem::Of(engine).Devices().SetAcceleration(a);
                       return {};
                     },
                     {});
  ScriptActions::Add("touch", TouchAction, {});
  ScriptActions::Add("mouse", MouseAction, {});
  ScriptActions::Add("inputMode",
                     [](Engine& engine, const Value& step) -> std::string {
                       const Value* v = step.Find("inputMode");
                       // Left without a value on purpose of the check below: it is read only after
                       // ParseMode has accepted the text.
                       InputMode mode;
                       if (!v || !v->IsString() || !InputSystem::ParseMode(v->AsString(), mode))
                         return "'inputMode' must be \"mobile\" or \"desktop\"";
                       InputSystem::Of(engine).SetMode(mode);
                       return {};
                     },
                     {});
}

}  // namespace engine
