// The --dump state: every object of the active and the persistent scene with
// its pose and every registered field of every component (engine components
// included, published read-only state too), plus clocks and preferences.
#pragma once

#include <string>

#include "platform/scene_io/value.h"

namespace engine {

class Engine;

Value DumpState(Engine& engine);
bool WriteStateDump(Engine& engine, const std::string& path, std::string& error);

}  // namespace engine
