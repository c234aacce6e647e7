// Analytics_Custom: the app-wide analytics service over the analytics SDK.
//
// The first instance to load takes `instance`, survives scene loads,
// initialises the SDK and has it forward the ad SDK's impression reports; a
// later copy removes its own component at once, so the SDK is initialised
// once per run.
//
// LevelStart, LevelFail and LevelPass each send one progression event (start,
// fail, complete) named "00" followed by the level number in decimal: 0 gives
// "000", 7 "007", 12 "0012", -3 "00-3" (a prefix, not padding).
//
// Callers reach the service with `Analytics_Custom::instance.Get()`, null
// until the first instance loads:
//   if (auto* a = Analytics_Custom::instance.Get()) a->LevelStart(level);
// Main thread only.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class AnalyticsSdk;
template <typename T>
class TypeBuilder;
}  // namespace engine

class Analytics_Custom : public engine::Behaviour {
 public:
  static inline engine::Ref<Analytics_Custom> instance;

  void LevelStart(int Level);
  void LevelFail(int Level);
  void LevelPass(int Level);

  static std::string ProgressionName(int Level);

  static void Reflect(engine::TypeBuilder<Analytics_Custom>& t);

 protected:
  void OnLoaded() override;

 private:
  engine::AnalyticsSdk* sdk_ = nullptr;
};
