// BuildSettings: the "settings" object of assets/build.json (store link,
// ad-unit ids, display title, …), readable from any component. Values that
// are credentials never live there; they come from the environment.
#pragma once

#include <string>

#include "platform/scene_io/value.h"

namespace engine {

class BuildSettings {
 public:
  static void Set(Value settings);
  // The setting's text, or `fallback` when absent or not a string.
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static const Value& All();
};

}  // namespace engine
