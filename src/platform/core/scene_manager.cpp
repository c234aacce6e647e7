/*
 * Keeps one active scene and one persistent scene, and replaces the active one. LoadScene and
 * LoadSceneAsync only queue a request with a due frame; ProcessDue later chooses one and has
 * LoadNow build it. LoadNow and ReplaceWithEmpty act at once: they unload the old scene, hand it
 * to the engine through Bury, install the new one and awaken it.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/trace.h"

namespace engine {

namespace {
void TraceScene(const char* op, int index, std::string_view name) {
  if (Trace::Enabled()) Trace::Begin("scene").Str("op", op).Int("index", index).Str("name", name).End();
}
}  // namespace

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, "Empty", -1)),
      persistent_(std::make_unique<Scene>(engine, "Persistent", -1)) {
  active_->Awaken();
  persistent_->Awaken();
}

SceneManager::~SceneManager() = default;

void SceneManager::Shutdown() {
  pending_.clear();
  if (active_) engine_.UnloadScene(*active_);
  if (persistent_) engine_.UnloadScene(*persistent_);
  active_.reset();
  persistent_.reset();
  // Other methods dereference active_ without a test, so fresh empty scenes take the place of the
  // old ones.
  active_ = std::make_unique<Scene>(engine_, "Empty", -1);
  persistent_ = std::make_unique<Scene>(engine_, "Persistent", -1);
  active_->Awaken();
  persistent_->Awaken();
}

const BuildScene* SceneManager::Find(std::string_view name) const {
  for (const auto& s : build_)
    if (s.name == name) return &s;
  return nullptr;
}

const BuildScene* SceneManager::Find(int index) const {
  for (const auto& s : build_)
    if (s.index == index) return &s;
  return nullptr;
}

// A null entry, meaning an unknown scene, queues nothing. The delay counts from the current frame:
// asked for in frame 10, LoadScene is due in frame 11 and LoadSceneAsync in frame 12.
bool SceneManager::Request(const BuildScene* entry, std::int64_t delayFrames, std::shared_ptr<bool> done) {
  if (!entry) return false;
  TraceScene("request", entry->index, entry->name);
  pending_.push_back({entry->index, engine_.time().FrameCount() + delayFrames, std::move(done)});
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const BuildScene* e = Find(buildIndex);
  if (!e) Log::Error("cannot load scene " + std::to_string(buildIndex) + ": not in the build list");
  return Request(e, 1, nullptr);
}

bool SceneManager::LoadScene(std::string_view name) {
  const BuildScene* e = Find(name);
  if (!e) Log::Error("cannot load scene '" + std::string(name) + "': not in the build list");
  return Request(e, 1, nullptr);
}

AsyncLoad SceneManager::LoadSceneAsync(int buildIndex) {
  AsyncLoad op;
  const BuildScene* e = Find(buildIndex);
  if (!e) Log::Error("cannot load scene " + std::to_string(buildIndex) + ": not in the build list");
  Request(e, 2, op.done_);
  return op;
}

AsyncLoad SceneManager::LoadSceneAsync(std::string_view name) {
  AsyncLoad op;
  const BuildScene* e = Find(name);
  if (!e) Log::Error("cannot load scene '" + std::string(name) + "': not in the build list");
  Request(e, 2, op.done_);
  return op;
}

void SceneManager::ProcessDue(std::int64_t frame) {
  if (pending_.empty()) return;
  // Only the last due request matters: each load replaces the previous scene.
  auto due = std::find_if(pending_.rbegin(), pending_.rend(), [&](const Pending& p) { return p.dueFrame <= frame; });
  if (due == pending_.rend()) return;
  // Copied because the erase below invalidates `due`. With scenes 1 and 2 requested in that order
  // and both due, scene 2 is chosen.
  Pending chosen = *due;
  std::vector<std::shared_ptr<bool>> completed;
  for (auto& p : pending_)
    if (p.dueFrame <= frame && p.done) completed.push_back(p.done);
  // Due requests leave the queue before the load, so a request made by code that runs during
  // loading is kept for a later call.
  pending_.erase(
      std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.dueFrame <= frame; }),
      pending_.end());
  std::string error;
  if (!LoadNow(chosen.index, &error)) Log::Error(error);
  // Set for the requests that were passed over too, and also after a failed load: true means the
  // request was dealt with, not that its scene is active.
  for (auto& d : completed) *d = true;
}

bool SceneManager::LoadNow(int buildIndex, std::string* error) {
  const BuildScene* entry = Find(buildIndex);
  if (!entry) {
    if (error) *error = "scene " + std::to_string(buildIndex) + " is not in the build list";
    return false;
  }
  // Built apart from the active scene, so when the builder fails the new scene is dropped and the
  // active one stays untouched. With no builder set, the scene is left empty.
  auto scene = std::make_unique<Scene>(engine_, entry->name, entry->index);
  std::string err;
  if (builder_ && !builder_(*scene, *entry, err)) {
    if (error) *error = "cannot load scene '" + entry->name + "': " + err;
    return false;
  }
  engine_.UnloadScene(*active_);
  engine_.Bury(std::move(active_));
  // Installed before Awaken, so code run by the activation already finds the new scene as the
  // active one.
  active_ = std::move(scene);
  active_->Awaken();
  TraceScene("loaded", entry->index, entry->name);
  return true;
}

// Does not consult the build list, so any name and index will do. The returned reference holds
// until the active scene is replaced again.
Scene& SceneManager::ReplaceWithEmpty(std::string name, int buildIndex) {
  engine_.UnloadScene(*active_);
  engine_.Bury(std::move(active_));
  active_ = std::make_unique<Scene>(engine_, std::move(name), buildIndex);
  active_->Awaken();
  return *active_;
}

}  // namespace engine
