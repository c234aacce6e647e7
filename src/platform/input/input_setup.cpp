/*
 * Checks the mode name first and changes the input system's map and mode only after parsing has
 * succeeded, so a false return leaves both as they were.
 */
#include "platform/input/input_setup.h"

#include <filesystem>

#include "platform/core/log.h"
#include "platform/input/input_system.h"

namespace engine {

bool ConfigureInput(Engine& engine, const std::string& mapFile, const std::string& mode, std::string& error) {
  InputSystem& input = InputSystem::Of(engine);
  InputMode m = InputMode::Mobile;
  if (!mode.empty() && !InputSystem::ParseMode(mode, m)) {
    error = "input mode '" + mode + "': expected \"mobile\" or \"desktop\"";
    return false;
  }
  std::error_code ec;
  // The error-code overload does not throw; a file-system error also yields false and counts as a
  // missing map.
  if (!std::filesystem::exists(mapFile, ec)) {
    Log::Info("no input map at " + mapFile + ": keyboard, mouse and gamepad feed no axes");
  } else {
    InputMap map;
    if (!InputMap::LoadFile(mapFile, map, error)) return false;
    input.SetMap(std::move(map));
  }
  input.SetMode(m);
  return true;
}

}  // namespace engine
