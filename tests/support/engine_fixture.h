// EngineFixture: a headless engine with a hand-driven clock for unit tests.
// Step(n) runs n frames of 1/60 s; RunFor(s) runs frames until s seconds of
// real time have passed. Log output is captured (and kept off stderr).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace test {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  EngineFixture();
  ~EngineFixture() override;
  // Destroys the engine (and so every component) while the derived test's
  // members are still alive. Overrides must call it.
  void TearDown() override;

  engine::Engine& Engine() { return *engine_; }
  engine::Scene& ActiveScene() { return engine_->ActiveScene(); }
  engine::PreferenceStore& Prefs() { return prefs_; }

  void Step(int frames = 1, double dt = kFrame);
  void RunFor(double seconds, double dt = kFrame);
  // Runs frames until `pred` holds or `maxSeconds` of real time pass; true if it held.
  template <typename Pred>
  bool RunUntil(Pred pred, double maxSeconds, double dt = kFrame) {
    double end = engine_->time().RealTime() + maxSeconds;
    while (!pred()) {
      if (engine_->time().RealTime() >= end) return false;
      Step(1, dt);
    }
    return true;
  }

  engine::GameObject* Create(const std::string& name, engine::Transform* parent = nullptr) {
    return ActiveScene().CreateObject(name, parent);
  }

  // Lines logged at warning level or above since the fixture started.
  const std::vector<std::string>& Problems() const { return problems_; }
  const std::vector<std::string>& LogLines() const { return lines_; }
  bool Logged(const std::string& text) const;
  void ClearLog() {
    lines_.clear();
    problems_.clear();
  }

 private:
  engine::PreferenceStore prefs_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::string> lines_;
  std::vector<std::string> problems_;
  int sink_ = 0;
};

}  // namespace test
