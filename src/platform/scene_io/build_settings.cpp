/*
 * Keeps one process-wide settings value, an empty object until it is replaced whole.
 */
#include "platform/scene_io/build_settings.h"

namespace engine {

namespace {
// Built on first use, so callers running during static initialisation still find a value.
Value& Store() {
  static Value v = Value::MakeObject();
  return v;
}
}  // namespace

void BuildSettings::Set(Value settings) {
  Store() = std::move(settings);
}

std::string BuildSettings::GetString(const std::string& key, const std::string& fallback) {
  const Value* v = Store().Find(key);
  return v && v->IsString() ? v->AsString() : fallback;
}

const Value& BuildSettings::All() {
  return Store();
}

}  // namespace engine
