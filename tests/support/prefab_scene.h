// Builds the active scene of a test engine from prefab files of the shipped
// assets, as a level scene would include them.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene_io/scene_loader.h"
#include "registration/register_all.h"

namespace test {

inline std::string AssetsDir() {
  const char* env = std::getenv("VOLANT_ASSETS");
  return env ? env : "assets";
}

// Loads a scene made of `prefabs` (paths under assets/) at once; false with
// the loader's message in `error`.
inline bool LoadPrefabScene(engine::Engine& e, const std::vector<std::string>& prefabs, std::string& error) {
  RegisterAllTypes();
  engine::Value objects = engine::Value::MakeArray();
  for (const auto& p : prefabs) objects.Push(engine::Value::MakeObject({{"prefab", engine::Value(p)}}));
  engine::Value desc = engine::Value::MakeObject({{"objects", objects}});
  auto loader = std::make_shared<engine::SceneLoader>(AssetsDir());
  e.scenes().SetBuildList({{0, "PrefabTest", ""}});
  e.scenes().SetBuilder([loader, desc](engine::Scene& scene, const engine::BuildScene&, std::string& err) {
    return loader->BuildFrom(scene, desc, "prefab test scene", err);
  });
  return e.scenes().LoadNow(0, &error);
}

}  // namespace test
