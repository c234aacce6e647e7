// Installs the game's build list in a benchmark's engine, so a benchmark can
// load a real scene by build index.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene_io/scene_loader.h"

namespace bench {

inline bool UseBuildScenes(engine::Engine& e, engine::SceneLoader& loader, std::string& error) {
  std::vector<engine::BuildScene> build;
  engine::Value settings;
  if (!loader.ReadBuildList("build.json", build, settings, error)) return false;
  e.scenes().SetBuildList(build);
  e.scenes().SetBuilder(loader.AsBuilder());
  return true;
}

}  // namespace bench
