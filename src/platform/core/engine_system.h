// EngineSystem: a subsystem (physics, input, UI, audio, script player,
// renderer) that the engine calls at fixed points of every frame. Systems are
// owned by the engine and called in the order they were added.
#pragma once

namespace engine {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // After scene loads, before any step of the frame: input, scripted steps.
  virtual void FrameBegin() {}
  // After the components' physics steps of one fixed step: simulate `dt`
  // seconds and deliver contacts.
  virtual void PhysicsStep(float /*dt*/) {}
  // After late steps.
  virtual void Render() {}
  // After deferred destruction: per-frame input edges are cleared here.
  virtual void FrameEnd() {}
  // A scene is about to be unloaded (its objects are still alive).
  virtual void SceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
