// SceneManager: the build list and the loading of scenes.
//
// Loads replace the active scene: its objects are destroyed, persistent
// objects survive. LoadScene completes at the start of the next frame;
// LoadSceneAsync one frame later. Each request and each completed load is
// traced ("scene" lines with op request/loaded).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;

struct BuildScene {
  int index = 0;
  std::string name;
  std::string file;
};

// Fills a freshly created, not yet awake scene from its build entry. Returns
// false with a message in `error` when the scene cannot be built.
using SceneBuilder = std::function<bool(Scene& scene, const BuildScene& entry, std::string& error)>;

class AsyncLoad {
 public:
  bool IsDone() const { return *done_; }

 private:
  friend class SceneManager;
  std::shared_ptr<bool> done_ = std::make_shared<bool>(false);
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void SetBuildList(std::vector<BuildScene> scenes) { build_ = std::move(scenes); }
  const std::vector<BuildScene>& BuildList() const { return build_; }
  void SetBuilder(SceneBuilder builder) { builder_ = std::move(builder); }

  // Request a replacing load. False (with a logged error) for an unknown scene.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  AsyncLoad LoadSceneAsync(int buildIndex);
  AsyncLoad LoadSceneAsync(std::string_view name);

  Scene& Active() const { return *active_; }
  Scene& Persistent() const { return *persistent_; }
  int SceneCount() const { return static_cast<int>(build_.size()); }
  const BuildScene* Find(std::string_view name) const;
  const BuildScene* Find(int index) const;

  // Loads `buildIndex` at once (application start, tests). False on failure.
  bool LoadNow(int buildIndex, std::string* error = nullptr);
  // Replaces the active scene with an empty scene built in code (tests).
  Scene& ReplaceWithEmpty(std::string name = "Test", int buildIndex = -1);

  // Engine-side: completes the loads that are due this frame.
  void ProcessDue(std::int64_t frame);
  bool HasPendingLoad() const { return !pending_.empty(); }
  // Unloads the active and the persistent scene (engine shutdown).
  void Shutdown();

 private:
  struct Pending {
    int index;
    std::int64_t dueFrame;
    std::shared_ptr<bool> done;
  };
  bool Request(const BuildScene* entry, std::int64_t delayFrames, std::shared_ptr<bool> done);

  Engine& engine_;
  std::vector<BuildScene> build_;
  SceneBuilder builder_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Pending> pending_;
};

}  // namespace engine
