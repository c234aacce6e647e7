// Set-up of the input layer for a run: the input map file and the mode.
#pragma once

#include <string>

namespace engine {

class Engine;

// Loads the input map from `mapFile` (a missing file leaves desktop input
// unmapped, which is logged) and sets the mode from `mode` ("mobile" or
// "desktop"; empty: mobile). False with a message for a malformed map or an
// unknown mode.
bool ConfigureInput(Engine& engine, const std::string& mapFile, const std::string& mode, std::string& error);

}  // namespace engine
