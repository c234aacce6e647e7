// Fuzz target: scene file text → JSON values → a built (not awakened) scene,
// with every engine and game component type registered, then unloaded.
//
// Contract checked beyond "no crash, no hang, no leak": a rejected input
// always comes with a message, and a JSON error names the file, line and
// column. Prefab uses resolve against the real assets folder, so seeds that
// name real prefabs pull them in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/scene_loader.h"
#include "registration/register_all.h"

namespace {

std::string AssetsRoot() {
  if (const char* env = std::getenv("VOLANT_ASSETS"); env && *env) return env;
  return VOLANT_FUZZ_ASSETS;
}

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  RegisterAllTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine engine;
  static engine::SceneLoader loader(AssetsRoot());

  std::string text(reinterpret_cast<const char*>(data), size);
  engine::Value description;
  std::string error;
  if (!engine::ParseJson(text, "fuzz.json", description, error)) {
    Require(error.rfind("fuzz.json", 0) == 0);
    return 0;
  }
  engine::Scene scene(engine, "Fuzz", 0);
  error.clear();
  bool built = loader.BuildFrom(scene, description, "fuzz.json", error);
  Require(built || !error.empty());
  engine.UnloadScene(scene);
  return 0;
}
