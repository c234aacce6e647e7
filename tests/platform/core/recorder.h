// Recorder: a component that writes every lifecycle call into a shared log,
// so tests can check the order the engine calls things in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace test {

class Recorder : public engine::Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::string id;
  std::function<void(Recorder&)> onLoaded, onEnabled, onStarted, onFrame;

  Recorder() = default;
  Recorder(std::vector<std::string>* l, std::string name) : log(l), id(std::move(name)) {}

 protected:
  void Add(const char* what) {
    if (log) log->push_back(id + "." + what);
  }
  void OnLoaded() override {
    Add("loaded");
    if (onLoaded) onLoaded(*this);
  }
  void OnEnabled() override {
    Add("enabled");
    if (onEnabled) onEnabled(*this);
  }
  void OnStarted() override {
    Add("started");
    if (onStarted) onStarted(*this);
  }
  void OnPhysicsStep() override { Add("physics"); }
  void OnFrame() override {
    Add("frame");
    if (onFrame) onFrame(*this);
  }
  void OnLateFrame() override { Add("late"); }
  void OnDisabled() override { Add("disabled"); }
  void OnDestroyed() override { Add("destroyed"); }
  void OnFocusChanged(bool f) override { Add(f ? "focus" : "unfocus"); }
};

}  // namespace test
