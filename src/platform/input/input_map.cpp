/*
 * Reads axis and button bindings from JSON and evaluates them against the current device state.
 * Parse hands each entry to ReadAxis or ReadButton, whose returned text is empty on success and
 * otherwise becomes the error message. Update must run once per frame, before EndFrame clears the
 * mouse motion; it merges all bindings of a name into one value, which Axis then returns. Buttons
 * keep no state here: their queries go straight to the devices, so they don't depend on Update.
 */
#include "platform/input/input_map.h"

#include <cmath>
#include <limits>

#include "platform/core/mathf.h"
#include "platform/scene_io/json.h"

namespace engine {

namespace {

// Builds the prefix of an entry's error, such as: assets/input.json: axes[1] ("Roll"). The name is
// left out when the entry failed before it was read.
std::string Where(const std::string& source, const char* list, std::size_t i, const std::string& name) {
  std::string w = source + ": " + list + "[" + std::to_string(i) + "]";
  if (!name.empty()) w += " (\"" + name + "\")";
  return w;
}

// Appends to `out` as it goes, so a false return can leave some names behind; Parse drops the
// whole binding in that case. An empty array is accepted.
bool ReadNames(const Value& v, std::vector<std::string>& out) {
  if (!v.IsArray()) return false;
  for (const Value& item : v.Items()) {
    if (!item.IsString() || item.AsString().empty()) return false;
    out.push_back(item.AsString());
  }
  return true;
}

// The name is stored before the other members are checked, so that Parse can quote it in the
// message for a later failure.
std::string ReadAxis(const Value& entry, AxisBinding& b) {
  if (!entry.IsObject()) return "must be an object";
  const Value* name = entry.Find("name");
  if (!name || !name->IsString() || name->AsString().empty()) return "needs a \"name\"";
  b.name = name->AsString();
  // Counts source members; the test after the loop rejects both an entry with none and one that
  // mixes, say, "keys" and "mouse".
  int sources = 0;
  bool sensitivitySet = false;
  for (const auto& [key, v] : entry.Members()) {
    if (key == "name") continue;
    if (key == "keys") {
      ++sources;
      b.source = AxisBinding::Source::Keys;
      if (!v.IsObject()) return "\"keys\" must be {\"positive\": [...], \"negative\": [...]}";
      for (const auto& [dir, list] : v.Members()) {
        if (dir != "positive" && dir != "negative") return "\"keys\" has unknown member \"" + dir + "\"";
        if (!ReadNames(list, dir == "positive" ? b.positive : b.negative))
          return "\"keys\"." + dir + " must be an array of key names";
      }
    } else if (key == "mouse") {
      ++sources;
      b.source = AxisBinding::Source::Mouse;
      if (!v.IsString() || (v.AsString() != "x" && v.AsString() != "y")) return "\"mouse\" must be \"x\" or \"y\"";
      b.device = v.AsString();
    } else if (key == "gamepadAxis") {
      ++sources;
      b.source = AxisBinding::Source::GamepadAxis;
      if (!v.IsString() || v.AsString().empty()) return "\"gamepadAxis\" must be an axis name";
      b.device = v.AsString();
    } else if (key == "sensitivity" || key == "gravity" || key == "deadZone") {
      // Written as !(x >= 0) so that NaN fails too. The upper bound keeps the cast to float below
      // within range.
      if (!v.IsNumber() || !(v.AsNumber() >= 0) || v.AsNumber() > std::numeric_limits<float>::max())
        return "\"" + key + "\" must be a number >= 0";
      float f = static_cast<float>(v.AsNumber());
      if (key == "sensitivity") {
        b.sensitivity = f;
        sensitivitySet = true;
      } else if (key == "gravity") {
        b.gravity = f;
      } else {
        // Tested after the cast, because a double just under 1 can round to 1.0f, and Update
        // divides by 1 - deadZone.
        if (f >= 1) return "\"deadZone\" must be below 1";
        b.deadZone = f;
      }
    } else if (key == "snap" || key == "invert") {
      if (!v.IsBool()) return "\"" + key + "\" must be true or false";
      (key == "snap" ? b.snap : b.invert) = v.AsBool();
    } else {
      return "unknown member \"" + key + "\"";
    }
  }
  if (sources != 1) return "needs exactly one source: \"keys\", \"mouse\" or \"gamepadAxis\"";
  // Members can come in any order, so the source is certain only here. The struct's default of 3
  // is the one for keys; an explicit value, even 3, is left alone.
  if (!sensitivitySet) {
    if (b.source == AxisBinding::Source::Mouse) b.sensitivity = 0.1f;
    if (b.source == AxisBinding::Source::GamepadAxis) b.sensitivity = 1.0f;
  }
  return {};
}

std::string ReadButton(const Value& entry, ButtonBinding& b) {
  if (!entry.IsObject()) return "must be an object";
  const Value* name = entry.Find("name");
  if (!name || !name->IsString() || name->AsString().empty()) return "needs a \"name\"";
  b.name = name->AsString();
  for (const auto& [key, v] : entry.Members()) {
    if (key == "name") continue;
    if (key == "keys" || key == "gamepad") {
      if (!ReadNames(v, key == "keys" ? b.keys : b.gamepad)) return "\"" + key + "\" must be an array of names";
    } else if (key == "mouse") {
      if (!v.IsArray()) return "\"mouse\" must be an array of button numbers 0..2";
      for (const Value& n : v.Items()) {
        if (!n.IsInteger() || n.AsNumber() < 0 || n.AsNumber() > 2)
          return "\"mouse\" must be an array of button numbers 0..2";
        b.mouse.push_back(static_cast<int>(n.AsNumber()));
      }
    } else {
      return "unknown member \"" + key + "\"";
    }
  }
  return {};
}

bool AnyHeld(const InputDevices& d, const std::vector<std::string>& keys) {
  for (const auto& k : keys)
    if (d.GetKey(k)) return true;
  return false;
}

float Sign(float v) {
  return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

}  // namespace

// Fills a local map and moves it into `out` only at the end, so a failed parse leaves the caller's
// map as it was. A successful one replaces everything, including the carried key values.
bool InputMap::Parse(const Value& doc, const std::string& source, InputMap& out, std::string& error) {
  InputMap map;
  if (!doc.IsObject()) {
    error = source + ": the input map must be an object with \"axes\" and \"buttons\"";
    return false;
  }
  // Checks both lists before any entry is read, so the loops below can call Items() on a known
  // array. Either list may be absent.
  for (const auto& [key, v] : doc.Members()) {
    if (key != "axes" && key != "buttons") {
      error = source + ": unknown member \"" + key + "\" (expected \"axes\" and \"buttons\")";
      return false;
    }
    if (!v.IsArray()) {
      error = source + ": \"" + key + "\" must be an array";
      return false;
    }
  }
  if (const Value* axes = doc.Find("axes")) {
    for (std::size_t i = 0; i < axes->Items().size(); ++i) {
      AxisBinding b;
      if (std::string err = ReadAxis(axes->Items()[i], b); !err.empty()) {
        error = Where(source, "axes", i, b.name) + ": " + err;
        return false;
      }
      map.axes_.push_back(std::move(b));
    }
  }
  if (const Value* buttons = doc.Find("buttons")) {
    for (std::size_t i = 0; i < buttons->Items().size(); ++i) {
      ButtonBinding b;
      if (std::string err = ReadButton(buttons->Items()[i], b); !err.empty()) {
        error = Where(source, "buttons", i, b.name) + ": " + err;
        return false;
      }
      map.buttons_.push_back(std::move(b));
    }
  }
  out = std::move(map);
  return true;
}

bool InputMap::LoadFile(const std::string& path, InputMap& out, std::string& error) {
  Value doc;
  if (!ReadJsonFile(path, doc, error)) return false;
  return Parse(doc, path, out, error);
}

void InputMap::Update(const InputDevices& devices, float dt) {
  // Zeroes the values instead of clearing the map: each name must start from 0 for the
  // largest-magnitude merge below, and the entries are reused from frame to frame.
  for (auto& [name, v] : values_) v = 0.0f;
  for (AxisBinding& b : axes_) {
    float v = 0.0f;
    switch (b.source) {
      case AxisBinding::Source::Keys: {
        // Opposite keys cancel to 0, which takes the gravity branch just as if no key were held.
        float target = (AnyHeld(devices, b.positive) ? 1.0f : 0.0f) - (AnyHeld(devices, b.negative) ? 1.0f : 0.0f);
        if (target != 0.0f) {
          // With value -0.6 and target 1, the sign equals -target, so the value drops to 0; at
          // sensitivity 3 and dt 0.1 it then reaches 0.3 in this same update. Without snap it
          // would reach only -0.3.
          if (b.snap && Sign(b.value) == -target) b.value = 0.0f;
          b.value = math::MoveTowards(b.value, target, b.sensitivity * dt);
        } else {
          b.value = math::MoveTowards(b.value, 0.0f, b.gravity * dt);
        }
        v = b.value;
        break;
      }
      case AxisBinding::Source::Mouse: {
        Vector2 m = devices.MouseMotion();
        // Not multiplied by dt, since the motion is already the total for the frame.
        v = (b.device == "x" ? m.x : m.y) * b.sensitivity;
        break;
      }
      case AxisBinding::Source::GamepadAxis: {
        float raw = devices.GetGamepadAxis(b.device);
        float mag = std::fabs(raw);
        // With deadZone 0.2, a raw -0.6 gives -(0.6 - 0.2) / 0.8 = -0.5, and a raw 1 still gives
        // 1. Subtracting the dead zone avoids a jump at its edge.
        v = mag < b.deadZone ? 0.0f : Sign(raw) * (mag - b.deadZone) / (1.0f - b.deadZone);
        v *= b.sensitivity;
        break;
      }
    }
    // Flips only the output. b.value keeps the direction of the keys, which the snap test compares
    // with the target in the next update.
    if (b.invert) v = -v;
    auto it = values_.find(b.name);
    if (it == values_.end()) it = values_.emplace(b.name, 0.0f).first;
    // The comparison is strict, so on equal magnitudes the earlier entry wins: 1 followed by -1
    // stays 1.
    if (std::fabs(v) > std::fabs(it->second)) it->second = v;
  }
}

float InputMap::Axis(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}

bool InputMap::FeedsAxis(std::string_view name) const {
  for (const auto& b : axes_)
    if (b.name == name) return true;
  return false;
}

// Shared search behind the three button queries, which differ only in the device test they pass
// in. Several entries may carry the same name, so it goes on past an entry without a match.
template <typename KeyTest, typename PadTest, typename MouseTest>
bool InputMap::AnySource(std::string_view name, KeyTest key, PadTest pad, MouseTest mouse) const {
  for (const ButtonBinding& b : buttons_) {
    if (b.name != name) continue;
    for (const auto& k : b.keys)
      if (key(k)) return true;
    for (const auto& p : b.gamepad)
      if (pad(p)) return true;
    for (int m : b.mouse)
      if (mouse(m)) return true;
  }
  return false;
}

bool InputMap::Button(const InputDevices& d, std::string_view name) const {
  return AnySource(
      name, [&](const std::string& k) { return d.GetKey(k); },
      [&](const std::string& p) { return d.GetGamepadButton(p); }, [&](int m) { return d.GetMouseButton(m); });
}

// Edges belong to single sources: pressing a second mapped key while the first is held reports
// down again.
bool InputMap::ButtonDown(const InputDevices& d, std::string_view name) const {
  return AnySource(
      name, [&](const std::string& k) { return d.GetKeyDown(k); },
      [&](const std::string& p) { return d.GetGamepadButtonDown(p); }, [&](int m) { return d.GetMouseButtonDown(m); });
}

bool InputMap::ButtonUp(const InputDevices& d, std::string_view name) const {
  return AnySource(
      name, [&](const std::string& k) { return d.GetKeyUp(k); },
      [&](const std::string& p) { return d.GetGamepadButtonUp(p); }, [&](int m) { return d.GetMouseButtonUp(m); });
}

// Clears the merged values as well, so Axis reads 0 at once, without waiting for the next Update.
// The bindings themselves stay.
void InputMap::Release() {
  for (AxisBinding& b : axes_) b.value = 0.0f;
  for (auto& [name, v] : values_) v = 0.0f;
}

}  // namespace engine
