// Whether a player could still press anything in a run's dumped end state:
// the difference between a frozen menu and a stall.
#pragma once

#include <string>

#include "e2e/volant_run.h"

namespace reliability {

inline const engine::Value* ComponentOf(const engine::Value* object, const std::string& type) {
  if (!object) return nullptr;
  for (const auto& c : object->Find("components")->Items())
    if (c.Find("type")->AsString() == type) return &c;
  return nullptr;
}

// A button a player could press in the dumped end state: active, its own
// switch on, no disabled canvas and no non-interactable group above it.
inline bool HasPressableControl(const e2e::RunResult& r) {
  const engine::Value* scenes = r.dump.Find("scenes");
  for (const auto& scene : scenes->Items()) {
    for (const auto& o : scene.Find("objects")->Items()) {
      const engine::Value* button = ComponentOf(&o, "Button");
      if (!button || !o.Find("activeInHierarchy")->AsBool() || !button->Find("enabled")->AsBool() ||
          !button->Find("fields")->Find("interactable")->AsBool())
        continue;
      std::string path = o.Find("path")->AsString();
      bool blocked = false;
      for (std::size_t cut = path.size(); !blocked && cut != std::string::npos; cut = path.rfind('/', cut - 1)) {
        const engine::Value* above = r.Object(path.substr(0, cut));
        const engine::Value* group = ComponentOf(above, "CanvasGroup");
        const engine::Value* canvas = ComponentOf(above, "Canvas");
        blocked = (group && !group->Find("fields")->Find("interactable")->AsBool()) ||
                  (canvas && !canvas->Find("enabled")->AsBool());
        if (cut == 0) break;
      }
      if (!blocked) return true;
    }
  }
  return false;
}

}  // namespace reliability
