// Small UI trees built in code for the UI layer's tests.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace test {

// A canvas at the reference resolution (scale 1) on a 1920 × 1080 screen.
inline engine::Canvas* MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder = 0) {
  engine::GameObject* go = scene.CreateObject(name);
  auto* c = go->AddComponent<engine::Canvas>();
  c->sortOrder = sortOrder;
  return c;
}

// A rectangle of `size` whose centre is at `center` (canvas units, from the
// bottom-left corner of the parent).
inline engine::GameObject* MakeRect(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                    engine::Vector2 center, engine::Vector2 size) {
  engine::GameObject* go = scene.CreateObject(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = center;
  rt->sizeDelta = size;
  return go;
}

inline engine::Button* MakeButton(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                  engine::Vector2 center, engine::Vector2 size = {200, 100}) {
  engine::GameObject* go = MakeRect(scene, name, parent, center, size);
  go->AddComponent<engine::Image>();
  return go->AddComponent<engine::Button>();
}

// Loads scene text as the active scene (build entry 0, named `name`), with
// the whole lifecycle of a real load. Empty on success, else the problems.
inline std::string LoadSceneText(engine::Engine& e, engine::SceneLoader& loader, const std::string& json,
                                 const std::string& name = "Level1") {
  engine::Value v;
  std::string error;
  if (!engine::ParseJson(json, name + ".json", v, error)) return error;
  e.scenes().SetBuildList({{0, name, name + ".json"}});
  e.scenes().SetBuilder([&loader, v](engine::Scene& scene, const engine::BuildScene& entry, std::string& err) {
    return loader.BuildFrom(scene, v, entry.file, err);
  });
  if (!e.scenes().LoadNow(0, &error)) return error;
  return {};
}

}  // namespace test
